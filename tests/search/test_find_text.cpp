// The plain search, Replace All and the web-search address.
#include "search/FindText.h"

#include <gtest/gtest.h>

namespace {

// One findForward call: the index where what is first found at or after from, or -1 when it is not
// found.
struct FindCase {
    const char *name;
    QString text;
    qsizetype from;
    QString what;
    bool matchCase;
    qsizetype expected;
};

// In the non-BMP row, a is at 0, the emoji fills 1 and 2, b is at 3 and the second emoji starts at
// 4, so a search from 2, inside the first pair, answers 4.
TEST(FindForward, Table)
{
    const FindCase cases[] = {
        {"first of three", "ab ab ab", 0, "ab", true, 0},
        {"after a match", "ab ab ab", 2, "ab", true, 3},
        {"past the last", "ab ab ab", 7, "ab", true, -1},
        {"from beyond the end", "ab", 5, "ab", true, -1},
        {"no overlap: aa in aaaa from 2", "aaaa", 2, "aa", true, 2},
        {"case ignored", "xx abc", 0, "ABC", false, 3},
        {"case kept", "xx abc", 0, "ABC", true, -1},
        {"non-Latin case", QString::fromUtf8("ölçü ÖLÇÜ"), 1, QString::fromUtf8("öLçü"), false, 5},
        {"empty text never matches", "abc", 0, "", false, -1},
        {"non-BMP", QString::fromUtf8("a😀b😀"), 2, QString::fromUtf8("😀"), true, 4},
        {"across CR LF", "a\r\nb", 0, "\r\nb", true, 1},
    };
    // Streaming c.name labels a failing row, since all rows share one test.
    for (const FindCase &c : cases)
        EXPECT_EQ(findForward(c.text, c.from, c.what, c.matchCase), c.expected) << c.name;
}

// replaceAllFrom hands back only the changed span and where it ends, so each row states the whole
// text the caller would rebuild from it.
struct ReplaceCase {
    const char *name;
    QString text;
    qsizetype from;
    QString what, with;
    bool matchCase;
    QString result;   // whole new text
    qsizetype count;
};

TEST(ReplaceAllFrom, Table)
{
    const ReplaceCase cases[] = {
        {"replacement holding the find text", "aaa", 0, "a", "aa", true, "aaaaaa", 3},
        {"text above the start stays", "x.x.x", 2, "x", "y", true, "x.y.y", 2},
        {"nothing found", "abc", 0, "z", "y", true, "abc", 0},
        {"case ignored", "Ab aB ab", 0, "ab", "-", false, "- - -", 3},
        {"case kept", "Ab aB ab", 0, "ab", "-", true, "Ab aB -", 1},
        {"no overlapping candidates", "aaaa", 0, "aa", "b", true, "bb", 2},
        {"deleting", "a,b,c", 0, ",", "", true, "abc", 2},
    };
    for (const ReplaceCase &c : cases) {
        const ReplaceAllResult r = replaceAllFrom(c.text, c.from, c.what, c.with, c.matchCase);
        // Text before from and after lastEnd is pasted back unchanged; for "x.x.x" from 2 this
        // must give "x." plus the span plus the rest, which is "x.y.y" with count 2.
        const QString whole = c.text.left(c.from) + r.replaced + c.text.mid(r.lastEnd);
        EXPECT_EQ(whole, c.result) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
}

// The rows show the ends trimmed of spaces and breaks, an inner CR turned into a space while an LF
// stays as %0A, and blank text giving an empty QUrl.
TEST(WebSearchUrl, EncodesTheQueryAndOnlyHttps)
{
    const QString base = QString::fromLatin1(kWebSearchBase);
    struct {
        QString text;
        QString query;   // "" : no address
    } cases[] = {
        {"  hello world \r\n", "hello%20world"},
        {"a+b & c=d", "a%2Bb%20%26%20c%3Dd"},
        {"line1\rline2", "line1%20line2"},
        {"x\ny", "x%0Ay"},
        {QString::fromUtf8("çay 😀"), "%C3%A7ay%20%F0%9F%98%80"},
        {" \t\r\n ", ""},
        {"", ""},
        {"#frag?x", "%23frag%3Fx"},
    };
    for (const auto &c : cases) {
        const QUrl url = webSearchUrl(c.text);
        // An empty expected query marks the rows that must yield no address at all.
        if (c.query.isEmpty()) {
            EXPECT_TRUE(url.isEmpty()) << c.text.toStdString();
            continue;
        }
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(QString::fromLatin1(url.toEncoded()), base + c.query) << c.text.toStdString();
        // A '#' in the text is percent-encoded, so it never starts a fragment.
        EXPECT_TRUE(url.fragment().isEmpty());
    }
}

} // namespace
