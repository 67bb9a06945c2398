// Case conversion under both alphabets, plain-ASCII conversion, non-breaking spaces.
#include "commands/CaseCommands.h"

#include <gtest/gtest.h>

namespace {
// Converts the UTF-8 literals in the tables to QString.
QString u8(const char *s) { return QString::fromUtf8(s); }
const QLocale kEnUs(QStringLiteral("en_US"));
const QLocale kTrTr(QStringLiteral("tr_TR"));
} // namespace

TEST(Case, ConversionTable)
{
    // The rows show the rules. The English alphabet changes only ASCII letters, while the
    // non-English one follows the given locale. A character whose other case would be more than
    // one character, such as ß or the fi ligature, stays as it is. Capitalize lowers the rest of
    // each word. In English mode digits stay inside a word, while non-ASCII letters, apostrophes
    // and hyphens end it, so 3rd stays as it is and élan gives éLan. In locale mode é can start a
    // word and a digit ends one.
    struct C {
        const char *name;
        CaseKind kind;
        Alphabet alphabet;
        const QLocale *locale;
        const char *in;
        const char *out;
    } cases[] = {
        {"english upper leaves sharp s", CaseKind::Upper, Alphabet::English, &kEnUs, "straße", "STRAßE"},
        {"english lower only ascii", CaseKind::Lower, Alphabet::English, &kEnUs, "ÉCOLE Ä", "École Ä"},
        {"turkish lower of I", CaseKind::Lower, Alphabet::NonEnglish, &kTrTr, "I", "ı"},
        {"turkish upper of i", CaseKind::Upper, Alphabet::NonEnglish, &kTrTr, "i", "İ"},
        {"turkish lower of dotted I", CaseKind::Lower, Alphabet::NonEnglish, &kTrTr, "İ", "i"},
        {"english alphabet ignores turkish", CaseKind::Lower, Alphabet::English, &kTrTr, "I", "i"},
        {"english alphabet upper i", CaseKind::Upper, Alphabet::English, &kTrTr, "i", "I"},
        {"non-english in en-US", CaseKind::Upper, Alphabet::NonEnglish, &kEnUs, "i école", "I ÉCOLE"},
        {"one for one: sharp s stays", CaseKind::Upper, Alphabet::NonEnglish, &kEnUs, "ß", "ß"},
        {"one for one: ligature stays", CaseKind::Upper, Alphabet::NonEnglish, &kEnUs, "ﬁx", "ﬁX"},
        {"supplementary plane", CaseKind::Upper, Alphabet::NonEnglish, &kEnUs, "𐐨", "𐐀"},
        {"capitalize english 3rd", CaseKind::Capitalize, Alphabet::English, &kEnUs, "3rd street", "3rd Street"},
        {"capitalize locale 3rd", CaseKind::Capitalize, Alphabet::NonEnglish, &kEnUs, "3rd street", "3Rd Street"},
        {"capitalize english don't", CaseKind::Capitalize, Alphabet::English, &kEnUs, "don't", "Don'T"},
        {"capitalize locale don't", CaseKind::Capitalize, Alphabet::NonEnglish, &kEnUs, "don't", "Don'T"},
        {"capitalize english élan", CaseKind::Capitalize, Alphabet::English, &kEnUs, "élan", "éLan"},
        {"capitalize locale élan", CaseKind::Capitalize, Alphabet::NonEnglish, &kEnUs, "élan", "Élan"},
        {"capitalize english mixed", CaseKind::Capitalize, Alphabet::English, &kEnUs, "hELLO wORLD-x", "Hello World-X"},
        {"capitalize turkish", CaseKind::Capitalize, Alphabet::NonEnglish, &kTrTr, "istanbul IŞIK", "İstanbul Işık"},
        {"capitalize one char", CaseKind::Capitalize, Alphabet::English, &kEnUs, "a", "A"},
        {"capitalize one char locale", CaseKind::Capitalize, Alphabet::NonEnglish, &kTrTr, "i", "İ"},
        {"empty", CaseKind::Capitalize, Alphabet::NonEnglish, &kEnUs, "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertCase(u8(c.in), c.kind, c.alphabet, *c.locale), u8(c.out)) << c.name;
}

TEST(Case, LocaleMappingKeepsLength)
{
    // Every BMP character maps to exactly one UTF-16 unit in both directions.
    QString all;
    // Starting at 1 and stopping below 0xD800 leaves out NUL and every surrogate, so the string
    // holds 0xD7FF characters.
    for (char32_t c = 1; c < 0xD800; ++c)
        all += QChar(char16_t(c));
    // A mapping that expanded, as ß to SS would, makes the sizes differ. Both tr_TR upper and
    // en_US lower are checked.
    EXPECT_EQ(LocaleUpperCase(all, kTrTr).size(), all.size());
    EXPECT_EQ(LocaleLowerCase(all, kEnUs).size(), all.size());
    // A lone surrogate passes through.
    const QString lone(QChar(0xD801));
    EXPECT_EQ(LocaleUpperCase(lone, kEnUs), lone);
}

TEST(Case, ToPlainAscii)
{
    // ASCII passes through unchanged. Other characters get an ASCII replacement, which may be two
    // letters as for ß or an uppercase Latin letter for Greek, or a single '?' when the table has
    // none.
    struct C {
        const char *in;
        const char *out;
    } cases[] = {
        {"çğışöüÇĞİŞÖÜ", "cgisouCGISOU"},
        {"éèêëàâäñÅ", "eeeeaaanA"},
        {"straße µ", "strasse u"},
        {"αβγ ω", "ABG O"},
        {"\xE2\x84\xA6" "mega", "Omega"},  // ohm sign is in the table
        {"\xCE\xA9" "mega", "?mega"},      // Greek capital omega has no best fit
        {"a\r\nb\tc", "a\r\nb\tc"},    // ASCII untouched, line breaks included
        {"日本", "??"},
        {"😀x", "?x"},                  // a surrogate pair is one character
        {"e\xCC\x81", "e"},            // combining mark dropped
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToPlainAscii(u8(c.in)), u8(c.out)) << c.in;
}

TEST(Case, NonBreakingSpacesOnly)
{
    // Only the first of the three special space characters becomes a plain space; the other two
    // are kept.
    EXPECT_EQ(convertNonBreakingSpaces(u8("a\xC2\xA0" "b\xE2\x80\x87" "c\xE2\x80\xAF" "d")),
              u8("a b\xE2\x80\x87" "c\xE2\x80\xAF" "d"));
}
