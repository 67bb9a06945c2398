/*
 * Checks TextCrc32 and Utf8TextCrc32 against CRC-32 reference values over UTF-16LE code units, and
 * checks the line hashes built on them. ComputeLineHash takes an ignoreCase flag, an
 * ignoreWhiteSpace flag and an optional locale. The tests pin down which characters the
 * white-space fold removes, that case folding follows the locale's upper-casing, and that a line
 * left empty by folding hashes to 0, like an empty string. ComputeLineHashes is checked to apply
 * the same fold to each line of a list and keep the order.
 */
#include "textdiff/HashUnit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Expected values come from an independent CRC-32 (zlib) over UTF-16LE bytes.
TEST(TextCrc32, MatchesStandardCrcOverUtf16LittleEndian)
{
    // An empty string hashes to 0, which is the CRC-32 of zero bytes.
    const struct {
        QString text;
        quint32 crc;
    } cases[] = {
        {QString(), 0u},
        {QStringLiteral("a"), 0x3d3f4819u},
        {QStringLiteral("Hello, World!"), 0xf86dbeb8u},
        {QStringLiteral("123456789"), 0xa290e877u},
        {QString::fromUtf8("Çağrı İş"), 0x6cdc8063u},
        {QString::fromUtf8("😀x"), 0xd0526a8cu},   // surrogate pair as two code units
        {QStringLiteral("abcdefghij").repeated(100) + QChar(0xE9), 0x084d7995u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextCrc32(c.text), c.crc) << c.text.toStdString();
}

TEST(TextCrc32, LengthLimitsTheCodeUnitsHashed)
{
    const QString s = QStringLiteral("123456789 and more");
    // Only the first 9 code units are hashed, so the result matches the whole string "123456789"
    // in the table above.
    EXPECT_EQ(TextCrc32(s.constData(), 9), 0xa290e877u);
    EXPECT_EQ(TextCrc32(s.constData(), 0), 0u);
    // Both a zero length and a null pointer give the empty-input value 0.
    EXPECT_EQ(TextCrc32(nullptr, 5), 0u);
}

TEST(ComputeLineHash, PlainHashIsTheCrc)
{
    EXPECT_EQ(ComputeLineHash(QStringLiteral("The quick brown fox"), false, false), 0xc9df074au);
    // With ignoreCase set, the line is hashed as its upper-cased form, so the value differs from
    // the plain CRC. With white space ignored as well, the spaces drop out and it changes again.
    EXPECT_EQ(ComputeLineHash(QStringLiteral("The quick brown fox"), true, false,
                              QLocale(QLocale::English)),
              0x57d01c4eu);
    EXPECT_EQ(ComputeLineHash(QStringLiteral("The quick brown fox"), true, true,
                              QLocale(QLocale::English)),
              0xe9be98c2u);
}

TEST(ComputeLineHash, FoldsOnlyWhatIsAsked)
{
    const QLocale en(QLocale::English);
    // Each pair of lines is hashed with the same flags and English locale; equal tells whether the
    // two hashes must match.
    const struct {
        const char16_t *a;
        const char16_t *b;
        bool ignoreCase, ignoreWhiteSpace;
        bool equal;
    } cases[] = {
        {u"Hello World", u"hello world", false, false, false},
        {u"Hello World", u"hello world", true, false, true},
        {u"Hello World", u"hello world", false, true, false},
        {u"Hello World", u"HelloWorld", false, false, false},
        {u"Hello World", u"HelloWorld", false, true, true},
        {u"Hello World", u"HelloWorld", true, false, false},
        {u"Hello World", u"  hello\tWORLD ", true, true, true},
        // every kind of white space the fold removes
        {u"a\tb\nc\vd\fe\rf g\u0085h\u00A0i", u"abcdefghi", false, true, true},
        {u"a\u2003b\u3000c\u2028d\u2029e\u1680f", u"abcdef", false, true, true},
        // zero-width space is a format character, not a separator
        {u"a\u200Bb", u"ab", false, true, false},
        // case folding is linguistic, not ASCII only
        {u"straße ÄÖÜ", u"STRASSE äöü", true, false, true},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        // Only the equality of the two hashes is tested, not their values.
        EXPECT_EQ(ComputeLineHash(a, c.ignoreCase, c.ignoreWhiteSpace, en)
                      == ComputeLineHash(b, c.ignoreCase, c.ignoreWhiteSpace, en),
                  c.equal)
            << a.toStdString() << " | " << b.toStdString();
    }
}

TEST(ComputeLineHash, BlankLineHashesLikeEmptyLineOnlyWhenWhiteSpaceIgnored)
{
    // The blanks include a no-break space, which the white-space fold removes like space and tab.
    const QString blanks = QString::fromUtf16(u" \t \u00A0 ");
    // With white space ignored nothing is left, so the hash is 0 whatever the case flag and the
    // default locale.
    EXPECT_EQ(ComputeLineHash(blanks, false, true), 0u);
    EXPECT_EQ(ComputeLineHash(blanks, true, true), 0u);
    EXPECT_EQ(ComputeLineHash(QString(), false, false), 0u);
    // Without the white-space fold the blanks are real content and must not collide with the empty
    // line.
    EXPECT_NE(ComputeLineHash(blanks, false, false), 0u);
    EXPECT_NE(ComputeLineHash(blanks, true, false), 0u);
}

TEST(ComputeLineHash, CaseFollowsTheGivenLocale)
{
    // Turkish upper-cases i to dotted capital I.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QString lower = QStringLiteral("istanbul");
    const QString dotted = QString::fromUtf16(u"\u0130STANBUL");
    // Under Turkish rules "istanbul" upper-cases to "İSTANBUL", so it matches the dotted form;
    // under English it becomes "ISTANBUL", which matches the plain capitals instead.
    EXPECT_EQ(ComputeLineHash(lower, true, false, tr), ComputeLineHash(dotted, true, false, tr));
    EXPECT_NE(ComputeLineHash(lower, true, false, en), ComputeLineHash(dotted, true, false, en));
    EXPECT_EQ(ComputeLineHash(lower, true, false, en),
              ComputeLineHash(QStringLiteral("ISTANBUL"), true, false, en));
}

TEST(ComputeLineHash, CaseFoldEqualsTheLocalesUpperCaseForEveryAsciiLine)
{
    // Every printable ASCII character and control, in lines of any length.
    QString all;
    // Code units 1 to 0x7F cover every ASCII control and printable character except NUL.
    for (char16_t c = 1; c < 0x80; ++c)
        all += QChar(c);
    const QString lines[] = {QString(), all, all.repeated(5), QStringLiteral("mixed i and I"),
                             QStringLiteral("ascii then é")};
    // Turkish and Azerbaijani upper-case i to dotted İ, so the expected value has to come from the
    // same locale's toUpper.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Lithuanian, QLocale::Lithuania),
                                  QLocale(QLocale::Turkish, QLocale::Turkey),
                                  QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan)}) {
        // White space is kept here, so tabs and other controls stay in the hashed text.
        for (const QString &line : lines)
            EXPECT_EQ(ComputeLineHash(line, true, false, locale), TextCrc32(locale.toUpper(line)))
                << locale.name().toStdString() << " " << line.toStdString();
    }
}

TEST(ComputeLineHashes, OneHashPerLineInOrder)
{
    const QStringList lines{QStringLiteral("a"), QString(), QStringLiteral("A ")};
    // Both folds are on: "a" becomes "A", the empty line gives 0, and "A " loses its space and so
    // equals the first hash.
    const auto h = ComputeLineHashes(lines, true, true, QLocale(QLocale::English));
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0], TextCrc32(QStringLiteral("A")));
    EXPECT_EQ(h[1], 0u);
    EXPECT_EQ(h[2], h[0]);
}

} // namespace

// Hashing the raw UTF-8 bytes must give the same value as hashing the decoded UTF-16 text. The
// inputs include one- to four-byte sequences, an emoji that decodes to a surrogate pair, and
// non-ASCII text at the end.
TEST(Utf8TextCrc32, EqualsTheCrcOfTheDecodedText)
{
    for (const char *s : {"", "a", "abc", "abcd", "abcdefghi", "Grüße", "xx€yyyy", "日本語のテキスト", "😀",
                          "abc😀defgh", "\t mixed ASCII and é at the end é"}) {
        const QString text = QString::fromUtf8(s);
        EXPECT_EQ(Utf8TextCrc32(s, qsizetype(std::strlen(s))), TextCrc32(text)) << s;
    }
}
