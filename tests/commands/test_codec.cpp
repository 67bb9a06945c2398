// Base64, HTML and URL codecs, ordinal values, number words, byte sizes.
#include "commands/CodecCommands.h"
#include "commands/NumberWords.h"

#include <gtest/gtest.h>

namespace {
// Converts UTF-8 literals to QString so rows can hold é and emoji directly.
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

TEST(Codec, Base64EncodeSplitsAt76AndRoundTrips)
{
    QString text;
    // This builds 100 letters cycling from a to z. Those 100 bytes make 34 groups of four, 136
    // characters in all, which split into lines of 76 and 60.
    for (int i = 0; i < 100; ++i)
        text += QChar(u'a' + i % 26);
    const CommandResult enc = base64Encode(text);
    ASSERT_TRUE(enc.changed);
    const QStringList parts = enc.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].size(), 76);
    EXPECT_EQ(parts[1].size(), 60);
    // 100 bytes are 33 groups of three plus one byte, so the final group ends with padding.
    EXPECT_TRUE(parts[1].endsWith(u'='));
    EXPECT_FALSE(enc.text.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(base64Decode(enc.text).text, text);

    // 57 bytes fill exactly one line: no line break at all.
    EXPECT_EQ(base64Encode(QString(57, u'x')).text.size(), 76);
    // é is two UTF-8 bytes, which shows that the encoder works on UTF-8 bytes and not on UTF-16
    // units.
    EXPECT_EQ(base64Encode(u8("é")).text, "w6k=");
    EXPECT_EQ(base64Encode("").text, "");
}

TEST(Codec, Base64DecodeSkipsForeignCharacters)
{
    struct C {
        const char *in;
        const char *out;
    } cases[] = {
        {"SGVs\r\nbG8=", "Hello"},
        {" S G V s b G 8 ", "Hello"},
        {"QQ", "A"},          // two characters give one byte
        {"QUI", "AB"},        // three give two
        {"QUJDR", "ABC"},     // a lone leftover character is dropped
        {"w6k=", "é"},
        {"", ""},
    };
    // Characters outside the Base64 alphabet, spaces and CRLF included, are skipped. Every row
    // counts as a change, even the empty one.
    for (const auto &c : cases) {
        const CommandResult r = base64Decode(u8(c.in));
        EXPECT_TRUE(r.changed) << c.in;
        EXPECT_EQ(r.text, u8(c.out)) << c.in;
    }
    // 0xFF is not UTF-8; an encoded surrogate (ED A0 80) and an overlong form neither.
    for (const char *bad : {"/w==", "7aCA", "wK8="}) {
        const CommandResult r = base64Decode(QString::fromLatin1(bad));
        // Bytes that are not valid UTF-8 leave the text unchanged and report kUtf8MappingError as
        // an error.
        EXPECT_FALSE(r.changed) << bad;
        EXPECT_EQ(r.kind, MessageKind::Error) << bad;
        EXPECT_EQ(r.message, kUtf8MappingError) << bad;
    }
}

TEST(Codec, HtmlEncode)
{
    // Only <, >, & and the double quote are replaced; the apostrophe stays.
    EXPECT_EQ(htmlEncode(u8("<a href=\"x\">Tom & Jerry's</a>")),
              u8("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;"));
    // A NUL character does not end the conversion: nothing after it is lost.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("<b>");
    EXPECT_EQ(htmlEncode(withNul), QStringLiteral("a") + QChar(0) + QStringLiteral("&lt;b&gt;"));
}

TEST(Codec, HtmlDecode)
{
    struct C {
        const char *in;
        const char *out;
    } cases[] = {
        {"AT&amp;T &lt;b&gt; &#65;&#x42; &#X43; &bogus;", "AT&T <b> AB &#X43; &bogus;"},
        {"&apos;", "'"},
        {"&AMP;", "&AMP;"},                  // names are case-sensitive
        {"&euro;&nbsp;&Omega;&hearts;", "€\xC2\xA0Ω♥"},
        {"&#128512;", "😀"},                  // beyond the BMP: a surrogate pair
        {"&#x1F600;", "😀"},
        {"&lt", "&lt"},                       // no semicolon
        {"&b;", "&b;"},                       // fewer than four characters left
        {"a&", "a&"},
        {"&#65", "&#65"},
        {"&#;", "&#;"},                       // too short to be a reference
        {"&-x;", "&-x;"},                     // not a name start character
        {"&amp;amp;", "&amp;"},
        {"&&lt;", "&<"},
    };
    // References that do not match are copied as they are and no error is set. Decoding is a
    // single pass, so &amp;amp; gives &amp;. An & that fails to start a reference does not swallow
    // the reference after it.
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(HtmlDecode(u8(c.in), &error), u8(c.out)) << c.in;
        EXPECT_TRUE(error.isEmpty()) << c.in;
    }
    // The named-entity table holds 253 names, so adding or removing one changes this count.
    EXPECT_EQ(htmlEntityCount(), 253);
}

TEST(Codec, HtmlDecodeMalformedNumericReferenceChangesNothing)
{
    for (const char *bad : {"x &#;y", "&#x;zz", "&#99999999999;", "&#x110000;"}) {
        // An empty, overflowing or out-of-range numeric reference fails the whole command: nothing
        // changes and an error message is set.
        const CommandResult r = htmlDecodeCommand(QString::fromLatin1(bad));
        EXPECT_FALSE(r.changed) << bad;
        EXPECT_EQ(r.kind, MessageKind::Error) << bad;
        EXPECT_FALSE(r.message.isEmpty()) << bad;
    }
}

TEST(Codec, UrlEncodeAndDecode)
{
    // A space becomes +, ~ and / are escaped, and non-ASCII text is written as its UTF-8 bytes in
    // uppercase hex.
    EXPECT_EQ(urlEncode(u8("a b~c/é")).text, "a+b%7Ec%2F%C3%A9");
    EXPECT_EQ(urlDecode("a+b%7Ec%2F%C3%A9").text, u8("a b~c/é"));
    // The listed punctuation up to @ passes through, while ?, &, =, % and CR LF are escaped.
    EXPECT_EQ(urlEncode(u8("!$'()*-._@?&=%\r\n")).text, "!$'()*-._@%3F%26%3D%25%0D%0A");
    EXPECT_EQ(urlEncode(u8("😀")).text, "%F0%9F%98%80");
    // Round trip of every kind of character.
    const QString mixed = u8("Ünïcödé 😀 ~!@#$%^&*()+=[]{}|\\:;\"'<>,.?/\r\n\t");
    EXPECT_EQ(urlDecode(urlEncode(mixed).text).text, mixed);

    // A doubled % decodes to a single %, unescaped non-ASCII input is kept, and lowercase hex is
    // accepted.
    EXPECT_EQ(urlDecode("100%%").text, "100%");
    EXPECT_EQ(urlDecode(u8("é%41")).text, u8("éA"));
    EXPECT_EQ(urlDecode("%c3%a9").text, u8("é"));
}

// The decoders read their bytes as UTF-8 text: a U+FEFF at the start is a
// character of the text, kept like any other.
TEST(Codec, LeadingFeffSurvivesTheRoundTrips)
{
    for (const QString &t : {QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFabc"), QStringLiteral("\uFEFF\uFEFFx\r\n")}) {
        EXPECT_EQ(urlDecode(urlEncode(t).text).text, t);
        EXPECT_EQ(base64Decode(base64Encode(t).text).text, t);
    }
    EXPECT_EQ(urlDecode("%EF%BB%BFa").text, QStringLiteral("\uFEFFa"));
    EXPECT_EQ(base64Decode("77u/YQ==").text, QStringLiteral("\uFEFFa"));
}

TEST(Codec, UrlDecodeErrorsChangeNothing)
{
    // Positions count from 1, so the % in ab%4 is the third character. A cut-off escape and
    // invalid hex digits give different messages, and an incomplete UTF-8 sequence is a mapping
    // error.
    struct C {
        const char *in;
        const char *message;
    } cases[] = {
        {"ab%4", "Error decoding URL style (%XX) encoded string at position 3"},
        {"%", "Error decoding URL style (%XX) encoded string at position 1"},
        {"x%zz1", "Invalid URL encoded character (%zz) at position 2"},
        {"%FF", kUtf8MappingError},
        {"%C3", kUtf8MappingError},
    };
    for (const auto &c : cases) {
        const CommandResult r = urlDecode(QString::fromLatin1(c.in));
        EXPECT_FALSE(r.changed) << c.in;
        EXPECT_EQ(r.kind, MessageKind::Error) << c.in;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.in;
    }
}

TEST(Codec, OrdinalValues)
{
    // Each UTF-16 unit becomes its decimal value on its own CRLF-ended line, so the line break
    // yields 13 and 10.
    EXPECT_EQ(ordinalValues("A\r\nB").text, "65\r\n13\r\n10\r\n66\r\n");
    // A character beyond the BMP gives its two surrogate units.
    EXPECT_EQ(ordinalValues(u8("😀")).text, "55357\r\n56832\r\n");
    EXPECT_EQ(ordinalValues("").text, "");
}

TEST(Codec, NumberToWords)
{
    struct C {
        quint64 n;
        const char *words;
    } cases[] = {
        {0, "Zero"},
        {7, "Seven"},
        {19, "Nineteen"},
        {20, "Twenty"},
        {42, "Forty-Two"},
        {65, "Sixty-Five"},
        {70, "Seventy"},
        {90, "Ninety"},
        {99, "Ninety-Nine"},
        {100, "One Hundred"},
        {101, "One Hundred One"},
        {1000, "One Thousand"},
        {1234567, "One Million Two Hundred Thirty-Four Thousand Five Hundred Sixty-Seven"},
        {100000, "One Hundred Thousand"},
        {1000001, "One Million One"},
        {18446744073709551614ULL,
         "Eighteen Quintillion Four Hundred Forty-Six Quadrillion Seven Hundred Forty-Four "
         "Trillion Seventy-Three Billion Seven Hundred Nine Million Five Hundred Fifty-One "
         "Thousand Six Hundred Fourteen"},
    };
    // The rows show hyphenated tens, no "and", and empty groups skipped, as in One Million One.
    // The largest row reaches the quintillions.
    for (const auto &c : cases)
        EXPECT_EQ(NumberToWords(c.n), QString::fromLatin1(c.words)) << c.n;
}

TEST(Codec, ConvertNumbersToText)
{
    // Inputs and outputs pair by position. Grouping commas, a leading + with spaces, and a decimal
    // point are ignored, and $ff, 0x10 and X1f are read as hex. The values -5, "7 " with its
    // trailing space, 18446744073709551615 and anything larger stay as text.
    const QStringList in = {"1,234,567", "100", "90", "0", "abc", "-5", "12.5", "  +7",
                            "$ff", "0x10", "X1f", "7 ", "18446744073709551615",
                            "18446744073709551616", "", ";"};
    const QStringList out = {
        "One Million Two Hundred Thirty-Four Thousand Five Hundred Sixty-Seven",
        "One Hundred", "Ninety", "Zero", "abc", "-5", "One Hundred Twenty-Five", "Seven",
        "Two Hundred Fifty-Five", "Sixteen", "Thirty-One", "7 ", "18446744073709551615",
        "18446744073709551616", "", ";"};
    EXPECT_EQ(convertNumbersToText(joinLines(in)).text, joinLines(out));
}

TEST(Codec, FormatByteSize)
{
    const QLocale en(QStringLiteral("en_US")), de(QStringLiteral("de_DE"));
    struct C {
        qint64 n;
        const char *text;
    } cases[] = {
        {0, " bytes"},
        {1, "1 bytes"},
        {1024, "1024 bytes"},
        {1536, "1.5 KB"},
        {1025, "1 KB"},
        {1048576, "1024 KB"},
        {1048577, "1 MB"},
        {1610612736, "1.5 GB"},
        {1073741824LL * 5 + 10737418, "5.01 GB"},
        {512 * 1024 + 1, "512 KB"},
    };
    // Sizes up to 1024 stay in bytes, and zero shows no digit. Above that the next unit is used
    // with at most two decimals, so 1025 rounds to 1 KB and 1048576 shows as 1024 KB.
    for (const auto &c : cases)
        EXPECT_EQ(FormatByteSize(c.n, en), QString::fromLatin1(c.text)) << c.n;
    // The locale supplies the decimal separator.
    EXPECT_EQ(FormatByteSize(1536, de), "1,5 KB");
    // formatHashDotHash drops the leading zero and gives an empty string when the value rounds to
    // zero.
    EXPECT_EQ(formatHashDotHash(0.5, en), ".5");
    EXPECT_EQ(formatHashDotHash(0.004, en), "");
}

TEST(Codec, CharsAbove255)
{
    // Indices are zero-based UTF-16 positions. A surrogate pair is listed once, at its first unit,
    // and characters up to 255 are not listed.
    EXPECT_EQ(charsAbove255(u8("a\xC3\xBF\xC4\x80\r\n\xF0\x9F\x98\x80z\xE2\x82\xAC")),
              (QList<qsizetype>{2, 5, 8}));
    EXPECT_TRUE(charsAbove255(u8("plain \xC3\xA9")).isEmpty());
}
