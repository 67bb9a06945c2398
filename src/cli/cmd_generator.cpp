// scrivora-cli rows of the Generator commands. Each row calls the same function
// as its menu item; the random ones draw from the program's generator, which
// --seed seeds.
#include "cli/CliCommand.h"
#include "commands/GeneratorCommands.h"
#include "commands/SplitCommands.h"
#include "core/RandomSource.h"

using namespace cli;

namespace {

// Generated text goes in at the caret (--at), as the window inserts it.
int insertAtCaretResult(Invocation &inv, const CommandResult &generated)
{
    // A generator that reports a message (kind not None) is passed on unchanged and nothing is
    // inserted. Otherwise its output is inserted into the text at inv.caret, and the whole text is
    // applied as a rewrite.
    if (generated.kind != MessageKind::None)
        return applyResult(inv, generated);
    return applyResult(inv, rewritten(insertAtCaret(inv.text, inv.caret, 0, generated.output)));
}

int randomNumbersRun(Invocation &inv)
{
    // MIN and MAX each span the 32-bit signed range, and COUNT runs from 0 to kMaxRandomNumbers;
    // how MIN above MAX is handled is left to randomNumbers.
    const qint64 lo = boundedArg(inv.args.at(0), "MIN", kInt32Min, kInt32Max);
    const qint64 hi = boundedArg(inv.args.at(1), "MAX", kInt32Min, kInt32Max);
    const qint64 count = boundedArg(inv.args.at(2), "COUNT", 0, kMaxRandomNumbers);
    // The numbers come from randomSource(), the program-wide generator.
    return insertAtCaretResult(inv, randomNumbers(lo, hi, count, randomSource()));
}

int randomTextRun(Invocation &inv)
{
    RandomTextOptions o;
    // LENGTH runs from 1 to 999; each character class is on unless its --no- flag is given, and
    // --others replaces the default set of other characters only when present.
    o.length = boundedArg(inv.args.at(0), "LENGTH", 1, 999);
    o.integers = !inv.has(QStringLiteral("--no-integers"));
    o.lowercase = !inv.has(QStringLiteral("--no-lowercase"));
    o.uppercase = !inv.has(QStringLiteral("--no-uppercase"));
    o.others = !inv.has(QStringLiteral("--no-others"));
    if (inv.has(QStringLiteral("--others")))
        o.othersText = inv.opt(QStringLiteral("--others"));
    return insertAtCaretResult(inv, randomText(o, randomSource()));
}

// Each row wraps a runner with its usage text and positional count; only random-text declares
// option specs.
std::vector<Command> rows()
{
    return {
        row("random-numbers", "Insert COUNT random numbers from MIN to MAX at the caret (Random Number Generator...)",
            randomNumbersRun, "MIN MAX COUNT [--seed N] [--at OFFSET]", 3),
        row("random-text", "Insert LENGTH random characters at the caret (Random Text Generator...)", randomTextRun,
            "LENGTH [--no-integers] [--no-lowercase] [--no-uppercase] [--no-others] [--others TEXT] [--seed N]", 1,
            {{QStringLiteral("--no-integers"), false, QStringLiteral("leave out 0-9")},
             {QStringLiteral("--no-lowercase"), false, QStringLiteral("leave out a-z")},
             {QStringLiteral("--no-uppercase"), false, QStringLiteral("leave out A-Z")},
             {QStringLiteral("--no-others"), false, QStringLiteral("leave out the other characters")},
             {QStringLiteral("--others"), true, QStringLiteral("TEXT  the other characters (default .,:-_=/&%+^'!\"#$(){}[]\\@)")}}),
        row("export-lines-to-files", "Write every line to FOLDER/N.txt in ANSI, never overwriting (Export Lines to Files...)",
            [](Invocation &inv) { return applyResult(inv, exportLinesToFiles(inv.text, inv.args.at(0))); },
            "FOLDER", 1),
    };
}

// Built during static initialization, so these rows are handed to CliRegistrar before main runs.
const CliRegistrar registrar(rows());

} // namespace
