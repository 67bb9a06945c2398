// The helpers of the command table shared by every cmd_*.cpp file. Lives in a
// cmd_ file so the CLI's source glob picks it up.
#include "cli/CliCommand.h"
#include "core/RandomSource.h"
#include "files/TextEncoding.h"

#include <QFile>
#include <QRandomGenerator>

#include <limits>

namespace cli {

// The vector is built on the first call, so it exists whenever a CliRegistrar in any translation
// unit pushes rows, whatever the order in which they start.
std::vector<Command> &registry()
{
    // Function-local so registrars in other translation units can run first.
    static std::vector<Command> commands;
    return commands;
}

qint64 parseInt64Arg(const QString &s, const char *what)
{
    bool ok = false;
    // Leading and trailing spaces are dropped and base 10 is used: " 42 " gives 42, while "0x10",
    // an empty string or a value beyond qint64 gives a usage error.
    const qint64 v = s.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw UsageError{QStringLiteral("%1 is not a whole number: \"%2\"")
                                 .arg(QString::fromUtf8(what), s)};
    return v;
}

int parseIntArg(const QString &s, const char *what)
{
    const qint64 v = parseInt64Arg(s, what);
    // Narrows to int: "3000000000" is a whole number but gives the out-of-range error.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw UsageError{QStringLiteral("%1 is out of range: \"%2\"")
                                 .arg(QString::fromUtf8(what), s)};
    return int(v);
}

QString messageLine(const char *kind, const QString &text)
{
    return QString::fromUtf8(kind) + QStringLiteral(": ") + text;
}

void seedRandom(const Invocation &inv)
{
    if (inv.has(QStringLiteral("--seed"))) {
        const QString s = inv.opt(QStringLiteral("--seed"));
        bool ok = false;
        // The seed is read as unsigned 64-bit first, so 18446744073709551615 is accepted; a
        // negative value such as "-1" falls through to parseInt64Arg, and its bits become the seed
        // (-1 gives the same seed as 2^64-1).
        const quint64 v = s.trimmed().toULongLong(&ok, 10);
        seedRandomSource(ok ? v : quint64(parseInt64Arg(s, "--seed")));
        return;
    }
    // The clock value is mixed by XOR with 64 bits from the system generator.
    seedRandomSource(clockSeed() ^ QRandomGenerator::system()->generate64());
}

QByteArray readArgumentFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw IoError{QStringLiteral("Cannot read \"%1\": %2").arg(path, f.errorString())};
    QByteArray bytes = f.readAll();
    // A read that fails after a successful open is reported the same way as a failed open, with
    // exit 3.
    if (f.error() != QFileDevice::NoError)
        throw IoError{QStringLiteral("Cannot read \"%1\": %2").arg(path, f.errorString())};
    return bytes;
}

DecodedText decodeArgumentFile(const QByteArray &bytes, const QString &path)
{
    DecodedText d = decodeDocument(bytes);
    // A UTF-8 mark promises UTF-8: broken bytes behind it (the opening rule
    // then falls back to ANSI) are an input failure.
    if (detectBom(bytes) == BomKind::Utf8 && d.encoding == TextEncoding::Ansi)
        throw IoError{
            QStringLiteral("\"%1\" has a UTF-8 byte-order mark but is not valid UTF-8").arg(path)};
    return d;
}

void rejectDocumentOutputOptions(const Invocation &inv)
{
    // Either option on its own is enough to give the usage error.
    for (const char *o : {"--encoding", "--eol"})
        if (inv.has(QString::fromLatin1(o)))
            throw UsageError{QStringLiteral("%1 does not apply here: this command writes a table, not a document")
                                     .arg(QString::fromLatin1(o))};
}

int applyResult(Invocation &inv, const CommandResult &r)
{
    // Each kind adds one line prefixed with its name; None adds no line.
    switch (r.kind) {
    case MessageKind::Information:
        inv.messages << messageLine("Information", r.message);
        break;
    case MessageKind::Warning:
        inv.messages << messageLine("Warning", r.message);
        break;
    case MessageKind::Error:
        inv.messages << messageLine("Error", r.message);
        break;
    case MessageKind::Confirmation:
        inv.messages << messageLine("Confirmation", r.message);
        break;
    case MessageKind::None:
        break;
    }
    // Unchanged text with a warning or a beep is a refusal, exit 1; a beep with no message gets a
    // stock warning so the refusal is explained, while a beep with an Information message keeps
    // only that line.
    if (!r.changed && (r.kind == MessageKind::Warning || r.beep)) {
        if (r.beep && r.kind == MessageKind::None)
            inv.messages << messageLine("Warning", QStringLiteral("Nothing was entered (the window only beeps)."));
        return ExitRefused;
    }
    // An error that left the text unchanged exits 3.
    if (!r.changed && r.kind == MessageKind::Error)
        return ExitIo;
    // In every other case the document is written: the new text, or the input again when nothing
    // changed (an unchanged Information result exits 0 with the input written back).
    inv.document = r.changed ? r.text : inv.text;
    return ExitOk;
}

int printOutput(Invocation &inv, const CommandResult &r)
{
    inv.writesDocument = false;
    inv.output = r.output;
    // Only CR LF pairs are replaced: with eol "\n", "a\r\nb" becomes "a\nb".
    if (inv.eol != QLatin1String("\r\n"))
        inv.output.replace(QLatin1String("\r\n"), inv.eol);
    return ExitOk;
}

qint64 boundedArg(const QString &s, const char *what, qint64 lo, qint64 hi)
{
    const qint64 v = parseInt64Arg(s, what);
    // Both bounds are inclusive: with lo 1 and hi 100, "100" passes and "0" gives a usage error
    // naming the range.
    if (v < lo || v > hi)
        throw UsageError{QStringLiteral("%1 must be from %2 to %3, not %4")
                                 .arg(QString::fromUtf8(what)).arg(lo).arg(hi).arg(v)};
    return v;
}

Command row(const char *name, const char *summary, std::function<int(Invocation &)> run, const char *usage,
            int positional, std::vector<OptionSpec> options)
{
    // Fields not set here keep Command's defaults: noDocument and exactText off, and no byte twin.
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.usage = QString::fromUtf8(usage);
    c.positionalArgs = positional;
    c.options = std::move(options);
    c.run = std::move(run);
    return c;
}

Command withBytes(Command c, Command::BytesFn bytes)
{
    // The byte twin is used only when the output keeps the input's encoding and line breaks;
    // otherwise run() does the work.
    c.bytes = std::move(bytes);
    return c;
}

Command simple(const char *name, const char *summary, CommandResult (*fn)(const QString &))
{
    // The command's whole result goes through applyResult, so its exit code follows that
    // function's rules.
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(inv.text)); });
}

Command localized(const char *name, const char *summary, CommandResult (*fn)(const QString &, const QLocale &))
{
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(inv.text, inv.locale)); });
}

} // namespace cli
