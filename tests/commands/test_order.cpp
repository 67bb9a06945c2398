// Ordering commands: sorts, reversals, shuffles, moving the caret line.
#include "commands/OrderCommands.h"

#include <QCollator>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for Qt strings.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

#include <algorithm>

namespace {

// Converts a UTF-8 literal, so accented and non-BMP test characters arrive as intended.
QString t(const char *s) { return QString::fromUtf8(s); }
// Splits the rewritten text of a result back into lines for per-line checks.
QStringList linesOf(const CommandResult &r) { return splitLines(r.text); }

// A fixed locale keeps collation results the same on any machine.
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// Any break style in the input comes back as CR LF lines, with a final break added even when the
// input had none.
TEST(OrderSort, RewriteAddsFinalLineBreak)
{
    // b, a without a final line break: a, b and a final CR LF.
    EXPECT_EQ(sortAlphabetical(t("b\na"), kEnUs).text, t("a\r\nb\r\n"));
    EXPECT_EQ(sortLineLength(t("bb\ra")).text, t("a\r\nbb\r\n"));
    EXPECT_EQ(sortNatural(t("b\r\na"), kEnUs).text, t("a\r\nb\r\n"));
    // An empty document stays empty (no "no lines" check on the sorts).
    for (const CommandResult &r : {sortAlphabetical({}, kEnUs), sortLineLength({}), sortNatural({}, kEnUs)}) {
        // The sorts report an empty document as changed, with no warning, unlike the reversals
        // below.
        EXPECT_TRUE(r.changed);
        EXPECT_TRUE(r.text.isEmpty());
        EXPECT_EQ(r.kind, MessageKind::None);
    }
}

// Sorting ignores case, and lines that differ only in case may come out in either order, so those
// pairs are compared as sets.
TEST(OrderSort, AlphabeticalIgnoresCaseEqualLinesInAnyOrder)
{
    const QStringList out = linesOf(sortAlphabetical(t("Banana\napple\nApple\ncherry\nBANANA"), kEnUs));
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(QSet<QString>({out[0], out[1]}), QSet<QString>({t("Apple"), t("apple")}));
    EXPECT_EQ(QSet<QString>({out[2], out[3]}), QSet<QString>({t("Banana"), t("BANANA")}));
    EXPECT_EQ(out[4], t("cherry"));
}

TEST(OrderSort, AlphabeticalFollowsTheGivenLocale)
{
    // ö sorts between o and z in German but after z in Swedish, so a sort that ignored the locale
    // would fail one of the two checks.
    const QString text = t("z\nö\no\n");
    EXPECT_EQ(sortAlphabetical(text, QLocale(QLocale::German, QLocale::Germany)).text, t("o\r\nö\r\nz\r\n"));
    EXPECT_EQ(sortAlphabetical(text, QLocale(QLocale::Swedish, QLocale::Sweden)).text, t("o\r\nz\r\nö\r\n"));
}

TEST(OrderSort, AlphabeticalManyLinesMatchesPairwiseCollator)
{
    // The key-based order must agree with the collator's own comparison.
    QStringList lines;
    // (i * 7) % 13 visits all 13 words, since 7 and 13 share no factor, and the i % 5 suffix adds
    // near-duplicates; 300 lines give many equal and case-only variants.
    const char *words[] = {"delta", "Alpha", "alpha", "écho", "Echo", "b-2", "b2", "", " x", "Zulu", "ärger", "10", "9"};
    for (int i = 0; i < 300; ++i)
        lines << QString::fromUtf8(words[(i * 7) % 13]) + QString::number(i % 5);
    const QStringList out = linesOf(sortAlphabetical(joinLines(lines), kEnUs));
    QCollator coll(kEnUs);
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    ASSERT_EQ(out.size(), lines.size());
    // Each neighbouring pair must be in non-descending collator order.
    for (qsizetype i = 1; i < out.size(); ++i)
        EXPECT_LE(coll.compare(out[i - 1], out[i]), 0) << out[i - 1].toStdString() << " / " << out[i].toStdString();
    // Sorting both lists by plain string order shows that the output is a permutation of the
    // input, with nothing lost or duplicated.
    QStringList a = out, b = lines;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
}

TEST(OrderSort, LongLinesWithLongCollationKeys)
{
    // Keys longer than the first guess of their size take the second path.
    QStringList lines;
    // Eight code units from several scripts, repeated 300 to 485 times, give lines of 2400 to 3880
    // units, each followed by a digit from 5 down to 0.
    const QString chunk = QString::fromUtf8("\u00e9\u00c5\u6f22\u5b57\u0f40\u0f71\u1100\u1161");
    for (int i = 0; i < 6; ++i)
        lines << chunk.repeated(300 + i * 37) + QString::number(5 - i);
    // A short line and an empty line are mixed in with the long ones.
    lines << QStringLiteral("a") << QString();
    const QStringList out = splitLines(sortAlphabetical(joinLines(lines), kEnUs).text);
    QCollator coll(kEnUs);
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    ASSERT_EQ(out.size(), lines.size());
    for (qsizetype i = 1; i < out.size(); ++i)
        EXPECT_LE(coll.compare(out[i - 1], out[i]), 0) << i;
}

TEST(OrderSort, LineLength)
{
    // Shorter lines come first. Ties of equal length are not in plain code-unit order, as the
    // checks below show.
    struct Case { const char *in, *out; } cases[] = {
        {"bb\na\nAA\nc", "a\r\nc\r\nAA\r\nbb\r\n"},
        {"_\nz\n", nullptr},                     // checked below: underscore after z
        {"abc\nab\n\nb", "\r\nb\r\nab\r\nabc\r\n"},
    };
    // Rows with no expected text are checked separately below.
    for (const Case &c : cases)
        if (c.out) {
            EXPECT_EQ(sortLineLength(t(c.in)).text, t(c.out)) << c.in;
        }
    // In a tie of length 1, underscore (code 95) ranks after both Z (90) and z (122), and the same
    // holds at a later position: xZ comes before x_.
    EXPECT_EQ(linesOf(sortLineLength(t("_\nZ\nz\n"))).last(), t("_"));
    EXPECT_EQ(linesOf(sortLineLength(t("x_\nxZ\n"))), QStringList({t("xZ"), t("x_")}));
}

TEST(OrderSort, Natural)
{
    // Digit runs compare by value, so a2 comes before a10 and the empty line comes first; file02x
    // falls between file2 and file10.
    EXPECT_EQ(sortNatural(t("a10\na2\n\n"), kEnUs).text, t("\r\na2\r\na10\r\n"));
    EXPECT_EQ(linesOf(sortNatural(t("file10\nfile2\nfile1\n\nfile02x"), kEnUs)),
              QStringList({t(""), t("file1"), t("file2"), t("file02x"), t("file10")}));
    // Case decides only between lines that are otherwise equal.
    const QStringList out = linesOf(sortNatural(t("b1\nB1\na2\nA10"), kEnUs));
    // Numbers decide before case, so a2 and A10 lead, while b1 and B1, equal apart from case, may
    // come in either order.
    EXPECT_EQ(out.mid(0, 2), QStringList({t("a2"), t("A10")}));
    EXPECT_EQ(QSet<QString>({out[2], out[3]}), QSet<QString>({t("b1"), t("B1")}));
}

TEST(OrderReverse, SequenceAndContents)
{
    // Sequence reversal turns the line order around; content reversal reverses the characters
    // within each line and leaves the empty line in place.
    EXPECT_EQ(reverseLineSequence(t("a\nb\r\nc")).text, t("c\r\nb\r\na\r\n"));
    EXPECT_EQ(reverseLineContents(t("abc\n\nxy")).text, t("cba\r\n\r\nyx\r\n"));
    // A character outside the BMP stays one character.
    EXPECT_EQ(reverseLineContents(t("a😀b")).text, t("b😀a\r\n"));
    // Lone surrogates are units of their own: a lone low one before a lone high
    // one comes out as a pair, so reversing twice does not give such a line back.
    const auto units = [](std::initializer_list<char16_t> u) {
        // Builds a string from raw UTF-16 units, since a UTF-8 literal cannot hold lone
        // surrogates.
        return QString(reinterpret_cast<const QChar *>(u.begin()), qsizetype(u.size()));
    };
    EXPECT_EQ(reverseLineContents(units({u'a', 0xDC00, 0xD800, u'b'})).text,
              units({u'b', 0xD800, 0xDC00, u'a', u'\r', u'\n'}));
    EXPECT_EQ(reverseLineContents(units({u'b', 0xD800, 0xDC00, u'a'})).text,
              units({u'a', 0xD800, 0xDC00, u'b', u'\r', u'\n'}));
    // An empty document is refused with a no-lines warning, unlike the sorts, which accept it.
    for (const CommandResult &r : {reverseLineSequence({}), reverseLineContents({})}) {
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.kind, MessageKind::Warning);
        EXPECT_EQ(r.message, t("The text contains no lines!"));
    }
    // A single empty line is a line.
    EXPECT_TRUE(reverseLineSequence(t("\n")).changed);
}

TEST(OrderRandom, LineOrderIsAPermutationAndSeedable)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    RandomEngine a(42), b(42), c(43);
    const CommandResult ra = randomizeLineOrder(joinLines(lines), a);
    EXPECT_EQ(ra.text, randomizeLineOrder(joinLines(lines), b).text);
    EXPECT_NE(ra.text, randomizeLineOrder(joinLines(lines), c).text);
    QStringList got = linesOf(ra);
    // The order must differ from the input, and after sorting both lists the lines must match one
    // for one.
    EXPECT_NE(got, lines);
    std::sort(got.begin(), got.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(got, lines);

    RandomEngine d(1);
    // A lone line comes back with CR LF appended; an empty document is left unchanged.
    EXPECT_EQ(randomizeLineOrder(t("only"), d).text, t("only\r\n"));
    EXPECT_FALSE(randomizeLineOrder(QString(), d).changed);
}

TEST(OrderRandom, LineContentsKeepCharactersOfEachLine)
{
    RandomEngine rng(7);
    const QString in = t("abcdefghij\n\nxy😀z\n");
    // Each line is shuffled on its own. Comparing sorted code points rather than UTF-16 units
    // shows every character was kept, since a split surrogate pair would not match.
    const QStringList out = linesOf(randomizeLineContents(in, rng));
    const QStringList src = splitLines(in);
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(out[1].isEmpty());
    for (int i : {0, 2}) {
        QList<uint> x = out[i].toUcs4(), y = src[i].toUcs4();
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        EXPECT_EQ(x, y) << i;  // also: the surrogate pair was not split
    }
    // With seed 7, the ten distinct letters of the first line must end up in a different order.
    EXPECT_NE(out[0], src[0]);
    EXPECT_TRUE(randomizeLineContents(QString(), rng).text.isEmpty());
}

TEST(OrderMove, UpAndDown)
{
    // caret and newCaret are 1-based line numbers; a null out means the call must report no
    // change.
    struct Case { bool up; const char *in; int caret; const char *out; int newCaret; } cases[] = {
        {true, "a\nb\nc", 2, "b\r\na\r\nc\r\n", 1},
        {true, "a\nb\nc", 3, "a\r\nc\r\nb\r\n", 2},
        {true, "a\nb\nc", 1, "a\r\nb\r\nc\r\n", 1},   // first line: rewritten unchanged
        {true, "a\nb\n", 3, nullptr, 3},                // caret past the last line: nothing
        {true, "", 1, nullptr, 1},
        {false, "a\nb\nc", 1, "b\r\na\r\nc\r\n", 2},
        {false, "a\nb\nc", 2, "a\r\nc\r\nb\r\n", 3},
        {false, "a\nb\nc", 3, nullptr, 3},              // last line: nothing
        {false, "a\nb\nc\n", 4, nullptr, 4},
    };
    // Up swaps the caret line with the line above and Down with the line below, and the caret
    // follows the moved line. On the first line, Up still rewrites the text unchanged; a caret
    // past the end, or Down on the last line, changes nothing and keeps the caret where it was.
    for (const Case &c : cases) {
        const MoveLineResult m = c.up ? moveLineUp(t(c.in), c.caret) : moveLineDown(t(c.in), c.caret);
        EXPECT_EQ(m.result.changed, c.out != nullptr) << c.in << c.caret;
        if (c.out) {
            EXPECT_EQ(m.result.text, t(c.out)) << c.in << c.caret;
        }
        EXPECT_EQ(m.caretLine, c.newCaret) << c.in << c.caret;
    }
}

} // namespace
