// Filtering and finding lines.
#include "commands/FilterCommands.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for Qt strings.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Converts a UTF-8 literal, so accented test text such as é arrives as the intended characters.
QString t(const char *s) { return QString::fromUtf8(s); }
// Builds a QStringList from literals and keeps empty entries, so a filter list can hold an empty
// line.
QStringList l(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << t(i);
    return out;
}

// Lines equal to a list entry are emptied, not removed. The match is exact and case-sensitive, so
// Apple survives, and every output line, the last included, ends in CR LF. An empty document stays
// empty.
TEST(Filter, UsingFileEmptiesExactMatches)
{
    const CommandResult r = filterUsingFile(t("apple\nApple\npear\n\nplum"), l({"apple", "plum", ""}));
    EXPECT_EQ(r.text, t("\r\nApple\r\npear\r\n\r\n\r\n"));
    EXPECT_EQ(r.kind, MessageKind::None);
    EXPECT_EQ(filterUsingFile(QString(), l({"a"})).text, QString());
}

// LF, CR LF and bare CR all end a line, and a byte-order mark is dropped rather than kept as a
// character of the first line.
TEST(Filter, FilterFileDecoding)
{
    // UTF-8, with and without mark; UTF-16 by mark; ANSI when UTF-8 is invalid.
    EXPECT_EQ(filterFileLines(QByteArray("a\r\n\xc3\xa9\nb\rc\n")), l({"a", "é", "b", "c"}));
    EXPECT_EQ(filterFileLines(QByteArray("\xef\xbb\xbfx\ny")), l({"x", "y"}));
    EXPECT_EQ(filterFileLines(QByteArray("\xff\xfex\0\n\0\xe9\0", 8)), l({"x", "é"}));
    EXPECT_EQ(filterFileLines(QByteArray("\xfe\xff\0x\0\n\0\xe9", 8)), l({"x", "é"}));
    EXPECT_EQ(filterFileLines(QByteArray("caf\xe9\n\x80")), l({"café", "€"}));
    // An empty file yields no lines at all, not one empty line.
    EXPECT_TRUE(filterFileLines(QByteArray()).isEmpty());
}

// Wanted keeps the matching lines and empties the rest, while Unwanted empties the matching ones;
// each line keeps its place and ends in CR LF.
TEST(Filter, UsingText)
{
    const QString doc = t("Error: x\nerror y\nok ERROR\nÉa\néa\n\nplain");
    // Each row gives kind, needle, test, case sensitivity and expected text. The case-sensitive
    // second row empties only error y, while the insensitive first row also empties Error: x and
    // ok ERROR.
    const struct { FilterKind kind; const char *needle; TextTest test; bool cs; const char *out; } cases[] = {
        {FilterKind::Unwanted, "error", TextTest::Contains, false, "\r\n\r\n\r\nÉa\r\néa\r\n\r\nplain\r\n"},
        {FilterKind::Unwanted, "error", TextTest::Contains, true, "Error: x\r\n\r\nok ERROR\r\nÉa\r\néa\r\n\r\nplain\r\n"},
        {FilterKind::Wanted, "ERROR", TextTest::StartsWith, false, "Error: x\r\nerror y\r\n\r\n\r\n\r\n\r\n\r\n"},
        {FilterKind::Wanted, "error", TextTest::EndsWith, false, "\r\n\r\nok ERROR\r\n\r\n\r\n\r\n\r\n"},
        // Only A-Z fold: É and é stay different.
        {FilterKind::Unwanted, "éa", TextTest::Contains, false, "Error: x\r\nerror y\r\nok ERROR\r\nÉa\r\n\r\n\r\nplain\r\n"},
        // Empty text: Contains matches nothing, Starts/Ends With match everything.
        {FilterKind::Unwanted, "", TextTest::Contains, false, "Error: x\r\nerror y\r\nok ERROR\r\nÉa\r\néa\r\n\r\nplain\r\n"},
        {FilterKind::Wanted, "", TextTest::Contains, false, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {FilterKind::Unwanted, "", TextTest::StartsWith, false, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {FilterKind::Wanted, "", TextTest::EndsWith, true, "Error: x\r\nerror y\r\nok ERROR\r\nÉa\r\néa\r\n\r\nplain\r\n"},
    };
    // All rows run in one test, so the streamed fields identify the row that failed.
    for (const auto &c : cases) {
        const CommandResult r = filterUsingText(doc, c.kind, t(c.needle), c.test, c.cs);
        EXPECT_EQ(r.text, t(c.out)) << c.needle << int(c.test) << int(c.kind) << c.cs;
    }
    // An empty document reports no change, so there is nothing to rewrite.
    EXPECT_FALSE(filterUsingText(QString(), FilterKind::Wanted, t("x"), TextTest::Contains, false).changed);
}

// A line matches if it holds any one of the given characters, compared case-sensitively, so A
// passes an Unwanted filter on a; an empty set matches no line, so Wanted empties them all.
TEST(Filter, UsingCharactersAndLength)
{
    const QString doc = t("a#b\nc;d\nplain\n\n#");
    EXPECT_EQ(filterUsingCharacters(doc, FilterKind::Unwanted, t("#;")).text, t("\r\n\r\nplain\r\n\r\n\r\n"));
    EXPECT_EQ(filterUsingCharacters(doc, FilterKind::Wanted, t("#")).text, t("a#b\r\n\r\n\r\n\r\n#\r\n"));
    EXPECT_EQ(filterUsingCharacters(doc, FilterKind::Wanted, QString()).text, t("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(filterUsingCharacters(t("A\na"), FilterKind::Unwanted, t("a")).text, t("A\r\n\r\n"));

    // Lines that pass the length test are emptied, and the bound itself never passes: with 3,
    // LessThan empties a and ab but keeps abc, and MoreThan empties only abcd.
    const QString words = t("a\nab\nabc\nabcd");
    EXPECT_EQ(filterUsingLength(words, LengthTest::LessThan, 3).text, t("\r\n\r\nabc\r\nabcd\r\n"));
    EXPECT_EQ(filterUsingLength(words, LengthTest::MoreThan, 3).text, t("a\r\nab\r\nabc\r\n\r\n"));
    EXPECT_FALSE(filterUsingLength(QString(), LengthTest::LessThan, 3).changed);
}

// Whatever it matches, each filter must return as many lines as its input had: mixed breaks, a
// trailing break, only breaks, or no break at all.
TEST(Filter, FiltersNeverChangeTheLineCount)
{
    const QString docs[] = {t("a\n\nb\r\n\rc"), t("x\n"), t("\n\n\n"), t("one")};
    for (const QString &d : docs) {
        const qsizetype n = splitLines(d).size();
        for (const CommandResult &r : {filterUsingFile(d, l({"a", "x", ""})),
                                       filterUsingText(d, FilterKind::Wanted, t("q"), TextTest::Contains, false),
                                       filterUsingText(d, FilterKind::Unwanted, t(""), TextTest::StartsWith, false),
                                       filterUsingCharacters(d, FilterKind::Unwanted, t("abc")),
                                       filterUsingLength(d, LengthTest::MoreThan, 1)})
            EXPECT_EQ(splitLines(r.text).size(), n);
    }
}

// Lines containing the needle in any case are kept and the rest dropped, so the list gets shorter;
// an empty needle finds nothing.
TEST(Filter, FindLines)
{
    EXPECT_EQ(findLines(l({"error 1", "fine", "Err", "ERRor", "érr"}), t("ERR")), l({"error 1", "Err", "ERRor"}));
    EXPECT_TRUE(findLines(l({"a", ""}), QString()).isEmpty());
    // The matches go to output rather than text, and the document itself is reported as unchanged.
    EXPECT_EQ(findLinesResult(t("x1\ny\nX2\n"), t("x")).output, t("x1\r\nX2\r\n"));
    EXPECT_FALSE(findLinesResult(t("x1"), t("x")).changed);
}

} // namespace
