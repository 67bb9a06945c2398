// scrivora-cli rows of the Filter commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/FilterCommands.h"
#include "commands/Utf8LineCommands.h"

using namespace cli;

namespace {

// Exactly one of two options that each take a text.
std::pair<FilterKind, QString> unwantedOrWanted(const Invocation &inv)
{
    // u == w rejects both options together as well as neither; the chosen option's text is
    // returned as given.
    const bool u = inv.has(QStringLiteral("--unwanted"));
    const bool w = inv.has(QStringLiteral("--wanted"));
    if (u == w)
        throw UsageError{QStringLiteral("give either --unwanted or --wanted")};
    return u ? std::make_pair(FilterKind::Unwanted, inv.opt(QStringLiteral("--unwanted")))
             : std::make_pair(FilterKind::Wanted, inv.opt(QStringLiteral("--wanted")));
}

// At most one of the three match modes may be given, and none means Contains; for example
// --ends-with alone gives EndsWith, while --contains with --ends-with is a usage error.
TextTest textTest(const Invocation &inv)
{
    const int tests = int(inv.has(QStringLiteral("--contains"))) + int(inv.has(QStringLiteral("--starts-with")))
                      + int(inv.has(QStringLiteral("--ends-with")));
    if (tests > 1)
        throw UsageError{QStringLiteral("give only one of --contains, --starts-with and --ends-with")};
    // The order of these checks only matters after the count test has passed, when at most one of
    // the flags is set.
    return inv.has(QStringLiteral("--starts-with")) ? TextTest::StartsWith
           : inv.has(QStringLiteral("--ends-with")) ? TextTest::EndsWith
                                                    : TextTest::Contains;
}

// Text path: validates the options, then hands the whole document to filterUsingText;
// --case-sensitive is a plain flag.
int filterUsingTextRun(Invocation &inv)
{
    const auto [kind, needle] = unwantedOrWanted(inv);
    const TextTest test = textTest(inv);
    return applyResult(inv, filterUsingText(inv.text, kind, needle, test, inv.has(QStringLiteral("--case-sensitive"))));
}

// Byte path for the same command, attached through withBytes: the same option checks run before
// any output is written, so both paths reject the same input. The UTF-8 filter writes straight to
// out, and its bool is returned.
bool filterUsingTextBytes(QByteArrayView file, Invocation &inv, ByteSink &out)
{
    const auto [kind, needle] = unwantedOrWanted(inv);
    const TextTest test = textTest(inv);
    return filterUsingTextUtf8(file, kind, needle, test, inv.has(QStringLiteral("--case-sensitive")), out);
}

// Exactly one of --less-than and --more-than, with N from 1 to 999999; for example --more-than 80
// becomes MoreThan with 80, and --less-than 0 is refused.
int filterUsingLengthRun(Invocation &inv)
{
    const bool less = inv.has(QStringLiteral("--less-than"));
    if (less == inv.has(QStringLiteral("--more-than")))
        throw UsageError{QStringLiteral("give either --less-than or --more-than")};
    const QString opt = less ? QStringLiteral("--less-than") : QStringLiteral("--more-than");
    // parseIntArg gets the option's name so that its own error message can name it.
    const int n = parseIntArg(inv.opt(opt), less ? "--less-than" : "--more-than");
    if (n < 1 || n > 999999)
        throw UsageError{QStringLiteral("%1 must be from 1 to 999999").arg(opt)};
    return applyResult(inv, filterUsingLength(inv.text, less ? LengthTest::LessThan : LengthTest::MoreThan, n));
}

// One Command per filter; row() supplies usage, the positional count and option specs, and
// withBytes adds a byte-level runner to filter-using-text.
std::vector<Command> rows()
{
    return {
        row("filter-using-file", "Empty every line that equals a line of FILE (Filter Lines > using File)",
            [](Invocation &inv) {
                // The single positional argument is the filter file; its lines form the unwanted
                // set, and each document line equal to one of them is emptied.
                const QStringList unwanted = filterFileLines(readArgumentFile(inv.args.at(0)));
                return applyResult(inv, filterUsingFile(inv.text, unwanted));
            },
            "FILE", 1),
        withBytes(row("filter-using-text", "Empty the lines that match (unwanted) or do not match (wanted) a text",
            filterUsingTextRun,
            "--unwanted TEXT|--wanted TEXT [--contains|--starts-with|--ends-with] [--case-sensitive]", 0,
            {{QStringLiteral("--unwanted"), true, QStringLiteral("TEXT  empty the lines that match")},
             {QStringLiteral("--wanted"), true, QStringLiteral("TEXT  empty the lines that do not match")},
             {QStringLiteral("--contains"), false, QStringLiteral("a line matches when it contains TEXT (default)")},
             {QStringLiteral("--starts-with"), false, QStringLiteral("a line matches when it starts with TEXT")},
             {QStringLiteral("--ends-with"), false, QStringLiteral("a line matches when it ends with TEXT")},
             {QStringLiteral("--case-sensitive"), false, QStringLiteral("do not ignore the case of A-Z")}}),
            filterUsingTextBytes),
        row("filter-using-characters", "Empty the lines holding any unwanted character, or none of the wanted ones",
            [](Invocation &inv) {
                // Here the option's value is a set of characters to look for in each line, not a
                // string to match.
                const auto [kind, chars] = unwantedOrWanted(inv);
                return applyResult(inv, filterUsingCharacters(inv.text, kind, chars));
            },
            "--unwanted CHARS|--wanted CHARS", 0,
            {{QStringLiteral("--unwanted"), true, QStringLiteral("CHARS  empty lines holding any of CHARS")},
             {QStringLiteral("--wanted"), true, QStringLiteral("CHARS  empty lines holding none of CHARS")}}),
        row("filter-using-length", "Empty the lines shorter or longer than N characters", filterUsingLengthRun,
            "--less-than N|--more-than N", 0,
            {{QStringLiteral("--less-than"), true, QStringLiteral("N  empty lines shorter than N (1 to 999999)")},
             {QStringLiteral("--more-than"), true, QStringLiteral("N  empty lines longer than N (1 to 999999)")}}),
        row("find-lines", "Print the lines containing TEXT, ignoring the case of A-Z (Find Lines)",
            [](Invocation &inv) { return printOutput(inv, findLinesResult(inv.text, inv.args.at(0))); },
            "TEXT", 1),
    };
}

// Built during static initialization, so these rows are handed to CliRegistrar before main runs.
const CliRegistrar registrar(rows());

} // namespace
