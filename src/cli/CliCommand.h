#pragma once
// The command table of scrivora-cli. Each cmd_*.cpp file registers its rows
// with a static CliRegistrar; main.cpp does input decoding, option parsing,
// output encoding and exit codes (see the command-line contract).
#include "commands/LineList.h"
#include "commands/Utf8LineCommands.h"
#include "files/TextEncoding.h"
#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cli {

enum Exit { ExitOk = 0, ExitRefused = 1, ExitUsage = 2, ExitIo = 3 };

// One option a command accepts. takesValue: "--name VALUE"; otherwise a flag.
struct OptionSpec {
    QString name;          // with the leading "--"
    bool takesValue = false;
    QString help;
    // A flag that may carry a value as "--name=VALUE" (given without one, its value is empty).
    bool optionalValue = false;
};

struct Invocation {
    QString text;                   // the decoded document, every line break as CR LF
    QStringList args;               // positional arguments after the command (FILE removed)
    QHash<QString, QString> opts;   // given options; flags map to "1"
    QLocale locale;                 // --locale, else the environment's (C/POSIX = en-US)
    qsizetype caret = 0;            // --at N
    QString eol = QStringLiteral("\r\n");  // the line break the document is written with
    // Filled by the command:
    QString document;               // new document text to write (when writesDocument)
    bool writesDocument = true;     // false: `output` goes to stdout instead
    QString output;                 // printed as is (UTF-8) when writesDocument is false
    QStringList messages;           // "Information: ...", "Warning: ...", "Error: ..."
    // Output that is bytes, not text (a unified diff carries each file's own
    // bytes): printed instead of `output` when outputIsBytes is set.
    QByteArray outputBytes;
    bool outputIsBytes = false;
    // Exit status once the output is written (as diff tools: 1 when files differ).
    int exitAfterOutput = ExitOk;
    bool has(const QString &o) const { return opts.contains(o); }
    QString opt(const QString &o, const QString &def = {}) const { return opts.value(o, def); }
};

struct Command {
    QString name;
    QString summary;                // one line for --help
    QString usage;                  // arguments, e.g. "STRING [--starting|--ending]"
    std::vector<OptionSpec> options;
    int positionalArgs = 0;         // how many positional arguments precede FILE
    // Returns an Exit code. Throwing UsageError gives exit 2 with its message.
    std::function<int(Invocation &)> run;
    // When set, FILE is not read: positional arguments are all the command's own
    // (compare FILE1 FILE2, statistics FILE1 FILE2).
    bool noDocument = false;
    // The document as read, every unit kept: no line-break conversion on the
    // way in or out, and UTF-16 output may hold lone surrogates (the cipher).
    bool exactText = false;
    // The command's byte-level twin: writes the output file for the input
    // file's bytes, exactly as run() and the writing around it give them, or
    // returns false (having written nothing) to leave this input to run().
    // Used only when the output keeps the input's encoding and line breaks.
    using BytesFn = std::function<bool(QByteArrayView file, Invocation &, ByteSink &out)>;
    BytesFn bytes = nullptr;
};

struct UsageError {
    QString message;
};

// Thrown by a command for an unreadable argument file and the like: exit 3.
struct IoError {
    QString message;
};

std::vector<Command> &registry();

struct CliRegistrar {
    explicit CliRegistrar(std::vector<Command> cmds)
    {
        for (auto &c : cmds)
            registry().push_back(std::move(c));
    }
};

// Helpers for commands.
int parseIntArg(const QString &s, const char *what);   // throws UsageError
QString messageLine(const char *kind, const QString &text);  // "Information: TEXT"
qint64 parseInt64Arg(const QString &s, const char *what);   // throws UsageError
// Seeds the program's generator: --seed N when given (throws UsageError for a
// bad number), else the clock mixed with the system's entropy, so that runs
// started in the same millisecond differ.
void seedRandom(const Invocation &inv);
// Reads a whole file given as an argument; throws IoError with a clear message.
QByteArray readArgumentFile(const QString &path);
// Decodes an argument file's bytes as opening a document does; throws IoError
// when a UTF-8 byte-order mark fronts bytes that are not UTF-8.
DecodedText decodeArgumentFile(const QByteArray &bytes, const QString &path);
// Commands that write no document refuse the options that shape one.
void rejectDocumentOutputOptions(const Invocation &inv);
// Copies a pure command's outcome into the invocation: the new text (or the
// unchanged one), its message line, and the exit code (a warning that left the
// document alone is a refusal, exit 1).
int applyResult(Invocation &inv, const CommandResult &r);
// Prints a result meant for the clipboard or a result box instead of the
// document, with the document's line breaks.
int printOutput(Invocation &inv, const CommandResult &r);
// An integer argument within [lo, hi], the bounds of its box in the window;
// throws UsageError.
qint64 boundedArg(const QString &s, const char *what, qint64 lo, qint64 hi);
inline constexpr qint64 kInt32Min = -2147483648LL;
inline constexpr qint64 kInt32Max = 2147483647LL;

// Rows of the command table.
Command row(const char *name, const char *summary, std::function<int(Invocation &)> run,
            const char *usage = "", int positional = 0, std::vector<OptionSpec> options = {});
// c with its byte-level twin.
Command withBytes(Command c, Command::BytesFn bytes);
// A command on the whole document and nothing else.
Command simple(const char *name, const char *summary, CommandResult (*fn)(const QString &));
// The same with the --locale.
Command localized(const char *name, const char *summary, CommandResult (*fn)(const QString &, const QLocale &));

} // namespace cli
