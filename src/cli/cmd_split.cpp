// scrivora-cli rows of the Split commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/SplitCommands.h"
#include "commands/Utf8LineCommands.h"
#include "files/TextEncoding.h"

using namespace cli;

namespace {

// Both combine-lines paths, text and byte, read the separator here, so they agree on the ", "
// default.
QString between(const Invocation &inv)
{
    return inv.opt(QStringLiteral("--between"), QStringLiteral(", "));
}

// The three trim rows share this builder and differ only in the TrimMode they pass.
Command trimRow(const char *name, const char *summary, TrimMode mode)
{
    return row(name, summary, [mode](Invocation &inv) { return applyResult(inv, trimLines(inv.text, mode)); });
}

Command clipboardRow(const char *name, const char *summary, bool atBeginning)
{
    return row(name, summary, [atBeginning](Invocation &inv) {
        // The clipboard file has no default, so a row run without it is a usage error rather than
        // an empty clipboard.
        if (!inv.has(QStringLiteral("--clipboard")))
            throw UsageError{QStringLiteral("--clipboard FILE is required")};
        // The clipboard file is decoded with the same detection as an opened document. Unlike the
        // document, it is not passed through convertLineBreaks here.
        const QString clip = decodeDocument(readArgumentFile(inv.opt(QStringLiteral("--clipboard")))).text;
        return applyResult(inv, clipboardToLines(inv.text, clip, atBeginning));
    }, "--clipboard FILE", 0,
       {{QStringLiteral("--clipboard"), true, QStringLiteral("FILE  the clipboard's text")}});
}

int clipLinesRun(Invocation &inv)
{
    // Maps each mutually exclusive flag to its clip mode; the loop below checks every entry.
    const struct {
        const char *opt;
        ClipMode mode;
    } modes[] = {{"--first", ClipMode::First}, {"--last", ClipMode::Last},
                 {"--after-first", ClipMode::AfterFirst}, {"--before-last", ClipMode::BeforeLast}};
    // The flags are counted rather than stopping at the first one, so a clash can be reported.
    // With none given, the mode stays First.
    int given = 0;
    ClipMode mode = ClipMode::First;
    for (const auto &m : modes)
        if (inv.has(QString::fromLatin1(m.opt))) {
            ++given;
            mode = m.mode;
        }
    if (given > 1)
        throw UsageError{QStringLiteral("give only one of --first, --last, --after-first, --before-last")};
    // N is limited to 1 through 999999 before clipLines sees it.
    const qint64 n = boundedArg(inv.args.at(0), "N", 1, 999999);
    return applyResult(inv, clipLines(inv.text, mode, n));
}

std::vector<Command> rows()
{
    return {
        simple("insert-empty-lines", "Put an empty line after every line (Split Lines > Insert Empty Lines)", insertEmptyLines),
        row("separate-by-char", "Cut the text at every CHAR, one piece per line (Split Lines > Separate by Char)",
            [](Invocation &inv) { return applyResult(inv, separateByChar(inv.text, inv.args.at(0))); },
            "CHAR", 1),
        row("separate-by-string", "Cut the text at every DELIMITER, one piece per line (Split Lines > Separate by String)",
            [](Invocation &inv) { return applyResult(inv, separateByString(inv.text, inv.args.at(0))); },
            "DELIMITER", 1),
        row("separate-long-lines", "Cut lines longer than N characters (Split Lines > Separate Long Lines)",
            [](Invocation &inv) {
                // N reaches separateLongLines as the raw argument string, and --keep-words is a
                // plain flag with no value.
                return applyResult(inv, separateLongLines(inv.text, inv.args.at(0),
                                                          inv.has(QStringLiteral("--keep-words"))));
            },
            "N [--keep-words]", 1,
            {{QStringLiteral("--keep-words"), false, QStringLiteral("cut after the last space within N characters")}}),
        withBytes(row("combine-lines", "Trim all lines and join them into one (Combine Lines...)",
            [](Invocation &inv) { return applyResult(inv, combineLines(inv.text, between(inv))); },
            "[--between TEXT]", 0,
            {{QStringLiteral("--between"), true, QStringLiteral("TEXT  put between lines (default \", \")")}}),
            [](QByteArrayView file, Invocation &inv, ByteSink &out) { return combineLinesUtf8(file, between(inv), out); }),
        row("clip-lines", "Clip N characters off every line (Clip Lines...)", clipLinesRun,
            "[--first|--last|--after-first|--before-last] N", 1,
            {{QStringLiteral("--first"), false, QStringLiteral("remove the first N characters (default)")},
             {QStringLiteral("--last"), false, QStringLiteral("remove the last N characters")},
             {QStringLiteral("--after-first"), false, QStringLiteral("keep only the first N characters")},
             {QStringLiteral("--before-last"), false, QStringLiteral("keep only the last N characters")}}),
        trimRow("trim-both", "Trim spaces and control characters at both ends of every line", TrimMode::Both),
        trimRow("trim-left", "Trim spaces and control characters at the start of every line", TrimMode::Left),
        trimRow("trim-right", "Trim spaces and control characters at the end of every line", TrimMode::Right),
        simple("numbers-to-existing-lines", "Number every line: \"1. \", \"2. \", ... (Numbers > To Existing Lines)", numbersToExistingLines),
        row("numbers-to-new-lines", "Append the numbers START to STOP in steps of INCREMENT (Numbers > To New Lines...)",
            [](Invocation &inv) {
                // START and STOP may be any 32-bit value, including negatives, which main keeps as
                // positionals. INCREMENT must be at least 1.
                const qint64 s = boundedArg(inv.args.at(0), "START", kInt32Min, kInt32Max);
                const qint64 e = boundedArg(inv.args.at(1), "STOP", kInt32Min, kInt32Max);
                const qint64 i = boundedArg(inv.args.at(2), "INCREMENT", 1, kInt32Max);
                return applyResult(inv, numbersToNewLines(inv.text, s, e, i));
            },
            "START STOP INCREMENT", 3),
        row("add-thousand-separator", "Group the digits of every line by three (Add Thousand Separator to Numbers)",
            [](Invocation &inv) {
                // Without --separator, the group separator of the active locale is used, so
                // --locale or the environment decides it.
                const QString sep = inv.has(QStringLiteral("--separator")) ? inv.opt(QStringLiteral("--separator"))
                                                                          : inv.locale.groupSeparator();
                return applyResult(inv, addThousandSeparator(inv.text, sep));
            },
            "[--separator C]", 0,
            {{QStringLiteral("--separator"), true, QStringLiteral("C  the separator (default: the locale's)")}}),
        clipboardRow("clipboard-beginning", "Put clipboard line i before document line i (Clipboard > Beginning of Each Line)", true),
        clipboardRow("clipboard-end", "Put clipboard line i after document line i (Clipboard > End of Each Line)", false),
        row("insert-text", "Add text at the beginning and/or end of every line (Text > Beginning / End of Each Line...)",
            [](Invocation &inv) {
                return applyResult(inv, insertTextAtLines(inv.text, inv.opt(QStringLiteral("--beginning")),
                                                          inv.opt(QStringLiteral("--end"))));
            },
            "[--beginning TEXT] [--end TEXT]", 0,
            {{QStringLiteral("--beginning"), true, QStringLiteral("TEXT  put before every line")},
             {QStringLiteral("--end"), true, QStringLiteral("TEXT  put after every line")}}),
        row("insert-same-text", "Insert TEXT N times and a line break at the caret (Insert Same Text Multiple Times...)",
            [](Invocation &inv) {
                // N is parsed as a 64-bit number with no range limit here. The insert position is
                // the --at caret offset.
                const qint64 n = parseInt64Arg(inv.args.at(1), "N");
                return applyResult(inv, insertSameTextMultiple(inv.text, inv.caret, 0, inv.args.at(0), n));
            },
            "TEXT N [--at OFFSET]", 2),
    };
}

// Registered during static initialisation, like the other command files.
const CliRegistrar registrar(rows());

} // namespace
