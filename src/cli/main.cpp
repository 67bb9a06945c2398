// scrivora-cli: runs the editor's text commands on a file. Decodes the input as
// opening a document does, runs one registered command and writes the result
// as Save would, in the input's encoding and line-break style.
#include "cli/CliCommand.h"
#include "cli/Completion.h"
#include "core/FileWrite.h"
#include "commands/LineList.h"
#include "files/TextEncoding.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

using namespace cli;

namespace {

// An option that every command accepts. When takesValue is set, the value comes from "=VALUE" or
// from the next argument.
struct CommonOption {
    const char *name;
    bool takesValue;
    const char *help;
};

// The order here is the order in both help texts. run also hands these names to the completion
// script.
const CommonOption kCommonOptions[] = {
    {"--locale", true, "TAG  locale for collation, case mapping and numbers (BCP 47; default from the environment)"},
    {"--alphabet", true, "english|non-english  alphabet of the case commands (default english)"},
    {"--seed", true, "N  seed of the random generator (default: the clock)"},
    {"--at", true, "N  caret offset in the document (default 0)"},
    {"--encoding", true, "ansi|utf8|utf8bom|utf16le|utf16be  output encoding (default: the input's)"},
    {"--eol", true, "crlf|lf|cr  output line breaks (default: the input's, else crlf)"},
    {"--output", true, "FILE  write to FILE instead of standard output (also -o FILE)"},
    {"--help", false, "show this help"},
};

// Writes one line to standard error as UTF-8, adding the newline itself; the fwrite result is not
// checked.
void writeErr(const QString &line)
{
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

// Unlike writeErr, this adds no newline, so the text must carry its own.
void writeOut(const QString &text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
}

// Exact, case-sensitive match. Returns a pointer into the static table, or null when no name
// matches.
const CommonOption *findCommon(const QString &name)
{
    for (const auto &o : kCommonOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// run checks a command's own options before the common ones, so an own option with a common name
// takes its place.
const OptionSpec *findOwn(const Command &c, const QString &name)
{
    for (const auto &o : c.options)
        if (o.name == name)
            return &o;
    return nullptr;
}

// Collects pointers to registry entries and orders them by name, for the help listing and
// completion.
std::vector<const Command *> sortedCommands()
{
    std::vector<const Command *> v;
    for (const auto &c : registry())
        v.push_back(&c);
    std::sort(v.begin(), v.end(), [](const Command *a, const Command *b) { return a->name < b->name; });
    return v;
}

QString generalHelp()
{
    QString s = QStringLiteral(
        "Usage: scrivora-cli COMMAND [OPTIONS] [FILE]\n"
        "       scrivora-cli COMMAND --help\n"
        "       scrivora-cli --version | --completion bash|zsh\n"
        "Runs one of Scrivora's text commands on FILE (or standard input) and writes\n"
        "the resulting document to standard output.\n\nCommands:\n");
    const auto cmds = sortedCommands();
    // The name column is as wide as the longest name plus two. Example: with "move-up" (7) and
    // "sort-natural" (12), every name is padded to 14 characters.
    qsizetype width = 0;
    for (const Command *c : cmds)
        width = std::max(width, c->name.size());
    for (const Command *c : cmds)
        s += QStringLiteral("  ") + c->name.leftJustified(width + 2) + c->summary + QLatin1Char('\n');
    s += QStringLiteral("\nCommon options:\n");
    for (const auto &o : kCommonOptions)
        s += QStringLiteral("  %1 %2\n").arg(QLatin1String(o.name), QString::fromUtf8(o.help));
    s += QStringLiteral("\nExit status: 0 done, 1 refused by the command, 2 usage error, 3 input or output failure.\n");
    return s;
}

QString commandHelp(const Command &c)
{
    QString s = QStringLiteral("Usage: scrivora-cli %1").arg(c.name);
    if (!c.usage.isEmpty())
        s += QLatin1Char(' ') + c.usage;
    // Commands that read no document get no [FILE] in their usage line.
    if (!c.noDocument)
        s += QStringLiteral(" [FILE]");
    s += QStringLiteral("\n%1\n").arg(c.summary);
    if (!c.options.empty()) {
        s += QStringLiteral("\nOptions:\n");
        // A value-taking option shows " VALUE", one with an optional value shows "[=VALUE]", and a
        // plain flag shows nothing.
        for (const auto &o : c.options)
            s += QStringLiteral("  %1%2  %3\n").arg(o.name, o.takesValue ? QStringLiteral(" VALUE")
                                                         : o.optionalValue ? QStringLiteral("[=VALUE]") : QString(),
                                                      o.help);
    }
    s += QStringLiteral("\nCommon options:\n");
    for (const auto &o : kCommonOptions)
        s += QStringLiteral("  %1 %2\n").arg(QLatin1String(o.name), QString::fromUtf8(o.help));
    return s;
}

// BCP 47 or POSIX names; C and POSIX stand for en-US.
QLocale localeFromName(QString name, bool strict)
{
    // "de_DE.UTF-8@euro": the codeset and modifier say nothing of the locale.
    const auto cut = std::find_if(name.cbegin(), name.cend(), [](QChar c) { return c == u'.' || c == u'@'; });
    // Cuts at the first '.' or '@'. Example: "sr_RS@latin" becomes "sr_RS".
    name.truncate(cut - name.cbegin());
    // An empty name can come from a variable such as "C.UTF-8", which is cut to "C".
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale l(name);
    // QLocale reports language C for a name it does not recognise. The strict path, used by
    // --locale, rejects it; the environment path falls back to en-US.
    if (l.language() == QLocale::C) {
        if (strict)
            throw UsageError{QStringLiteral("Unknown locale: \"%1\"").arg(name)};
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
    return l;
}

QLocale environmentLocale()
{
    // The first non-empty variable decides. An unknown name there falls back to en-US instead of
    // trying the next variable.
    for (const char *var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return localeFromName(v, false);
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Standard output, where the pieces go out as they come, or --output FILE,
// gathered and written whole through writeFileSafely so that a linked, foreign
// or special file keeps its identity.
class ResultSink : public ByteSink
{
public:
    explicit ResultSink(const QString &file) : m_file(file) {}

    // With a file set, bytes are buffered in m_bytes and written in finish(). Otherwise each piece
    // goes straight to stdout, and a short write raises IoError.
    void write(const char *bytes, qsizetype n) override
    {
        if (!m_file.isEmpty()) {
            m_bytes.append(bytes, n);
            return;
        }
        if (std::fwrite(bytes, 1, size_t(n), stdout) != size_t(n))
            failStdout();
    }

    // Must be called once after the last write. Until then a file target receives nothing, and
    // stdout may hold unflushed bytes.
    void finish()
    {
        if (m_file.isEmpty()) {
            if (std::fflush(stdout) != 0)
                failStdout();
            return;
        }
        try {
            writeFileSafely(m_file, m_bytes);
        } catch (const std::runtime_error &e) {
            // Converts the writer's runtime_error into IoError, so main maps it to the I/O exit
            // status.
            throw IoError{QStringLiteral("Cannot write \"%1\": %2").arg(m_file, QString::fromUtf8(e.what()))};
        }
    }

private:
    [[noreturn]] static void failStdout()
    {
        // Reports errno as left by the failed fwrite or fflush.
        throw IoError{QStringLiteral("Cannot write to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    }

    QString m_file;
    QByteArray m_bytes;
};

// Runs the command's byte-level twin; false when it leaves the input to run().
bool runTwin(const Command &cmd, QByteArrayView file, Invocation &inv, const QString &outputFile)
{
    ResultSink sink(outputFile);
    // A twin that returns false hands the input back to run(). Its messages are not printed here
    // in that case.
    if (!cmd.bytes(file, inv, sink))
        return false;
    // Messages go to stderr before finish(), so with --output they appear before the file is
    // written.
    for (const QString &m : std::as_const(inv.messages))
        writeErr(m);
    sink.finish();
    return true;
}

// Supplies the encoding name for the unencodable-character error. An unlisted value gives an empty
// string.
QString encodingName(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Ansi: return QStringLiteral("ANSI");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf8Bom: return QStringLiteral("UTF-8 with BOM");
    }
    return {};
}

int run(const QStringList &argv)
{
    // Help, version and completion are recognised only as the first argument, before any command
    // lookup.
    if (argv.isEmpty()) {
        writeErr(QStringLiteral("Error: no command given. Try: scrivora-cli --help"));
        return ExitUsage;
    }
    const QString name = argv.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        writeOut(generalHelp());
        return ExitOk;
    }
    if (name == QLatin1String("--version")) {
        writeOut(QStringLiteral("scrivora-cli " SCRIVORA_VERSION "\n"));
        return ExitOk;
    }
    if (name == QLatin1String("--completion")) {
        QStringList common;
        for (const auto &o : kCommonOptions)
            common << QLatin1String(o.name);
        const QString script = completionScript(argv.value(1), sortedCommands(), common);
        // completionScript returns empty for a shell it does not know. Exactly one shell name must
        // follow --completion.
        if (argv.size() != 2 || script.isEmpty())
            throw UsageError{QStringLiteral("--completion takes bash or zsh")};
        writeOut(script);
        return ExitOk;
    }
    const Command *cmd = nullptr;
    // There is no break, so if two registered commands share a name, the last one found is used.
    for (const auto &c : registry())
        if (c.name == name)
            cmd = &c;
    if (!cmd) {
        writeErr(QStringLiteral("Error: unknown command \"%1\". Try: scrivora-cli --help").arg(name));
        return ExitUsage;
    }

    Invocation inv;
    QStringList positional;
    QString outputFile;
    bool help = false;
    for (qsizetype i = 1; i < argv.size(); ++i) {
        QString a = argv.at(i);
        // "--" ends option parsing, and everything after it is positional, even text starting with
        // '-'.
        if (a == QLatin1String("--")) {
            positional += argv.mid(i + 1);
            break;
        }
        // "-5" and the like are positional, so numeric arguments can be negative; a lone "-" is
        // kept as the stdin marker.
        const bool negativeNumber = a.size() > 1 && a.at(0) == u'-' && a.at(1).isDigit();
        if (a == QLatin1String("-") || !a.startsWith(u'-') || negativeNumber) {
            positional << a;
            continue;
        }
        // "-o" is the only short option. Any other single-dash word, such as "-x", fails the check
        // below.
        if (a == QLatin1String("-o"))
            a = QStringLiteral("--output");
        if (!a.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("unknown option \"%1\"").arg(a)};
        QString value;
        bool hasInlineValue = false;
        // The value follows the first '='. Example: "--seed=7" gives name "--seed" and value "7".
        // The name starts with "--", so eq is at least 2 when found.
        const qsizetype eq = a.indexOf(u'=');
        if (eq > 0) {
            value = a.mid(eq + 1);
            a.truncate(eq);
            hasInlineValue = true;
        }
        bool takesValue;
        bool optionalValue = false;
        if (const OptionSpec *own = findOwn(*cmd, a)) {
            takesValue = own->takesValue;
            optionalValue = own->optionalValue;
        } else if (const CommonOption *common = findCommon(a))
            takesValue = common->takesValue;
        else
            throw UsageError{QStringLiteral("unknown option \"%1\" for %2").arg(a, cmd->name)};
        // A value-taking option without "=" consumes the next argument as its value, even if that
        // argument starts with '-'.
        if (takesValue && !hasInlineValue) {
            if (i + 1 >= argv.size())
                throw UsageError{QStringLiteral("option %1 needs a value").arg(a)};
            value = argv.at(++i);
        } else if (!takesValue && !(optionalValue && hasInlineValue)) {
            if (hasInlineValue)
                throw UsageError{QStringLiteral("option %1 takes no value").arg(a)};
            // A flag that may take a value is given without one: empty.
            value = optionalValue ? QString() : QStringLiteral("1");
        }
        // --help is acted on only after the whole line parses, so an unknown option elsewhere
        // still fails first.
        if (a == QLatin1String("--help"))
            help = true;
        else if (a == QLatin1String("--output"))
            outputFile = value;
        else
            inv.opts.insert(a, value);
    }
    if (help) {
        writeOut(commandHelp(*cmd));
        return ExitOk;
    }

    // A bad --locale is a usage error, while a bad environment locale quietly becomes en-US.
    inv.locale = inv.has(QStringLiteral("--locale")) ? localeFromName(inv.opt(QStringLiteral("--locale")), true)
                                                      : environmentLocale();
    // Only validated here; the value stays in opts for the case commands to read.
    if (inv.has(QStringLiteral("--alphabet"))) {
        const QString al = inv.opt(QStringLiteral("--alphabet"));
        if (al != QLatin1String("english") && al != QLatin1String("non-english"))
            throw UsageError{QStringLiteral("--alphabet must be english or non-english, not \"%1\"").arg(al)};
    }
    // Runs after all options are stored and before the command, so randomized rows see the seeded
    // engine.
    seedRandom(inv);
    if (inv.has(QStringLiteral("--at"))) {
        // Only negative offsets are refused here; an offset past the text end is left to the
        // command, and caretLine clamps it.
        inv.caret = parseInt64Arg(inv.opt(QStringLiteral("--at")), "--at");
        if (inv.caret < 0)
            throw UsageError{QStringLiteral("--at must not be negative")};
    }
    // Setting an output encoding, like --eol, switches off the byte-level twin paths below, since
    // those write the input's bytes as they stand.
    std::optional<TextEncoding> outEnc;
    bool outBom = false;
    if (inv.has(QStringLiteral("--encoding"))) {
        // Matching is case-insensitive, and the error shows the lower-cased value. Only utf8bom
        // and the UTF-16 forms get a BOM.
        const QString e = inv.opt(QStringLiteral("--encoding")).toLower();
        if (e == QLatin1String("ansi")) outEnc = TextEncoding::Ansi;
        else if (e == QLatin1String("utf8")) outEnc = TextEncoding::Utf8;
        else if (e == QLatin1String("utf8bom")) { outEnc = TextEncoding::Utf8Bom; outBom = true; }
        else if (e == QLatin1String("utf16le")) { outEnc = TextEncoding::Utf16LE; outBom = true; }
        else if (e == QLatin1String("utf16be")) { outEnc = TextEncoding::Utf16BE; outBom = true; }
        else
            throw UsageError{QStringLiteral("--encoding must be ansi, utf8, utf8bom, utf16le or utf16be, not \"%1\"").arg(e)};
    }
    // An empty eol means the breaks are taken from the input once it is decoded.
    QString eol;
    if (inv.has(QStringLiteral("--eol"))) {
        const QString e = inv.opt(QStringLiteral("--eol")).toLower();
        if (e == QLatin1String("crlf")) eol = QStringLiteral("\r\n");
        else if (e == QLatin1String("lf")) eol = QStringLiteral("\n");
        else if (e == QLatin1String("cr")) eol = QStringLiteral("\r");
        else
            throw UsageError{QStringLiteral("--eol must be crlf, lf or cr, not \"%1\"").arg(e)};
    }

    QString inputFile;
    if (cmd->noDocument) {
        // A command without a document needs exactly its positional count, since no trailing FILE
        // is allowed.
        if (positional.size() != cmd->positionalArgs)
            throw UsageError{QStringLiteral("%1 takes %2 argument(s): %3")
                                     .arg(cmd->name).arg(cmd->positionalArgs).arg(cmd->usage)};
        inv.args = positional;
        // A twin of a command that reads its own files streams its output.
        if (cmd->bytes && !outEnc && !inv.has(QStringLiteral("--eol"))) {
            ResultSink sink(outputFile);
            // The twin gets an empty view because it reads its own files. If it declines, control
            // falls through to run().
            if (cmd->bytes({}, inv, sink)) {
                for (const QString &m : std::as_const(inv.messages))
                    writeErr(m);
                sink.finish();
                return inv.exitAfterOutput;
            }
        }
    } else {
        // A document command needs its positionals plus at most one trailing FILE. Example:
        // regex-replace with PATTERN REPLACEMENT in.txt uses the first two as args and in.txt as
        // the input.
        if (positional.size() < cmd->positionalArgs)
            throw UsageError{QStringLiteral("missing argument(s) for %1: %2").arg(cmd->name, cmd->usage)};
        if (positional.size() > cmd->positionalArgs + 1)
            throw UsageError{QStringLiteral("too many arguments for %1").arg(cmd->name)};
        inv.args = positional.mid(0, cmd->positionalArgs);
        if (positional.size() > cmd->positionalArgs)
            inputFile = positional.last();
    }

    // These defaults apply to commands without a document: UTF-8, no BOM, CR LF.
    TextEncoding enc = TextEncoding::Utf8;
    bool bom = false;
    LineBreakStyle breaks = LineBreakStyle::CrLf;
    if (!cmd->noDocument) {
        QFile in;
        bool opened;
        // No file, or "-", reads standard input.
        if (inputFile.isEmpty() || inputFile == QLatin1String("-"))
            opened = in.open(stdin, QIODevice::ReadOnly);
        else {
            in.setFileName(inputFile);
            opened = in.open(QIODevice::ReadOnly);
        }
        if (!opened)
            throw IoError{QStringLiteral("Cannot read \"%1\": %2")
                                  .arg(inputFile.isEmpty() ? QStringLiteral("-") : inputFile, in.errorString())};
        // A byte-level twin reads a regular file through a mapping of the page
        // cache, sparing the copy; anything else is read whole.
        const bool twin = cmd->bytes && !outEnc && eol.isEmpty();
        bool twinTried = false;
        // Mapping is tried only for a non-empty, seekable file. If the map fails, twinTried stays
        // false, so the twin still runs on the buffer read below.
        if (twin && !in.isSequential() && in.size() > 0) {
            if (const uchar *m = in.map(0, in.size())) {
                twinTried = true;
                if (runTwin(*cmd, QByteArrayView(m, in.size()), inv, outputFile))
                    return ExitOk;
                // After a declined twin, the mapping is released and the file is read normally for
                // the text path.
                in.unmap(const_cast<uchar *>(m));
            }
        }
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            throw IoError{QStringLiteral("Cannot read \"%1\": %2").arg(inputFile, in.errorString())};
        // This covers stdin, empty input and failed mappings. A twin that already declined on the
        // mapping is not asked again.
        if (twin && !twinTried && runTwin(*cmd, bytes, inv, outputFile))
            return ExitOk;
        DecodedText d = decodeDocument(bytes);
        // A UTF-8 mark promises UTF-8: broken bytes behind it (the opening rule
        // then falls back to ANSI) are an input failure.
        if (detectBom(bytes) == BomKind::Utf8 && d.encoding == TextEncoding::Ansi)
            throw IoError{QStringLiteral("The input has a UTF-8 byte-order mark but is not valid UTF-8")};
        // The commands see the text as the editor's engine hands it over: every
        // break (CR LF, lone CR, lone LF, U+2028) one CR LF. The output style
        // below still comes from the breaks as they were in the file.
        inv.text = cmd->exactText ? std::move(d.text) : convertLineBreaks(std::move(d.text), LineBreakStyle::CrLf);
        // The detected encoding, BOM and break style become the output defaults; --encoding and
        // --eol override them below.
        enc = d.encoding;
        bom = d.hadBom;
        breaks = d.lineBreaks;
    }
    if (eol.isEmpty()) {
        switch (breaks) {
        case LineBreakStyle::Lf: eol = QStringLiteral("\n"); break;
        case LineBreakStyle::Cr: eol = QStringLiteral("\r"); break;
        case LineBreakStyle::UnicodeSeparator: eol = QString(QChar(0x2028)); break;
        case LineBreakStyle::CrLf: eol = QStringLiteral("\r\n"); break;
        }
    }
    // --encoding replaces the BOM choice as well. Example: a UTF-8-with-BOM input written with
    // --encoding utf8 loses its BOM.
    if (outEnc) {
        enc = *outEnc;
        bom = outBom;
    }
    // Commands can read the output break style from inv.eol.
    inv.eol = eol;

    const int code = cmd->run(inv);
    // Messages are printed even when the command fails. A non-zero code then returns before any
    // output, so nothing is written.
    for (const QString &m : std::as_const(inv.messages))
        writeErr(m);
    if (code != ExitOk)
        return code;

    QByteArray bytes;
    // Output is one of three kinds: the re-encoded document, raw bytes the command set, or text
    // written as UTF-8.
    if (inv.writesDocument) {
        // Unless the command works on the exact text, its CR LF breaks are turned back into the
        // chosen eol before encoding.
        const QString text = cmd->exactText ? std::move(inv.document) : withLineBreaks(std::move(inv.document), eol);
        // ANSI reports the first character without a byte, UTF-8 the first lone
        // surrogate; a lone surrogate makes no valid UTF-16 text either.
        qsizetype bad = -1;
        bytes = encodeDocument(text, enc, bom, &bad);
        if (bad < 0 && !cmd->exactText && (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE))
            bad = findUnencodable(text, TextEncoding::Utf8);
        if (bad >= 0)
            throw IoError{QStringLiteral("The character U+%1 at offset %2 cannot be written in %3")
                                  .arg(QString::number(text.at(bad).unicode(), 16).toUpper().rightJustified(4, u'0'))
                                  .arg(bad)
                                  .arg(encodingName(enc))};
    } else if (inv.outputIsBytes) {
        bytes = inv.outputBytes;
    } else {
        bytes = inv.output.toUtf8();
    }

    ResultSink sink(outputFile);
    sink.write(bytes.constData(), bytes.size());
    sink.finish();
    // Lets a command report a status, such as a refusal, after its output has still been written.
    return inv.exitAfterOutput;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    // Arguments are decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        // Each error type maps to an exit status: usage errors get ExitUsage, and I/O, memory and
        // any other std::exception get ExitIo, each with an "Error:" line on stderr.
        return run(args);
    } catch (const UsageError &e) {
        writeErr(QStringLiteral("Error: ") + e.message);
        return ExitUsage;
    } catch (const IoError &e) {
        writeErr(QStringLiteral("Error: ") + e.message);
        return ExitIo;
    } catch (const std::bad_alloc &) {
        writeErr(QStringLiteral("Error: out of memory"));
        return ExitIo;
    } catch (const std::exception &e) {
        writeErr(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        return ExitIo;
    }
}
