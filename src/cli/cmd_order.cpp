// scrivora-cli rows of the Order commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/OrderCommands.h"
#include "commands/Utf8LineCommands.h"
#include "core/RandomSource.h"

using namespace cli;

namespace {

// The caret line: --line N, else the line holding the --at offset.
int caretLine(const Invocation &inv)
{
    // An explicit --line wins over --at, and a value below 1 is refused, so callers always receive
    // a 1-based line number.
    if (inv.has(QStringLiteral("--line"))) {
        const int y = parseIntArg(inv.opt(QStringLiteral("--line")), "--line");
        if (y < 1)
            throw UsageError{QStringLiteral("--line must be 1 or more")};
        return y;
    }
    int y = 1;
    // A caret past the end is clamped to the text size, so it lands on the last line.
    const qsizetype end = std::min(inv.caret, inv.text.size());
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = inv.text.at(i);
        // The lookahead checks the whole text, not just up to the caret. A caret sitting between a
        // CR and its LF therefore leaves the caret on the earlier line.
        if (c == u'\n' || (c == u'\r' && !(i + 1 < inv.text.size() && inv.text.at(i + 1) == u'\n')))
            ++y;
    }
    return y;
}

// The shuffle draws from the shared randomSource(). main calls seedRandom on the invocation before
// any command runs.
Command randomized(const char *name, const char *summary,
                   CommandResult (*fn)(const QString &, RandomEngine &))
{
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(inv.text, randomSource())); },
               "[--seed N]");
}

Command move(const char *name, const char *summary, MoveLineResult (*fn)(const QString &, int))
{
    // Only the result member of the MoveLineResult is applied; its other fields are dropped here.
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(inv.text, caretLine(inv)).result); },
               "", 0,
               {{QStringLiteral("--line"), true, QStringLiteral("N  caret line, 1-based (default: the line of --at)")}});
}

std::vector<Command> rows()
{
    return {
        localized("sort-alphabetical", "Sort lines alphabetically, ignoring case (Sort Lines > Alphabetical)", sortAlphabetical),
        simple("sort-line-length", "Sort lines by length (Sort Lines > Line Length)", sortLineLength),
        localized("sort-natural", "Sort lines with numbers by value (Sort Lines > Natural Sort)", sortNatural),
        withBytes(simple("reverse-line-sequence", "Reverse the order of the lines", reverseLineSequence),
                  [](QByteArrayView file, Invocation &, ByteSink &out) { return reverseLineSequenceUtf8(file, out); }),
        simple("reverse-line-contents", "Reverse the characters of every line", reverseLineContents),
        randomized("randomize-line-order", "Shuffle the lines (Line Order > Randomize Line Order)", randomizeLineOrder),
        randomized("randomize-line-contents", "Shuffle the characters of every line", randomizeLineContents),
        move("move-up", "Move the caret line up one line (Line Order > Move Up)", moveLineUp),
        move("move-down", "Move the caret line down one line (Line Order > Move Down)", moveLineDown),
    };
}

// Registration happens while this unit's statics are initialised, so these rows are in the
// registry before main runs.
const CliRegistrar registrar(rows());

} // namespace
