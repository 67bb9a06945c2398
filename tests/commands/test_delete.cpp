// Deleting lines and characters.
#include "commands/DeleteCommands.h"
#include "commands/LineHashSet.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for Qt strings.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Converts the UTF-8 literals in the rows to QString.
QString t(const char *s) { return QString::fromUtf8(s); }
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// One row for a command that reports how many lines it deleted.
struct CountCase {
    const char *in;
    const char *out;      // nullptr: the text is left alone
    const char *message;
};

// changed must be true exactly when the row gives an output, and the text is compared only then.
// The message kind is always Information.
void expectCount(const CommandResult &r, const CountCase &c)
{
    EXPECT_EQ(r.changed, c.out != nullptr) << c.in;
    if (c.out) {
        EXPECT_EQ(r.text, t(c.out)) << c.in;
    }
    EXPECT_EQ(r.kind, MessageKind::Information) << c.in;
    EXPECT_EQ(r.message, t(c.message)) << c.in;
}

TEST(Delete, EmptyAndTrulyEmptyLines)
{
    // Lines holding only whitespace or control characters count as empty, and LF becomes CRLF.
    // Text with no empty lines is still rewritten with a count of 0; only empty input stays
    // unchanged.
    const CountCase empty[] = {
        {"a\n\t\n  \n\nb", "a\r\nb\r\n", "Number of deleted lines: 3"},
        {"a\x01\n\x1f", "a\x01\r\n", "Number of deleted lines: 1"},
        {"a\nb", "a\r\nb\r\n", "Number of deleted lines: 0"},   // rewritten, count shown
        {"", nullptr, "Number of deleted lines: 0"},
    };
    for (const auto &c : empty)
        expectCount(deleteEmptyLines(t(c.in)), c);
    // Only zero-length lines are removed here; lines of tabs or spaces stay.
    const CountCase truly[] = {
        {"a\n\t\n  \n\nb", "a\r\n\t\r\n  \r\nb\r\n", "Number of deleted lines: 1"},
        {"\n\n", "", "Number of deleted lines: 2"},
        {"", nullptr, "Number of deleted lines: 0"},
    };
    for (const auto &c : truly)
        expectCount(deleteTrulyEmptyLines(t(c.in)), c);
}

TEST(Delete, DuplicateLinesBothVariants)
{
    // Exact matching is case-sensitive and keeps each first occurrence where it stood. A repeated
    // empty line is removed too.
    const CountCase exact[] = {
        {"Apple\napple\nApple", "Apple\r\napple\r\n", "Number of deleted lines: 1"},
        {"b\na\nb\n\na\n\nc", "b\r\na\r\n\r\nc\r\n", "Number of deleted lines: 3"},
        {"one", nullptr, "Number of deleted lines: 0"},
        {"", nullptr, "Number of deleted lines: 0"},
    };
    for (const auto &c : exact)
        expectCount(deleteDuplicateLines(t(c.in)), c);
    // This variant compares without regard to case, sorts with the given locale and keeps the
    // spelling seen first, so B is kept and b is dropped.
    const CountCase quick[] = {
        {"Apple\napple\nApple", "Apple\r\n", "Number of deleted lines: 2"},
        {"apple\nApple\nAPPLE", "apple\r\n", "Number of deleted lines: 2"},   // first occurrence kept
        {"a\n\na", "a\r\n", "Number of deleted lines: 1"},                    // empty line removal not counted
        {"c\nB\na\nb\n\n\n", "a\r\nB\r\nc\r\n", "Number of deleted lines: 2"},
        {"x", nullptr, "Number of deleted lines: 0"},
    };
    for (const auto &c : quick)
        expectCount(deleteDuplicateLinesQuickSort(t(c.in), kEnUs), c);
}

TEST(Delete, DuplicatesAtScaleKeepFirstOccurrenceInPlace)
{
    QStringList lines, expected;
    // 7919 shares no factor with 5000, so the first 5000 values are all distinct and the next
    // 15000 repeat them, which leaves 15000 duplicates.
    for (int i = 0; i < 20000; ++i)
        lines << QString::number((i * 7919) % 5000);
    // QSet only tracks which lines were seen; expected keeps the first occurrences in input order.
    QSet<QString> seen;
    for (const QString &l : lines)
        if (!seen.contains(l)) {
            seen.insert(l);
            expected << l;
        }
    const CommandResult r = deleteDuplicateLines(joinLines(lines));
    EXPECT_EQ(splitLines(r.text), expected);
    EXPECT_EQ(r.message, QStringLiteral("Number of deleted lines: %1").arg(lines.size() - expected.size()));
}

TEST(Delete, LineHashSetGrowsAndKeepsEveryLine)
{
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString::number(i % 1500) + QStringLiteral("x");
    // The two empty strings add one more distinct value: 1500 numbers plus the empty line make
    // 1501.
    lines << QString() << QString();
    LineHashSet set;   // starts small: rehashes many times
    int added = 0;
    // insert returns whether the line was new, so the sum counts the distinct lines.
    for (const QString &l : lines)
        added += set.insert(l);
    EXPECT_EQ(added, 1501);
    EXPECT_EQ(set.size(), 1501);
    for (const QString &l : lines)
        EXPECT_TRUE(set.contains(l));
    // i % 1500 never reaches 1500, and "x" alone differs from the empty string.
    EXPECT_FALSE(set.contains(QStringLiteral("1500x")));
    EXPECT_FALSE(set.contains(QStringLiteral("x")));
}

TEST(Delete, Spaces)
{
    // deleteAllSpaces removes only the space character and keeps tabs. deleteExtraSpaces trims
    // whitespace, tabs included, from line ends and collapses each run of spaces to one, but
    // leaves a tab that sits inside a line.
    const struct { const char *in, *all, *extra; } cases[] = {
        {"a b\tc\xc2\xa0" "d", "ab\tc\xc2\xa0" "d\r\n", "a b\tc\xc2\xa0" "d\r\n"},
        {"  a   b \t\n   \n x  y", "ab\t\r\n\r\nxy\r\n", "a b\r\n\r\nx y\r\n"},
        {"a \t  b", "a\tb\r\n", "a \t b\r\n"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(deleteAllSpaces(t(c.in)).text, t(c.all)) << c.in;
        EXPECT_EQ(deleteExtraSpaces(t(c.in)).text, t(c.extra)) << c.in;
    }
}

TEST(Delete, CharacterClassesKeepFinalLineBreakAsIs)
{
    // é is not counted as alphabetic and _ is not alphanumeric. Spaces and line breaks are never
    // deleted, tabs go with the non-alphabetic and non-alphanumeric classes, and no CRLF is
    // appended.
    const QString in = t("Ab1 -é\tz9\r\nx_Y");
    const struct { CharClassDeletion what; const char *out; } cases[] = {
        {CharClassDeletion::Numbers, "Ab -é\tz\r\nx_Y"},
        {CharClassDeletion::Alphabetic, "1 -é\t9\r\n_"},
        {CharClassDeletion::NonAlphabetic, "Ab z\r\nxY"},
        {CharClassDeletion::Alphanumeric, " -é\t\r\n_"},
        {CharClassDeletion::NonAlphanumeric, "Ab1 z9\r\nxY"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(deleteCharClass(in, c.what).text, t(c.out)) << int(c.what);
        // Appending LF must add exactly that LF to the result, so the final line break is kept as
        // it was given.
        EXPECT_EQ(deleteCharClass(in + t("\n"), c.what).text, t(c.out) + t("\n")) << int(c.what);
    }
    EXPECT_EQ(deleteCharClass(t("a\tb\nc"), CharClassDeletion::NonAlphabetic).text, t("ab\nc"));
    // Empty input gives empty output.
    EXPECT_TRUE(deleteCharClass(QString(), CharClassDeletion::Numbers).text.isEmpty());
}

TEST(Delete, BeginningOrEndingString)
{
    // One occurrence is removed per line, so --c becomes -c, and matching is case-sensitive. When
    // nothing matches, the text is still rewritten but a warning appears under the title WARNING.
    const struct { const char *in, *s; StringPosition pos; const char *out; MessageKind kind; const char *msg; } cases[] = {
        {"-a\nb-\n-\n\n--c", "-", StringPosition::Starting, "a\r\nb-\r\n\r\n\r\n-c\r\n", MessageKind::Information, "Number of affected lines: 3"},
        {"-a\nb-\n-\n\n--c", "-", StringPosition::Ending, "-a\r\nb\r\n\r\n\r\n--c\r\n", MessageKind::Information, "Number of affected lines: 2"},
        {"Abc\nabc", "a", StringPosition::Starting, "Abc\r\nbc\r\n", MessageKind::Information, "Number of affected lines: 1"},
        {"x\ny", "z", StringPosition::Starting, "x\r\ny\r\n", MessageKind::Warning, "No lines were affected!"},
        // An empty string counts every non-empty line and changes nothing.
        {"x\n\ny", "", StringPosition::Ending, "x\r\n\r\ny\r\n", MessageKind::Information, "Number of affected lines: 2"},
    };
    for (const auto &c : cases) {
        const CommandResult r = deleteBeginningOrEndingString(t(c.in), t(c.s), c.pos);
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(r.text, t(c.out)) << c.in << c.s;
        EXPECT_EQ(r.kind, c.kind) << c.in << c.s;
        EXPECT_EQ(r.message, t(c.msg)) << c.in << c.s;
        if (c.kind == MessageKind::Warning) {
            EXPECT_EQ(r.title, t("WARNING"));
        }
    }
    // With no text, nothing changes and a warning replaces the count.
    const CommandResult none = deleteBeginningOrEndingString(QString(), t("-"), StringPosition::Starting);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.message, t("The text contains no lines!"));
    EXPECT_EQ(none.title, t("WARNING"));
    EXPECT_EQ(deleteStringExplanation(t("-"), StringPosition::Ending),
              t("\"-\" will be deleted if line is ending with \"-\""));
}

TEST(Delete, AfterAndBefore)
{
    // After keeps the text up to the first marker and Before keeps the text from it on. The flag
    // also removes the marker itself, lines without the marker pass unchanged, and matching is
    // case-sensitive.
    const struct { const char *in, *marker; DeleteMode mode; bool also; const char *out; } cases[] = {
        {"key=value", "=", DeleteMode::After, false, "key=\r\n"},
        {"key=value", "=", DeleteMode::After, true, "key\r\n"},
        {"key=value", "=", DeleteMode::Before, false, "=value\r\n"},
        {"key=value", "=", DeleteMode::Before, true, "value\r\n"},
        {"a::b::c\nnone\n::", "::", DeleteMode::After, false, "a::\r\nnone\r\n::\r\n"},
        {"a::b::c\nnone\n::", "::", DeleteMode::Before, true, "b::c\r\nnone\r\n\r\n"},
        {"Key=1", "k", DeleteMode::After, true, "Key=1\r\n"},   // case-sensitive
    };
    for (const auto &c : cases) {
        const CommandResult r = deleteAfterOrBefore(t(c.in), t(c.marker), c.mode, c.also);
        EXPECT_EQ(r.text, t(c.out)) << c.in << int(c.mode) << c.also;
    }
    // An empty marker changes nothing and asks for a beep.
    const CommandResult r = deleteAfterOrBefore(t("a=b"), QString(), DeleteMode::After, false);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.beep);
}

TEST(Delete, EvenAndOddLinesUseTheEditorsLines)
{
    // "a\nb\nc\n" is the editor lines a, b, c and an empty last line.
    const struct { const char *in; const char *copyEven, *copyOdd, *delEven, *delOdd; } cases[] = {
        {"a\nb\nc\n", "b\r\n\r\n", "a\r\nc\r\n", "a\r\nc", "b\r\n"},
        {"a\r\nb\r\nc", "b\r\n", "a\r\nc\r\n", "a\r\nc", "b"},
        {"a\nb\n", "b\r\n", "a\r\n\r\n", "a\r\n", "b"},
        {"", "", "\r\n", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(copyLinesByParity(t(c.in), LineParity::Even).output, t(c.copyEven)) << c.in;
        EXPECT_EQ(copyLinesByParity(t(c.in), LineParity::Odd).output, t(c.copyOdd)) << c.in;
        EXPECT_FALSE(copyLinesByParity(t(c.in), LineParity::Odd).changed);
        EXPECT_EQ(deleteLinesByParity(t(c.in), LineParity::Even).text, t(c.delEven)) << c.in;
        EXPECT_EQ(deleteLinesByParity(t(c.in), LineParity::Odd).text, t(c.delOdd)) << c.in;
    }
}

} // namespace
