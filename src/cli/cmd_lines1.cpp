// scrivora-cli rows of the ordering, deleting and filtering commands. Each row
// calls the same function as its menu item.
#include "cli/CliCommand.h"
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/LineCommands.h"

using namespace cli;

namespace {

// Results that go to the clipboard or a result box are printed with the
// document's line breaks, like the document itself.
QString withEol(const QString &text, const QString &eol)
{
    // Text that already uses CR LF is returned as it is. Otherwise each CR LF pair is replaced by
    // the document's eol, for example eol "\n" turns "a\r\nb" into "a\nb"; a lone CR or LF in the
    // text is left untouched.
    if (eol == QLatin1String("\r\n"))
        return text;
    QString out = text;
    out.replace(QLatin1String("\r\n"), eol);
    return out;
}

int printOutput(Invocation &inv, const CommandResult &r)
{
    // The document is not written back; the converted output is stored instead and the exit code
    // is always ExitOk, with r.kind not consulted.
    inv.writesDocument = false;
    inv.output = withEol(r.output, inv.eol);
    return ExitOk;
}

// The caret line: --line N, else the line holding the --at offset.
int caretLine(const Invocation &inv)
{
    // --line takes precedence over --at; values below 1 are refused, and no upper bound is checked
    // here.
    if (inv.has(QStringLiteral("--line"))) {
        const int y = parseIntArg(inv.opt(QStringLiteral("--line")), "--line");
        if (y < 1)
            throw UsageError{QStringLiteral("--line must be 1 or more")};
        return y;
    }
    int y = 1;
    const qsizetype end = std::min(inv.caret, inv.text.size());
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = inv.text.at(i);
        if (c == u'\n' || (c == u'\r' && !(i + 1 < inv.text.size() && inv.text.at(i + 1) == u'\n')))
            ++y;
    }
    return y;
}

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

// Builds a row that runs fn on the document text alone; usage, positional count and options keep
// Command's defaults.
Command simple(const char *name, const char *summary, CommandResult (*fn)(const QString &))
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.run = [fn](Invocation &inv) { return applyResult(inv, fn(inv.text)); };
    return c;
}

// Like simple(), but also passes the invocation's locale to fn.
Command localized(const char *name, const char *summary,
                  CommandResult (*fn)(const QString &, const QLocale &))
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.run = [fn](Invocation &inv) { return applyResult(inv, fn(inv.text, inv.locale)); };
    return c;
}

// Each run builds a fresh RandomEngine from seedOption(inv), so the seed applies to that one run
// only.
Command randomized(const char *name, const char *summary,
                   CommandResult (*fn)(const QString &, RandomEngine &))
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.run = [fn](Invocation &inv) {
        RandomEngine rng(seedOption(inv));
        return applyResult(inv, fn(inv.text, rng));
    };
    return c;
}

// The deletion kind is captured by value; every such row calls deleteCharClass on the whole text.
Command charClass(const char *name, const char *summary, CharClassDeletion what)
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.run = [what](Invocation &inv) { return applyResult(inv, deleteCharClass(inv.text, what)); };
    return c;
}

// The caret line is resolved at run time by caretLine, so --line or --at decides which line moves;
// only m.result is applied, and the other fields of MoveLineResult go unused here.
Command move(const char *name, const char *summary, MoveLineResult (*fn)(const QString &, int))
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.options = {{QStringLiteral("--line"), true, QStringLiteral("N  caret line, 1-based (default: the line of --at)")}};
    c.run = [fn](Invocation &inv) {
        const MoveLineResult m = fn(inv.text, caretLine(inv));
        return applyResult(inv, m.result);
    };
    return c;
}

// copy selects between printing the chosen lines (document untouched) and deleting them from the
// document.
Command parity(const char *name, const char *summary, LineParity which, bool copy)
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.run = [which, copy](Invocation &inv) {
        if (copy)
            return printOutput(inv, copyLinesByParity(inv.text, which));
        return applyResult(inv, deleteLinesByParity(inv.text, which));
    };
    return c;
}

// TEXT is the single positional argument; --also-delete-entered-text is a flag telling
// deleteAfterOrBefore to remove TEXT as well.
Command afterBefore(const char *name, const char *summary, DeleteMode mode)
{
    Command c;
    c.name = QString::fromUtf8(name);
    c.summary = QString::fromUtf8(summary);
    c.usage = QStringLiteral("TEXT [--also-delete-entered-text]");
    c.positionalArgs = 1;
    c.options = {{QStringLiteral("--also-delete-entered-text"), false, QStringLiteral("delete TEXT too")}};
    c.run = [mode](Invocation &inv) {
        return applyResult(inv, deleteAfterOrBefore(inv.text, inv.args.at(0), mode,
                                                    inv.has(QStringLiteral("--also-delete-entered-text"))));
    };
    return c;
}

// Rows are appended in a fixed order; blocks that set extra fields build the Command first and
// then move it into the list.
std::vector<Command> rows()
{
    std::vector<Command> v;
    v.push_back(localized("sort-alphabetical", "Sort lines alphabetically, ignoring case (Sort Lines > Alphabetical)", sortAlphabetical));
    v.push_back(simple("sort-line-length", "Sort lines by length (Sort Lines > Line Length)", sortLineLength));
    v.push_back(localized("sort-natural", "Sort lines with numbers by value (Sort Lines > Natural Sort)", sortNatural));
    v.push_back(simple("reverse-line-sequence", "Reverse the order of the lines", reverseLineSequence));
    v.push_back(simple("reverse-line-contents", "Reverse the characters of every line", reverseLineContents));
    {
        // randomized() sets no usage, so the --seed usage is added here on the returned row.
        Command c = randomized("randomize-line-order", "Shuffle the lines (Line Order > Randomize Line Order)", randomizeLineOrder);
        c.usage = QStringLiteral("[--seed N]");
        v.push_back(std::move(c));
    }
    {
        Command c = randomized("randomize-line-contents", "Shuffle the characters of every line", randomizeLineContents);
        c.usage = QStringLiteral("[--seed N]");
        v.push_back(std::move(c));
    }
    v.push_back(move("move-up", "Move the caret line up one line (Line Order > Move Up)", moveLineUp));
    v.push_back(move("move-down", "Move the caret line down one line (Line Order > Move Down)", moveLineDown));

    v.push_back(simple("delete-empty-lines", "Delete empty lines, including lines of spaces and tabs", deleteEmptyLines));
    v.push_back(simple("delete-truly-empty-lines", "Delete lines of length 0", deleteTrulyEmptyLines));
    v.push_back(simple("delete-duplicate-lines", "Delete repeated lines, keeping the first in place", deleteDuplicateLines));
    v.push_back(localized("delete-duplicate-lines-quick-sort", "Delete lines repeated in any case; sorts the text", deleteDuplicateLinesQuickSort));
    v.push_back(simple("delete-all-spaces", "Delete every space character", deleteAllSpaces));
    v.push_back(simple("delete-extra-spaces", "Trim lines and shorten runs of spaces to one", deleteExtraSpaces));
    {
        Command c;
        c.name = QStringLiteral("delete-string");
        c.summary = QStringLiteral("Delete a string at the start or end of lines (Delete Beginning or Ending Strings)");
        c.usage = QStringLiteral("[--starting|--ending] STRING");
        c.positionalArgs = 1;
        c.options = {{QStringLiteral("--starting"), false, QStringLiteral("delete STRING where a line starts with it (default)")},
                     {QStringLiteral("--ending"), false, QStringLiteral("delete STRING where a line ends with it")}};
        c.run = [](Invocation &inv) {
            // Either flag alone is accepted, and neither means Starting; only both together are
            // refused.
            const bool starting = inv.has(QStringLiteral("--starting"));
            const bool ending = inv.has(QStringLiteral("--ending"));
            if (starting && ending)
                throw UsageError{QStringLiteral("give only one of --starting and --ending")};
            return applyResult(inv, deleteBeginningOrEndingString(
                                        inv.text, inv.args.at(0),
                                        ending ? StringPosition::Ending : StringPosition::Starting));
        };
        v.push_back(std::move(c));
    }
    v.push_back(charClass("delete-numbers", "Delete the digits 0-9", CharClassDeletion::Numbers));
    v.push_back(charClass("delete-alphabetic", "Delete the letters a-z and A-Z", CharClassDeletion::Alphabetic));
    v.push_back(charClass("delete-non-alphabetic", "Keep only letters a-z, A-Z, spaces and line breaks", CharClassDeletion::NonAlphabetic));
    v.push_back(charClass("delete-alphanumeric", "Delete the letters a-z, A-Z and digits 0-9", CharClassDeletion::Alphanumeric));
    v.push_back(charClass("delete-non-alphanumeric", "Keep only letters, digits, spaces and line breaks", CharClassDeletion::NonAlphanumeric));
    v.push_back(afterBefore("delete-after", "Delete all characters after TEXT in every line", DeleteMode::After));
    v.push_back(afterBefore("delete-before", "Delete all characters before TEXT in every line", DeleteMode::Before));
    v.push_back(parity("copy-even-lines", "Print lines 2, 4, 6 ... (what Copy puts on the clipboard)", LineParity::Even, true));
    v.push_back(parity("copy-odd-lines", "Print lines 1, 3, 5 ... (what Copy puts on the clipboard)", LineParity::Odd, true));
    v.push_back(parity("delete-even-lines", "Delete lines 2, 4, 6 ...", LineParity::Even, false));
    v.push_back(parity("delete-odd-lines", "Delete lines 1, 3, 5 ...", LineParity::Odd, false));

    {
        Command c;
        c.name = QStringLiteral("filter-using-file");
        c.summary = QStringLiteral("Empty every line that equals a line of FILE (Filter Lines > using File)");
        c.usage = QStringLiteral("FILE");
        c.positionalArgs = 1;
        c.run = [](Invocation &inv) {
            // The single positional argument is the filter file; its lines form the unwanted set,
            // and each document line equal to one of them is emptied.
            const QStringList unwanted = filterFileLines(readArgumentFile(inv.args.at(0)));
            return applyResult(inv, filterUsingFile(inv.text, unwanted));
        };
        v.push_back(std::move(c));
    }
    {
        Command c;
        c.name = QStringLiteral("filter-using-text");
        c.summary = QStringLiteral("Empty the lines that match (unwanted) or do not match (wanted) a text");
        c.usage = QStringLiteral("--unwanted TEXT|--wanted TEXT [--contains|--starts-with|--ends-with] [--case-sensitive]");
        c.options = {{QStringLiteral("--unwanted"), true, QStringLiteral("TEXT  empty the lines that match")},
                     {QStringLiteral("--wanted"), true, QStringLiteral("TEXT  empty the lines that do not match")},
                     {QStringLiteral("--contains"), false, QStringLiteral("a line matches when it contains TEXT (default)")},
                     {QStringLiteral("--starts-with"), false, QStringLiteral("a line matches when it starts with TEXT")},
                     {QStringLiteral("--ends-with"), false, QStringLiteral("a line matches when it ends with TEXT")},
                     {QStringLiteral("--case-sensitive"), false, QStringLiteral("do not ignore the case of A-Z")}};
        c.run = [](Invocation &inv) {
            const auto [kind, needle] = unwantedOrWanted(inv);
            // At most one match mode may be given; the count check comes first, so the chained
            // choice below sees at most one set flag, and none means Contains.
            const int tests = int(inv.has(QStringLiteral("--contains"))) + int(inv.has(QStringLiteral("--starts-with")))
                              + int(inv.has(QStringLiteral("--ends-with")));
            if (tests > 1)
                throw UsageError{QStringLiteral("give only one of --contains, --starts-with and --ends-with")};
            const TextTest test = inv.has(QStringLiteral("--starts-with")) ? TextTest::StartsWith
                                  : inv.has(QStringLiteral("--ends-with")) ? TextTest::EndsWith
                                                                           : TextTest::Contains;
            return applyResult(inv, filterUsingText(inv.text, kind, needle, test,
                                                    inv.has(QStringLiteral("--case-sensitive"))));
        };
        v.push_back(std::move(c));
    }
    {
        Command c;
        c.name = QStringLiteral("filter-using-characters");
        c.summary = QStringLiteral("Empty the lines holding any unwanted character, or none of the wanted ones");
        c.usage = QStringLiteral("--unwanted CHARS|--wanted CHARS");
        c.options = {{QStringLiteral("--unwanted"), true, QStringLiteral("CHARS  empty lines holding any of CHARS")},
                     {QStringLiteral("--wanted"), true, QStringLiteral("CHARS  empty lines holding none of CHARS")}};
        c.run = [](Invocation &inv) {
            // Here the option's value is a set of characters, not a string to match.
            const auto [kind, chars] = unwantedOrWanted(inv);
            return applyResult(inv, filterUsingCharacters(inv.text, kind, chars));
        };
        v.push_back(std::move(c));
    }
    {
        Command c;
        c.name = QStringLiteral("filter-using-length");
        c.summary = QStringLiteral("Empty the lines shorter or longer than N characters");
        c.usage = QStringLiteral("--less-than N|--more-than N");
        c.options = {{QStringLiteral("--less-than"), true, QStringLiteral("N  empty lines shorter than N (1 to 999999)")},
                     {QStringLiteral("--more-than"), true, QStringLiteral("N  empty lines longer than N (1 to 999999)")}};
        c.run = [](Invocation &inv) {
            // Exactly one of --less-than and --more-than; equal flags mean both or neither were
            // given.
            const bool less = inv.has(QStringLiteral("--less-than"));
            if (less == inv.has(QStringLiteral("--more-than")))
                throw UsageError{QStringLiteral("give either --less-than or --more-than")};
            const QString opt = less ? QStringLiteral("--less-than") : QStringLiteral("--more-than");
            const int n = parseIntArg(inv.opt(opt), less ? "--less-than" : "--more-than");
            // For example --less-than 0 or --more-than 1000000 is refused before filtering.
            if (n < 1 || n > 999999)
                throw UsageError{QStringLiteral("%1 must be from 1 to 999999").arg(opt)};
            return applyResult(inv, filterUsingLength(inv.text, less ? LengthTest::LessThan : LengthTest::MoreThan, n));
        };
        v.push_back(std::move(c));
    }
    {
        Command c;
        c.name = QStringLiteral("find-lines");
        c.summary = QStringLiteral("Print the lines containing TEXT, ignoring the case of A-Z (Find Lines)");
        c.usage = QStringLiteral("TEXT");
        c.positionalArgs = 1;
        // Read-only: the matching lines become the output, and the document is not rewritten.
        c.run = [](Invocation &inv) { return printOutput(inv, findLinesResult(inv.text, inv.args.at(0))); };
        v.push_back(std::move(c));
    }
    return v;
}

// Built during static initialization, so these rows are handed to CliRegistrar before main runs.
const CliRegistrar registrar(rows());

} // namespace
