// The regular-expression commands through PCRE2: replacement, listing, line
// ends, empty matches, non-BMP text, and the errors that leave the text alone.
#include "search/SearchRegex.h"

#include <gtest/gtest.h>

namespace {

// Non-ASCII literals are read as UTF-8, so the emoji rows hold surrogate pairs.
QString u8(const char *s) { return QString::fromUtf8(s); }

// One regexReplace call: the text after every match is replaced, and the number of replacements
// made.
struct ReplaceCase {
    const char *name;
    QString subject, pattern, replacement;
    QString expected;
    qsizetype count;
};

// The b* row shows an empty match allowed right after a match: empty at 0, "b" at 1, then empty at
// 2 and at 3, giving "-a--c-" and 4. In the $12 row only one group exists, so it reads as $1
// followed by a literal 2.
TEST(RegexReplace, Table)
{
    const ReplaceCase cases[] = {
        {"default pattern drops the quotes", "say \"hi\" and \"bye\"", "\"(.*?)\"", "$1", "say hi and bye", 2},
        {"numbered groups", "ann@host", "(\\w+)@(\\w+)", "$2 at $1", "host at ann", 1},
        {"braced and named groups", "2026-12", "(?<y>\\d{4})-(?<m>\\d\\d)", "${m}/${y}/${1}", "12/2026/2026", 1},
        {"whole match and a dollar", "a1b22", "\\d+", "[$&$0]$$", "a[11]$b[2222]$", 2},
        {"$12 with one group is $1 then 2", "a", "(a)", "$12", "a2", 1},
        {"unset group inserts nothing", "b", "(a)?b", "<$1>", "<>", 1},
        {"lone dollar stays", "a", "a", "5$", "5$", 1},
        {"no match leaves the text", "abc", "z", "y", "abc", 0},
        {"case sensitive by default", "Abc abc", "abc", "-", "Abc -", 1},
        {"inline case option", "Abc abc", "(?i)abc", "-", "- -", 2},
        {"empty matches advance one character", "abc", "x*", "-", "-a-b-c-", 4},
        {"empty matches never split a surrogate pair", u8("a😀"), "x*", "-", u8("-a-😀-"), 3},
        {"dot takes a whole non-BMP character", u8("😀b"), ".", "[$0]", u8("[😀][b]"), 2},
        {"empty match after a match at the same place", "abc", "b*", "-", "-a--c-", 4},
        {"dot stops at CR, LF and CR LF", "a\rb a\nb a\r\nb axb", "a.b", "-", "a\rb a\nb a\r\nb -", 1},
        {"a pattern can join lines", "a\r\nb\r\nc", "\\r\\n", " ", "a b c", 2},
        {"^ is the subject's start only", "a\r\nb", "^", "-", "-a\r\nb", 1},
        {"$ before a final line break and at the end", "a\r\nb\r\n", "$", "-", "a\r\nb-\r\n-", 2},
        {"(?m)^ after CR, LF and CR LF", "a\rb\nc\r\nd", "(?m)^", "-", "-a\r-b\n-c\r\n-d", 4},
        {"(?m)$ before CR, LF and CR LF, never inside CR LF", "a\rb\nc\r\nd", "(?m)$", "-",
         "a-\rb-\nc-\r\nd-", 4},
        {"a lone surrogate never matches and never stops", QString("a") + QChar(0xD800) + "b", "b", "c",
         QString("a") + QChar(0xD800) + "c", 1},
        {"(?s) lets the dot take line breaks", "a\r\nb", "(?s)a.*b", "x", "x", 1},
    };
    // ASSERT_TRUE ends the test at the first row the engine refuses and prints its error, before
    // that row's text and count are compared.
    for (const ReplaceCase &c : cases) {
        const RegexOutcome r = regexReplace(c.subject, c.pattern, c.replacement);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, c.expected) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
}

// One regexList call: every match on its own line ended by CR LF. finalEmptyLine decides whether
// the empty line after a final break, or the empty text itself, is searched as a line.
struct ListCase {
    const char *name;
    QString text, pattern;
    bool finalEmptyLine;
    QString expected;
};

// Lines are searched one at a time, split at CR, LF or CR LF, so "b\s*c" finds nothing across "ab"
// and "cd". With ^, "a\r\n" lists two empty entries when the line after the break counts and one
// when it does not.
TEST(RegexList, Table)
{
    const ListCase cases[] = {
        {"two quoted runs on a line", "x \"a\" y \"b\"\r\n\"c\"", "\"(.*?)\"", true, "\"a\"\r\n\"b\"\r\n\"c\"\r\n"},
        {"nothing matched empties the text", "abc\r\ndef", "z", true, ""},
        {"a match never spans lines", "ab\r\ncd", "b\\s*c", true, ""},
        {"^ at each line, every line-end style", "ab\rcd\nef\r\ngh", "^\\w", true, "a\r\nc\r\ne\r\ng\r\n"},
        {"$ at each line end", "ab\rcd\r\n", "\\w$", false, "b\r\nd\r\n"},
        {"the line after a final break", "a\r\n", "^", true, "\r\n\r\n"},
        {"no line after a final break", "a\r\n", "^", false, "\r\n"},
        {"empty text, engine's one empty line", "", "^$", true, "\r\n"},
        {"empty text, no lines", "", "^$", false, ""},
        {"non-BMP entries", u8("😀 x 😀"), u8("😀"), true, u8("😀\r\n😀\r\n")},
        {"empty matches listed once each", "ab", "x*", true, "\r\n\r\n\r\n"},
    };
    for (const ListCase &c : cases) {
        const RegexOutcome r = regexList(c.text, c.pattern, c.finalEmptyLine);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.text, c.expected) << c.name;
    }
}

// Each bad pattern fails both commands with a message naming the offset; a repeated group name is
// refused too.
TEST(RegexErrors, InvalidPatternGivesPcreMessage)
{
    for (const char *pattern : {"(ab", "a{2,1}", "[z-a]", "(?<n>a)(?<n>b)"}) {
        const RegexOutcome r = regexReplace("abc", pattern, "x");
        EXPECT_FALSE(r.ok) << pattern;
        EXPECT_TRUE(r.error.startsWith("Invalid regular expression at offset")) << r.error.toStdString();
        EXPECT_FALSE(regexList("abc", pattern).ok) << pattern;
    }
    // The PCRE2 description of the fault follows the offset.
    EXPECT_TRUE(regexReplace("abc", "(ab", "x").error.contains("missing closing parenthesis"));
}

// A reference to a group the pattern lacks fails the replacement, unlike a group that exists but
// took no part, which inserts nothing.
TEST(RegexErrors, ReplacementNamingAMissingGroup)
{
    for (const char *replacement : {"$2", "${3}", "${nope}"}) {
        const RegexOutcome r = regexReplace("ab", "(a)", replacement);
        EXPECT_FALSE(r.ok) << replacement;
        EXPECT_TRUE(r.error.contains("group")) << r.error.toStdString();
    }
}

// The subject ends in y, so each nested-quantifier pattern fails only after heavy backtracking and
// must end with an error mentioning the limit.
TEST(RegexErrors, CatastrophicPatternStoppedByTheLimit)
{
    const QString subject = QString(40, u'a') + u'b' + QString(40, u'x') + u'y';
    for (const char *pattern : {"(a+)+$", "(a|aa)+$", "(x+x+)+$"}) {
        const RegexOutcome r = regexReplace(subject, pattern, "x");
        EXPECT_FALSE(r.ok) << pattern;
        EXPECT_TRUE(r.error.contains("limit")) << pattern << ": " << r.error.toStdString();
        // The first line "ok" lists fine, yet reaching the limit on the next line fails the whole
        // listing.
        const RegexOutcome l = regexList(QStringLiteral("ok\r\n") + subject, pattern);
        EXPECT_FALSE(l.ok) << pattern;
    }
}

// Only codes up to 32 are trimmed, so a leading no-break space (0xA0) stays.
TEST(TrimControls, CodesUpTo32AtBothEnds)
{
    EXPECT_EQ(trimControl(" \t\"(.*?)\"\r\n"), "\"(.*?)\"");
    EXPECT_EQ(trimControl(" "), "");
    EXPECT_EQ(trimControl(QString(QChar(0xA0)) + "x"), QString(QChar(0xA0)) + "x");
}

} // namespace
