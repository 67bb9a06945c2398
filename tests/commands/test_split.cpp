// Splitting, combining, clipping, trimming, numbering and inserting lines.
#include "commands/SplitCommands.h"

#include <gtest/gtest.h>
#include <limits>

#include <limits>

namespace {

// Joins literals with joinLines, so expected values use the same line-break form as the commands
// produce.
QString lines(std::initializer_list<const char *> ls)
{
    QStringList l;
    for (const char *s : ls)
        l << QString::fromUtf8(s);
    return joinLines(l);
}

// A named input and parameter with its expected text; the name labels failures inside the loop.
struct TextCase {
    const char *name;
    QString input;
    QString param;
    QString expected;
};

} // namespace

TEST(Split, InsertEmptyLines)
{
    // An empty line follows each line, the last included; an empty document is still reported as
    // changed, with empty text.
    EXPECT_EQ(insertEmptyLines("a\nb").text, lines({"a", "", "b", ""}));
    const CommandResult empty = insertEmptyLines("");
    EXPECT_TRUE(empty.changed);
    EXPECT_EQ(empty.text, "");
}

TEST(Split, SeparateByChar)
{
    // Text is split at each occurrence of the single character, and an empty piece between two
    // separators stays as an empty line; empty lines at the start and end of the result are
    // trimmed away.
    const TextCase cases[] = {
        {"comma keeps empty piece", "a,b,,c", ",", "a\r\nb\r\n\r\nc"},
        {"line breaks stay, result trimmed", "x;y\r\n", ";", "x\r\ny"},
        {"leading and trailing pieces trimmed", ";a;", ";", "a"},
        {"char absent", "abc", "z", "abc"},
    };
    for (const auto &c : cases) {
        const CommandResult r = separateByChar(c.input, c.param);
        EXPECT_TRUE(r.changed) << c.name;
        EXPECT_EQ(r.text, c.expected) << c.name;
    }
    // The separator must be exactly one character; empty or longer input is refused with a warning
    // titled WARNING, and nothing changes.
    EXPECT_EQ(separateByChar("a", "").message, kEmptyCharWarning);
    EXPECT_EQ(separateByChar("a", ",,").message, kTooLongCharWarning);
    EXPECT_FALSE(separateByChar("a", "").changed);
    EXPECT_EQ(separateByChar("a", ",,").kind, MessageKind::Warning);
    EXPECT_EQ(separateByChar("a", ",,").title, "WARNING");
}

TEST(Split, SeparateByString)
{
    // Matches are taken from the left without overlap. In aaaXa the first aa is consumed, leaving
    // aXa with no further match, so the result is an empty line followed by aXa.
    EXPECT_EQ(separateByString("a, b", ", ").text, lines({"a", "b"}));
    // Empty pieces kept, matches non-overlapping from the left, case-sensitive.
    EXPECT_EQ(separateByString("aaaXa", "aa").text, lines({"", "aXa"}));
    EXPECT_EQ(separateByString("AbAB", "ab").text, lines({"AbAB"}));
    // Two separators at the end leave two empty pieces, unlike separateByChar, which trims them.
    EXPECT_EQ(separateByString("x--", "-").text, lines({"x", "", ""}));
    EXPECT_EQ(separateByString("a", "").message, kEmptyStringWarning);
}

TEST(Split, SeparateLongLines)
{
    // answer is the limit as typed and is parsed to a number; with keep set, a break moves to just
    // after a space when one lies within the limit.
    struct C {
        const char *name;
        QString text, answer;
        bool keep;
        QString expected;
    } cases[] = {
        {"break words", "abcdefgh", "3", false, lines({"abc", "def", "gh"})},
        {"keep words keeps the space", "one two three", "5", true, lines({"one ", "two ", "three"})},
        {"keep words without space cuts", "abcdefg", "3", true, lines({"abc", "def", "g"})},
        {"exact length untouched", "abc\r\nabcd", "4", false, lines({"abc", "abcd"})},
        {"space at the limit", "ab cd", "3", true, lines({"ab ", "cd"})},
        {"space only at the start", " abcdef", "4", true, lines({" ", "abcd", "ef"})},
        {"plus sign and blanks", "abcd", " +2 ", false, lines({"ab", "cd"})},
        {"empty lines stay", "\r\nabc", "2", false, lines({"", "ab", "c"})},
    };
    // With keep set, one two three at limit 5 breaks after each space and keeps the space on the
    // earlier line. With no space in reach, as in abcdefg, the line is cut at the limit, and a
    // leading space alone becomes its own line.
    for (const auto &c : cases)
        EXPECT_EQ(separateLongLines(c.text, c.answer, c.keep).text, c.expected) << c.name;

    // Answers that are empty, not whole numbers, too large to parse, zero or negative are each
    // refused with their own warning, and nothing changes.
    const struct {
        const char *answer;
        const char *warning;
    } refusals[] = {
        {"", kEmptyInputWarning}, {"abc", kNotIntegerWarning}, {"3.5", kNotIntegerWarning},
        {"99999999999", kNotIntegerWarning}, {"0", kNotPositiveWarning}, {"-4", kNotPositiveWarning},
    };
    for (const auto &r : refusals) {
        const CommandResult res = separateLongLines("abcdef", r.answer, false);
        EXPECT_FALSE(res.changed) << r.answer;
        EXPECT_EQ(res.kind, MessageKind::Warning) << r.answer;
        EXPECT_EQ(res.message, r.warning) << r.answer;
    }
}

TEST(Split, CombineLinesTrimsAndKeepsEmptyLines)
{
    // Each line is trimmed of spaces and tabs before joining, and an empty line stays as an empty
    // item between separators. The final line break adds no trailing item, and no break follows
    // the joined line.
    const CommandResult r = combineLines("a\r\n\r\n  b \t\r\n", ", ");
    EXPECT_EQ(r.text, "a, , b");
    EXPECT_EQ(combineLines("x\ny", "\t").text, "x\ty");
    // An empty document has no lines to combine and gives a warning.
    const CommandResult none = combineLines("", ", ");
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.message, kNoLinesWarning);
}

TEST(Split, ClipLines)
{
    // On ab, abc and abcdefg with n = 3, First and Last remove three characters from the start or
    // end, emptying lines that are too short. AfterFirst and BeforeLast keep only the first or the
    // last three.
    struct C {
        ClipMode mode;
        qint64 n;
        QString expected;
    } cases[] = {
        {ClipMode::First, 3, lines({"", "", "defg"})},
        {ClipMode::Last, 3, lines({"", "", "abcd"})},
        {ClipMode::AfterFirst, 3, lines({"ab", "abc", "abc"})},
        {ClipMode::BeforeLast, 3, lines({"ab", "abc", "efg"})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clipLines("ab\nabc\nabcdefg", c.mode, c.n).text, c.expected) << int(c.mode);
    // An empty document is left unchanged with no message at all, unlike most commands here.
    EXPECT_FALSE(clipLines("", ClipMode::First, 1).changed);
    EXPECT_EQ(clipLines("", ClipMode::First, 1).kind, MessageKind::None);
}

TEST(Split, TrimLinesRemovesControlsAndSpaces)
{
    // Tabs, spaces and the control character are trimmed, but every mode keeps the character ahead
    // of x on the second line.
    const QString text = QString::fromUtf8(" \ta\x01 \r\n\xC2\xA0x ");
    EXPECT_EQ(trimLines(text, TrimMode::Both).text, lines({"a", "\xC2\xA0x"}));
    EXPECT_EQ(trimLines(text, TrimMode::Left).text, lines({"a\x01 ", "\xC2\xA0x "}));
    EXPECT_EQ(trimLines(text, TrimMode::Right).text, lines({" \ta", "\xC2\xA0x"}));
    EXPECT_FALSE(trimLines("", TrimMode::Both).changed);
}

TEST(Split, NumbersToExistingLines)
{
    // Numbers start at 1 with a period and a space, and empty lines are numbered too.
    EXPECT_EQ(numbersToExistingLines("a\r\n\r\nb").text, lines({"1. a", "2. ", "3. b"}));
    EXPECT_EQ(numbersToExistingLines("").message, kNoLinesWarning);
}

TEST(Split, NumbersToNewLines)
{
    // s, e and i are start, end and step. The numbers go on new lines after the existing text and
    // count down when the start is above the end; a step past the end stops after one number.
    struct C {
        qint64 s, e, i;
        QString expected;
    } cases[] = {
        {5, 1, 2, lines({"x", "5", "3", "1"})},
        {1, 1, 1, lines({"x", "1"})},
        {1, 10, 4, lines({"x", "1", "5", "9"})},
        {-1, 1, 1, lines({"x", "-1", "0", "1"})},
        {2147483646, 2147483647, 2147483647, lines({"x", "2147483646"})},
        {-2147483648LL, -2147483648LL, 1, lines({"x", "-2147483648"})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbersToNewLines("x", c.s, c.e, c.i).text, c.expected) << c.s << " " << c.e;
    // An empty document gets only the numbers. A zero step is refused, and so is the full 32-bit
    // range, which holds more than 10000000 numbers.
    EXPECT_EQ(numbersToNewLines("", 1, 2, 1).text, lines({"1", "2"}));
    EXPECT_FALSE(numbersToNewLines("x", 1, 5, 0).changed);
    EXPECT_FALSE(numbersToNewLines("x", -2147483648LL, 2147483647, 1).changed);  // too many
}

TEST(Split, NumbersToNewLinesAtTheEndsOf64Bits)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    // Steps near the 64-bit limits must not wrap. From kMax down by kMax gives kMax, 0 and -kMax,
    // then stops because the next value would pass kMin; from kMin up by kMax gives kMin, -1 and
    // kMax - 1.
    struct C {
        qint64 s, e, i;
        QString expected;   // empty: refused as too many
    } cases[] = {
        {51, kMin, 1, {}},
        {kMin, kMax, 1, {}},
        {kMax, kMin, kMax, lines({"x", "9223372036854775807", "0", "-9223372036854775807"})},
        {kMin, kMax, kMax, lines({"x", "-9223372036854775808", "-1", "9223372036854775806"})},
        {kMax - 1, kMax, 5, lines({"x", "9223372036854775806"})},
        {kMin + 1, kMin, 5, lines({"x", "-9223372036854775807"})},
    };
    for (const auto &c : cases) {
        const CommandResult r = numbersToNewLines("x", c.s, c.e, c.i);
        EXPECT_EQ(r.changed, !c.expected.isEmpty()) << c.s << " " << c.e;
        if (r.changed)
            EXPECT_EQ(r.text, c.expected) << c.s << " " << c.e;
    }
}

TEST(Split, AddThousandSeparator)
{
    // A separator goes in every three characters, counted from the right over the whole line after
    // any leading minus, and digits are not checked: 1234.5 becomes 123,4.5 and abcd becomes
    // a,bcd.
    const QString in = lines({"1234567", "-1234", "123", "-123", "-", "1234.5", "", "abcd", "-1234567"});
    EXPECT_EQ(addThousandSeparator(in, ",").text,
              lines({"1,234,567", "-1,234", "123", "-123", "-", "123,4.5", "", "a,bcd", "-1,234,567"}));
    // A non-ASCII separator is inserted whole between the groups.
    EXPECT_EQ(addThousandSeparator("1000000", QString::fromUtf8("\xE2\x80\xAF")).text,
              lines({"1\xE2\x80\xAF" "000\xE2\x80\xAF" "000"}));
}

TEST(Split, ClipboardAtBeginningOrEnd)
{
    // With true, each clipboard line goes before the document line at the same index, and with
    // false after it. Document lines past the clipboard's end are left alone, and surplus
    // clipboard lines are dropped.
    const QString doc = lines({"a", "b", "c", "d", "e"});
    EXPECT_EQ(clipboardToLines(doc, "1\n2\n3", true).text, lines({"1a", "2b", "3c", "d", "e"}));
    EXPECT_EQ(clipboardToLines("a\nb", "1\n2\n3", false).text, lines({"a1", "b2"}));
    EXPECT_FALSE(clipboardToLines("", "1", true).changed);
}

TEST(Split, InsertTextAtLines)
{
    // The first text goes at the start and the second at the end of every line, empty lines
    // included; either text may be empty.
    EXPECT_EQ(insertTextAtLines("a\r\n\r\nb", "<", ">").text, lines({"<a>", "<>", "<b>"}));
    EXPECT_EQ(insertTextAtLines("a", "", "!").text, lines({"a!"}));
    EXPECT_EQ(insertTextAtLines("", "<", ">").message, kNoLinesWarning);
}

TEST(Split, InsertSameTextMultipleTimes)
{
    // As these cases show, the text is inserted count times at the position given by the second
    // argument, replacing as many characters as the third, and a line break follows the block: ab
    // at 1 with x three times gives axxx, CR LF, b.
    EXPECT_EQ(insertSameTextMultiple("ab", 1, 0, "x", 3).text, "axxx\r\nb");
    // A count of 0 still removes the replaced characters, here bc, and adds the break; a negative
    // count acts like 0.
    EXPECT_EQ(insertSameTextMultiple("abcd", 1, 2, "-", 0).text, "a\r\nd");
    EXPECT_EQ(insertSameTextMultiple("", 0, 0, "t\r\n", -5).text, "\r\n");
    // A position past the end goes to the end of the text.
    EXPECT_EQ(insertSameTextMultiple("ab", 99, 5, "z", 1).text, "abz\r\n");
    // 2^40 copies of ten characters are refused rather than built.
    EXPECT_FALSE(insertSameTextMultiple("", 0, 0, "0123456789", 1LL << 40).changed);
    // An empty text with the largest count inserts just the line break, at once.
    EXPECT_EQ(insertSameTextMultiple("ab", 1, 0, "", std::numeric_limits<qint64>::max()).text, "a\r\nb");
}

// A count whose block would not fit in kMaxGeneratedChars (or, for numbers, in
// kMaxGeneratedNumbers lines) is refused with the limit before anything is built.
TEST(Split, CountsAreRefusedBeforeTheBlockIsBuilt)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // 64000000 copies of ten characters make 640000000, over the 134217728 limit. For 1 to
    // 20000000, the 10000000-number cap is the lower limit, while for 20-character numbers
    // 134217728 / 22 gives 6100805.
    const struct {
        CommandResult result;
        QString message;
    } cases[] = {
        {insertSameTextMultiple("", 0, 0, "0123456789", 64000000),
         "The text to insert is too long. At most 134217728 characters can be inserted."},
        {insertSameTextMultiple("ab", 1, 0, "x", kMaxGeneratedChars + 1),
         "The text to insert is too long. At most 134217728 characters can be inserted."},
        {numbersToNewLines("x", 1, 20000000, 1), "Too many numbers. At most 10000000 numbers can be added."},
        // Twenty-character numbers: fewer fit.
        {numbersToNewLines("x", kMin, kMin + 7000000, 1), "Too many numbers. At most 6100805 numbers can be added."},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.result.changed) << c.message.toStdString();
        EXPECT_EQ(c.result.kind, MessageKind::Warning);
        EXPECT_EQ(c.result.message, c.message);
    }
    // The expected values equal the character limit divided by the widest number in range plus two
    // for CR LF: -9223372036854775808 has 20 characters, making 22, and for -5 to 1234 the widest,
    // 1234, has 4, making 6.
    EXPECT_EQ(numbersThatFit(kMin, 0), kMaxGeneratedChars / 22);
    EXPECT_EQ(numbersThatFit(-5, 1234), kMaxGeneratedChars / 6);
}
