// scrivora-cli rows of the splitting, case, codec and generator commands. Each
// row calls the same function as its menu item.
#include "cli/CliCommand.h"
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/GeneratorCommands.h"
#include "commands/SplitCommands.h"
#include "files/TextEncoding.h"

using namespace cli;

namespace {

// General row builder; by default a row has no usage text, no positional arguments and no options,
// and the runner and option list are moved into the Command.
Command row(const char *name, const char *summary, std::function<int(Invocation &)> run,
            const char *usage = "", int positional = 0, std::vector<OptionSpec> options = {})
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.usage = QString::fromUtf8(usage);
    c.positionalArgs = positional;
    c.options = std::move(options);
    c.run = std::move(run);
    return c;
}

Command simple(const char *name, const char *summary, CommandResult (*fn)(const QString &))
{
    // The lambda captures the plain function pointer and applies its result to the invocation.
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(inv.text)); });
}

// The window's whole text has CR LF between lines; encoders that turn line
// breaks into data see them the same way from a file with LF or CR breaks.
QString withCrLf(const QString &text)
{
    // Two passes. The first counts each bare LF and each bare CR, since each needs one more unit
    // to become CR LF; with none, the original string is returned without building a new one. For
    // example "a\nb\rc\r\nd" (8 units) needs 2 extra and becomes "a\r\nb\r\nc\r\nd" (10 units).
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype extra = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // The i == 0 test guards the look-behind for an LF at the very start.
        if (p[i] == u'\n' && (i == 0 || p[i - 1] != u'\r'))
            ++extra;
        else if (p[i] == u'\r' && (i + 1 >= n || p[i + 1] != u'\n'))
            ++extra;
    }
    if (extra == 0)
        return text;
    // The buffer is left uninitialized because the second pass writes exactly n + extra units, the
    // count found by the first.
    QString out(n + extra, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            // The LF of an existing CR LF pair is skipped, having already been written with its
            // CR.
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
        } else {
            *o++ = c;
        }
    }
    return out;
}

Command encoder(const char *name, const char *summary, CommandResult (*fn)(const QString &))
{
    // Breaks are made CR LF before fn sees the text, so the encoded data is the same whether the
    // file used LF, CR or CR LF.
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(withCrLf(inv.text))); });
}

// Wraps a new whole text as a changed result; the other fields keep their defaults.
CommandResult rewrite(const QString &text)
{
    CommandResult r;
    r.changed = true;
    r.text = text;
    return r;
}

// An integer argument within the bounds of its box in the window.
qint64 boundedArg(const QString &s, const char *what, qint64 lo, qint64 hi)
{
    // Parses the value, then checks it against inclusive bounds; for example LENGTH 1000 with
    // bounds 1 and 999 gives "LENGTH must be from 1 to 999, not 1000".
    const qint64 v = parseInt64Arg(s, what);
    if (v < lo || v > hi)
        throw UsageError{QStringLiteral("%1 must be from %2 to %3, not %4")
                                 .arg(QString::fromUtf8(what)).arg(lo).arg(hi).arg(v)};
    return v;
}

// The 32-bit limits are held as qint64 so that parsed values outside them can be compared without
// overflow.
constexpr qint64 kInt32Min = -2147483648LL;
constexpr qint64 kInt32Max = 2147483647LL;

// Generated text goes in at the caret (--at), as the window inserts it.
int insertAtCaretResult(Invocation &inv, const CommandResult &generated)
{
    // A generator that reports a message is passed on unchanged and nothing is inserted; otherwise
    // its output goes in at inv.caret and the whole text is applied as a rewrite.
    if (generated.kind != MessageKind::None)
        return applyResult(inv, generated);
    return applyResult(inv, rewrite(insertAtCaret(inv.text, inv.caret, 0, generated.output)));
}

Command caseRow(const char *name, const char *summary, CaseKind kind)
{
    return row(name, summary, [kind](Invocation &inv) {
        // Only the exact value "non-english" selects NonEnglish; any other value selects English.
        const Alphabet a = inv.opt(QStringLiteral("--alphabet")) == QLatin1String("non-english")
            ? Alphabet::NonEnglish : Alphabet::English;
        // The converted text is always applied as a rewrite, using the invocation's locale.
        return applyResult(inv, rewrite(convertCase(inv.text, kind, a, inv.locale)));
    }, "[--alphabet english|non-english] [--locale TAG]");
}

Command trimRow(const char *name, const char *summary, TrimMode mode)
{
    return row(name, summary, [mode](Invocation &inv) { return applyResult(inv, trimLines(inv.text, mode)); });
}

Command clipboardRow(const char *name, const char *summary, bool atBeginning)
{
    return row(name, summary, [atBeginning](Invocation &inv) {
        // --clipboard is required; its file is decoded like a document, and line i of it is joined
        // to document line i, at the start or end depending on atBeginning.
        if (!inv.has(QStringLiteral("--clipboard")))
            throw UsageError{QStringLiteral("--clipboard FILE is required")};
        const QString clip = decodeDocument(readArgumentFile(inv.opt(QStringLiteral("--clipboard")))).text;
        return applyResult(inv, clipboardToLines(inv.text, clip, atBeginning));
    }, "--clipboard FILE", 0,
       {{QStringLiteral("--clipboard"), true, QStringLiteral("FILE  the clipboard's text")}});
}

std::vector<Command> rows()
{
    std::vector<Command> v;
    v.push_back(simple("insert-empty-lines", "Put an empty line after every line (Split Lines > Insert Empty Lines)", insertEmptyLines));
    v.push_back(row("separate-by-char", "Cut the text at every CHAR, one piece per line (Split Lines > Separate by Char)",
                    [](Invocation &inv) { return applyResult(inv, separateByChar(inv.text, inv.args.at(0))); },
                    "CHAR", 1));
    v.push_back(row("separate-by-string", "Cut the text at every DELIMITER, one piece per line (Split Lines > Separate by String)",
                    [](Invocation &inv) { return applyResult(inv, separateByString(inv.text, inv.args.at(0))); },
                    "DELIMITER", 1));
    v.push_back(row("separate-long-lines", "Cut lines longer than N characters (Split Lines > Separate Long Lines)",
                    [](Invocation &inv) {
                        return applyResult(inv, separateLongLines(inv.text, inv.args.at(0),
                                                                  inv.has(QStringLiteral("--keep-words"))));
                    },
                    "N [--keep-words]", 1,
                    {{QStringLiteral("--keep-words"), false, QStringLiteral("cut after the last space within N characters")}}));
    v.push_back(row("combine-lines", "Trim all lines and join them into one (Combine Lines...)",
                    [](Invocation &inv) {
                        return applyResult(inv, combineLines(inv.text, inv.opt(QStringLiteral("--between"), QStringLiteral(", "))));
                    },
                    "[--between TEXT]", 0,
                    {{QStringLiteral("--between"), true, QStringLiteral("TEXT  put between lines (default \", \")")}}));
    v.push_back(row("clip-lines", "Clip N characters off every line (Clip Lines...)",
                    [](Invocation &inv) {
                        // Every mode flag is counted, and the last one found sets the mode; more
                        // than one is refused, and none leaves ClipMode::First.
                        const struct {
                            const char *opt;
                            ClipMode mode;
                        } modes[] = {{"--first", ClipMode::First}, {"--last", ClipMode::Last},
                                     {"--after-first", ClipMode::AfterFirst}, {"--before-last", ClipMode::BeforeLast}};
                        int given = 0;
                        ClipMode mode = ClipMode::First;
                        for (const auto &m : modes)
                            if (inv.has(QString::fromLatin1(m.opt))) {
                                ++given;
                                mode = m.mode;
                            }
                        if (given > 1)
                            throw UsageError{QStringLiteral("give only one of --first, --last, --after-first, --before-last")};
                        // N is checked only after the mode flags, so a conflicting set of flags is
                        // reported before a bad N.
                        const qint64 n = boundedArg(inv.args.at(0), "N", 1, 999999);
                        return applyResult(inv, clipLines(inv.text, mode, n));
                    },
                    "[--first|--last|--after-first|--before-last] N", 1,
                    {{QStringLiteral("--first"), false, QStringLiteral("remove the first N characters (default)")},
                     {QStringLiteral("--last"), false, QStringLiteral("remove the last N characters")},
                     {QStringLiteral("--after-first"), false, QStringLiteral("keep only the first N characters")},
                     {QStringLiteral("--before-last"), false, QStringLiteral("keep only the last N characters")}}));
    v.push_back(trimRow("trim-both", "Trim spaces and control characters at both ends of every line", TrimMode::Both));
    v.push_back(trimRow("trim-left", "Trim spaces and control characters at the start of every line", TrimMode::Left));
    v.push_back(trimRow("trim-right", "Trim spaces and control characters at the end of every line", TrimMode::Right));
    v.push_back(simple("numbers-to-existing-lines", "Number every line: \"1. \", \"2. \", ... (Numbers > To Existing Lines)", numbersToExistingLines));
    v.push_back(row("numbers-to-new-lines", "Append the numbers START to STOP in steps of INCREMENT (Numbers > To New Lines...)",
                    [](Invocation &inv) {
                        // START and STOP span the 32-bit signed range; INCREMENT must be at least
                        // 1, so the step is never zero or negative.
                        const qint64 s = boundedArg(inv.args.at(0), "START", kInt32Min, kInt32Max);
                        const qint64 e = boundedArg(inv.args.at(1), "STOP", kInt32Min, kInt32Max);
                        const qint64 i = boundedArg(inv.args.at(2), "INCREMENT", 1, kInt32Max);
                        return applyResult(inv, numbersToNewLines(inv.text, s, e, i));
                    },
                    "START STOP INCREMENT", 3));
    v.push_back(row("add-thousand-separator", "Group the digits of every line by three (Add Thousand Separator to Numbers)",
                    [](Invocation &inv) {
                        // An explicit --separator replaces the locale's group separator.
                        const QString sep = inv.has(QStringLiteral("--separator")) ? inv.opt(QStringLiteral("--separator"))
                                                                                  : inv.locale.groupSeparator();
                        return applyResult(inv, addThousandSeparator(inv.text, sep));
                    },
                    "[--separator C]", 0,
                    {{QStringLiteral("--separator"), true, QStringLiteral("C  the separator (default: the locale's)")}}));
    v.push_back(clipboardRow("clipboard-beginning", "Put clipboard line i before document line i (Clipboard > Beginning of Each Line)", true));
    v.push_back(clipboardRow("clipboard-end", "Put clipboard line i after document line i (Clipboard > End of Each Line)", false));
    v.push_back(row("insert-text", "Add text at the beginning and/or end of every line (Text > Beginning / End of Each Line...)",
                    [](Invocation &inv) {
                        // Both options are optional; each is passed as whatever inv.opt returns
                        // for it.
                        return applyResult(inv, insertTextAtLines(inv.text, inv.opt(QStringLiteral("--beginning")),
                                                                  inv.opt(QStringLiteral("--end"))));
                    },
                    "[--beginning TEXT] [--end TEXT]", 0,
                    {{QStringLiteral("--beginning"), true, QStringLiteral("TEXT  put before every line")},
                     {QStringLiteral("--end"), true, QStringLiteral("TEXT  put after every line")}}));
    v.push_back(row("insert-same-text", "Insert TEXT N times and a line break at the caret (Insert Same Text Multiple Times...)",
                    [](Invocation &inv) {
                        // N is parsed without bounds here; any limit on it is left to
                        // insertSameTextMultiple.
                        const qint64 n = parseInt64Arg(inv.args.at(1), "N");
                        return applyResult(inv, insertSameTextMultiple(inv.text, inv.caret, 0, inv.args.at(0), n));
                    },
                    "TEXT N [--at OFFSET]", 2));

    v.push_back(caseRow("uppercase", "Convert to upper case (UPPERCASE)", CaseKind::Upper));
    v.push_back(caseRow("lowercase", "Convert to lower case (lowercase)", CaseKind::Lower));
    v.push_back(caseRow("capitalize", "Capitalize the first letter of every word (Capitalize (First Letters Only))", CaseKind::Capitalize));
    // The converted string is wrapped as a full rewrite.
    v.push_back(row("convert-non-breaking-spaces", "Replace non-breaking spaces by spaces (Convert)",
                    [](Invocation &inv) { return applyResult(inv, rewrite(convertNonBreakingSpaces(inv.text))); }));
    v.push_back(row("convert-non-english-chars", "Convert to plain 7-bit ASCII, unmappable characters to ? (Convert)",
                    [](Invocation &inv) { return applyResult(inv, rewrite(ToPlainAscii(inv.text))); }));

    // Encoders that turn line breaks into data go through withCrLf; the decoders and the HTML
    // escaping rows take the text as it is.
    v.push_back(encoder("base64-encode", "Encode the UTF-8 text as Base64 in lines of 76 (Net Encoding)", base64Encode));
    v.push_back(simple("base64-decode", "Decode Base64 to UTF-8 text (Net Encoding)", base64Decode));
    v.push_back(simple("html-encode", "Escape \" & < > as HTML references (Net Encoding)", htmlEncodeCommand));
    v.push_back(simple("html-decode", "Replace HTML character references (Net Encoding)", htmlDecodeCommand));
    v.push_back(encoder("url-encode", "Percent-encode the text as UTF-8, spaces as + (Net Encoding)", urlEncode));
    v.push_back(simple("url-decode", "Decode percent-encoding and + (Net Encoding)", urlDecode));
    v.push_back(encoder("ordinal-values", "Replace the text by the code of every character, one per line (Net Encoding)", ordinalValues));
    v.push_back(simple("convert-numbers-to-text", "Spell out lines that are numbers in English words (Convert)", convertNumbersToText));

    v.push_back(row("random-numbers", "Insert COUNT random numbers from MIN to MAX at the caret (Random Number Generator...)",
                    [](Invocation &inv) {
                        const qint64 lo = boundedArg(inv.args.at(0), "MIN", kInt32Min, kInt32Max);
                        const qint64 hi = boundedArg(inv.args.at(1), "MAX", kInt32Min, kInt32Max);
                        const qint64 count = boundedArg(inv.args.at(2), "COUNT", 0, kMaxRandomNumbers);
                        // Each run builds its own engine from seedOption(inv); MIN and MAX span
                        // the 32-bit range, and COUNT runs from 0 to kMaxRandomNumbers.
                        RandomEngine rng(seedOption(inv));
                        return insertAtCaretResult(inv, randomNumbers(lo, hi, count, rng));
                    },
                    "MIN MAX COUNT [--seed N] [--at OFFSET]", 3));
    v.push_back(row("random-text", "Insert LENGTH random characters at the caret (Random Text Generator...)",
                    [](Invocation &inv) {
                        RandomTextOptions o;
                        // LENGTH runs from 1 to 999; each class is on unless its --no- flag is
                        // given, and --others replaces the default set only when present.
                        o.length = boundedArg(inv.args.at(0), "LENGTH", 1, 999);
                        o.integers = !inv.has(QStringLiteral("--no-integers"));
                        o.lowercase = !inv.has(QStringLiteral("--no-lowercase"));
                        o.uppercase = !inv.has(QStringLiteral("--no-uppercase"));
                        o.others = !inv.has(QStringLiteral("--no-others"));
                        if (inv.has(QStringLiteral("--others")))
                            o.othersText = inv.opt(QStringLiteral("--others"));
                        RandomEngine rng(seedOption(inv));
                        return insertAtCaretResult(inv, randomText(o, rng));
                    },
                    "LENGTH [--no-integers] [--no-lowercase] [--no-uppercase] [--no-others] [--others TEXT] [--seed N]", 1,
                    {{QStringLiteral("--no-integers"), false, QStringLiteral("leave out 0-9")},
                     {QStringLiteral("--no-lowercase"), false, QStringLiteral("leave out a-z")},
                     {QStringLiteral("--no-uppercase"), false, QStringLiteral("leave out A-Z")},
                     {QStringLiteral("--no-others"), false, QStringLiteral("leave out the other characters")},
                     {QStringLiteral("--others"), true, QStringLiteral("TEXT  the other characters (default .,:-_=/&%+^'!\"#$(){}[]\\@)")}}));
    v.push_back(row("export-lines-to-files", "Write every line to FOLDER/N.txt in ANSI, never overwriting (Export Lines to Files...)",
                    [](Invocation &inv) { return applyResult(inv, exportLinesToFiles(inv.text, inv.args.at(0))); },
                    "FOLDER", 1));
    return v;
}

// Built during static initialization, so these rows are handed to CliRegistrar before main runs.
const CliRegistrar registrar(rows());

} // namespace
