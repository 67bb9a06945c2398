/*
 * Tests the document codec: ANSI as Windows-1252 with bytes 81, 8D, 8F, 90 and 9D kept as the
 * same-valued C1 controls, strict and lenient UTF-8, byte-order-mark detection, the encoding
 * chosen when a file is opened, decoding in a given encoding, line-break detection and conversion,
 * repairing UTF-8 shown as ANSI, and the encoding name tables. Most tests pair decodeDocument with
 * encodeDocument to show that saving in the encoding recorded at load gives back the original
 * bytes. Helpers build byte arrays from integers and single code points as UTF-16, and one test
 * reads files from the test data folder.
 */
#include "files/TextEncoding.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes ints so that bytes above 0x7F and zero bytes can be written directly; each value is cut to
// a char.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b.append(char(v));
    return b;
}

// The folder comes from the SCRIVORA_TEST_DATA macro. A failed open is reported as a failure, and
// the empty result then makes the later checks fail too.
QByteArray readFixture(const char *name)
{
    QFile f(QStringLiteral(SCRIVORA_TEST_DATA "/files/data/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// One code point as UTF-16 (QString::fromUcs4 would drop U+FEFF).
QString cpText(char32_t cp)
{
    // Below U+10000 one unit is enough. Otherwise the value minus 0x10000 is split into high and
    // low 10 bits. For U+1F600 that is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
    // 0xDE00. Surrogate code points themselves must not be passed.
    if (cp < 0x10000)
        return QString(QChar(char16_t(cp)));
    cp -= 0x10000;
    return QString(QChar(char16_t(0xD800 + (cp >> 10)))) + QChar(char16_t(0xDC00 + (cp & 0x3FF)));
}

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600, a surrogate pair

} // namespace

// ---------- ANSI ----------

TEST(Ansi, EveryByteRoundTrips)
{
    // Bytes 0 to 255 in order. decodeAnsi gives one QChar per byte, so the text has 256
    // characters.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = decodeAnsi(all);
    ASSERT_EQ(text.size(), 256);
    // Starts at 42 so that the -1 below proves encodeAnsi wrote it.
    qsizetype bad = 42;
    EXPECT_EQ(encodeAnsi(text, &bad), all);
    EXPECT_EQ(bad, -1);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(ansiCanEncode(text[i])) << i;

    // The same bytes as a file: not UTF-8, so the open falls back to ANSI and the
    // save gives back every byte.
    const DecodedText d = decodeDocument(all);
    EXPECT_EQ(d.encoding, TextEncoding::Ansi);
    EXPECT_EQ(d.text, text);
    EXPECT_EQ(encodeDocument(d.text, d.encoding, d.hadBom), all);
}

TEST(Ansi, Windows1252Mapping)
{
    // Each byte is checked against its UTF-16 unit in both directions. Most bytes from 80 to 9F
    // give punctuation or letters, but 81, 8D, 8F, 90 and 9D give the C1 control of the same
    // value.
    const struct { int byte; char16_t ch; } cases[] = {
        {0x41, u'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(decodeAnsi(B({c.byte})), QString(QChar(c.ch))) << c.byte;
        EXPECT_EQ(encodeAnsi(QString(QChar(c.ch))), B({c.byte})) << c.byte;
    }
}

TEST(Ansi, UnrepresentableCharactersAreFoundAndSubstituted)
{
    // Each row gives the text, its ANSI bytes and the UTF-16 index of the first character that has
    // no byte (-1 if none). Every such character becomes one '?'. A surrogate pair counts as one
    // character, so x, U+1F600, y gives "x?y" with index 1.
    const struct { QString text; QByteArray bytes; qsizetype firstBad; } cases[] = {
        {QStringLiteral(u"plain ASCII"), "plain ASCII", -1},
        {QStringLiteral(u"Caf\u00E9 \u20AC"), B({'C', 'a', 'f', 0xE9, ' ', 0x80}), -1},
        {QStringLiteral(u"a\u0100b\u0101"), "a?b?", 1},      // Latin Extended-A
        {QStringLiteral(u"\u0080x"), "?x", 0},                // C1 control 1252 gives a letter
        {QStringLiteral(u"\u4E2D\u6587"), "??", 0},
        {QStringLiteral(u"x") + kSmile + QStringLiteral(u"y"), "x?y", 1},     // one character, one '?'
        {QStringLiteral("ab") + QChar(0xD800), "ab?", 2},         // unpaired surrogate
    };
    for (const auto &c : cases) {
        qsizetype bad = 99;
        EXPECT_EQ(encodeAnsi(c.text, &bad), c.bytes);
        EXPECT_EQ(bad, c.firstBad);
        EXPECT_EQ(findUnencodable(c.text, TextEncoding::Ansi), c.firstBad);
        qsizetype docBad = 99;
        // Asking for a mark does not change ANSI output, and the document encoder reports the same
        // first index.
        EXPECT_EQ(encodeDocument(c.text, TextEncoding::Ansi, true, &docBad), c.bytes)
            << "ANSI never writes a mark";
        EXPECT_EQ(docBad, c.firstBad);
    }
    // U+009E has no byte because 0x9E decodes to a letter, while U+009D is one of the five kept
    // controls.
    EXPECT_FALSE(ansiCanEncode(QChar(0x0100)));
    EXPECT_FALSE(ansiCanEncode(QChar(0x009E)));
    EXPECT_TRUE(ansiCanEncode(QChar(0x009D)));
}

// ---------- UTF-8 ----------

TEST(Utf8, StrictAcceptsEveryWellFormedBoundary)
{
    // The lowest and highest code point of each sequence length, the values on both sides of the
    // surrogate block, U+FEFF and U+10FFFF.
    const struct { QByteArray bytes; char32_t cp; } cases[] = {
        {B({0x00}), 0x0}, {B({0x7F}), 0x7F}, {B({0xC2, 0x80}), 0x80}, {B({0xDF, 0xBF}), 0x7FF},
        {B({0xE0, 0xA0, 0x80}), 0x800}, {B({0xED, 0x9F, 0xBF}), 0xD7FF},
        {B({0xEE, 0x80, 0x80}), 0xE000}, {B({0xEF, 0xBB, 0xBF}), 0xFEFF},
        {B({0xEF, 0xBF, 0xBF}), 0xFFFF}, {B({0xF0, 0x90, 0x80, 0x80}), 0x10000},
        {B({0xF4, 0x8F, 0xBF, 0xBF}), 0x10FFFF},
    };
    for (const auto &c : cases) {
        const auto s = decodeUtf8Strict(c.bytes);
        ASSERT_TRUE(s.has_value()) << c.bytes.toHex().constData();
        EXPECT_EQ(*s, cpText(c.cp));
        // Also behind an ASCII run longer than the eight-byte fast path.
        const auto t = decodeUtf8Strict("0123456789abcdef" + c.bytes + "xyz");
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, QStringLiteral("0123456789abcdef") + cpText(c.cp) + QStringLiteral(u"xyz"));
    }
    // Empty input is valid and gives an empty string, not a missing value.
    EXPECT_EQ(decodeUtf8Strict(QByteArray()), QString());
}

TEST(Utf8, StrictRejectsIllFormedAndLenientReplaces)
{
    // In lenient decoding each byte of an ill-formed sequence becomes U+FFFD, as in C0 80 giving
    // two. A valid start that is cut short gives a single U+FFFD for the whole start: E2 82 at the
    // end gives one, and F0 9F 98 before 'x' gives one plus 'x'. In E2 28 A1, E2 is replaced, 28
    // stays '(' and A1 is replaced as a lone continuation byte.
    const QString R(QChar(0xFFFD));
    const struct { const char *what; QByteArray bytes; QString lenient; } cases[] = {
        {"overlong 2-byte", B({0xC0, 0x80}), R + R},
        {"overlong C1", B({0xC1, 0xBF}), R + R},
        {"overlong 3-byte", B({0xE0, 0x9F, 0xBF}), R + R + R},
        {"overlong 4-byte", B({0xF0, 0x8F, 0xBF, 0xBF}), R + R + R + R},
        {"surrogate D800", B({0xED, 0xA0, 0x80}), R + R + R},
        {"surrogate DFFF", B({0xED, 0xBF, 0xBF}), R + R + R},
        {"above 10FFFF", B({0xF4, 0x90, 0x80, 0x80}), R + R + R + R},
        {"F5 lead", B({0xF5, 0x80, 0x80, 0x80}), R + R + R + R},
        {"FF byte", B({'a', 0xFF, 'b'}), QStringLiteral("a") + R + QStringLiteral(u"b")},
        {"lone continuation", B({0x80}), R},
        {"truncated at end", B({'a', 0xE2, 0x82}), QStringLiteral("a") + R},
        {"truncated before ASCII", B({0xF0, 0x9F, 0x98, 'x'}), R + QStringLiteral(u"x")},
        {"bad second byte", B({0xE2, 0x28, 0xA1}), R + QStringLiteral(u"(") + R},
        {"invalid after long ASCII run", QByteArray(64, 'a') + B({0xE9}) + "tail",
         QString(64, u'a') + R + QStringLiteral(u"tail")},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(decodeUtf8Strict(c.bytes).has_value()) << c.what;
        EXPECT_EQ(decodeUtf8Lenient(c.bytes), c.lenient) << c.what;
    }
}

TEST(Utf8, LargeMixedTextRoundTrips)
{
    // Every BMP scalar value and a spread of supplementary ones, each once.
    QString text;
    // Steps by 1 through the BMP and by 97 above it. Surrogates are skipped because cpText would
    // give lone units for them. Starting at 1 leaves out NUL.
    for (char32_t cp = 1; cp < 0x110000; cp += (cp < 0x10000 ? 1 : 97)) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        text += cpText(cp);
    }
    qsizetype bad = 0;
    // The encoder's bytes must equal Qt's own toUtf8, and strict decoding must give the text back.
    const QByteArray bytes = encodeDocument(text, TextEncoding::Utf8, false, &bad);
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(bytes, text.toUtf8());
    const auto back = decodeUtf8Strict(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
}

TEST(Utf8, UnpairedSurrogateIsReportedAndWrittenAsReplacement)
{
    // The units are o(0), k(1), the pair (2, 3), DC00 (4), z (5) and D800 (6). Index 4 is the
    // first lone surrogate, and each lone surrogate is written as EF BF BD, U+FFFD in UTF-8.
    const QString text = QStringLiteral(u"ok") + kSmile + QChar(0xDC00) + QStringLiteral(u"z") + QChar(0xD800);
    qsizetype bad = 0;
    const QByteArray bytes = encodeDocument(text, TextEncoding::Utf8, false, &bad);
    EXPECT_EQ(bad, 4);
    EXPECT_EQ(findUnencodable(text, TextEncoding::Utf8), 4);
    EXPECT_EQ(findUnencodable(text, TextEncoding::Utf8Bom), 4);
    EXPECT_EQ(bytes, QByteArray("ok") + B({0xF0, 0x9F, 0x98, 0x80, 0xEF, 0xBF, 0xBD, 'z', 0xEF, 0xBF, 0xBD}));
    // UTF-16 holds the same text unchanged.
    EXPECT_EQ(findUnencodable(text, TextEncoding::Utf16LE), -1);
    // Decoding those UTF-16 bytes gives the same text, lone surrogates included.
    const DecodedText d = decodeDocument(encodeDocument(text, TextEncoding::Utf16LE, false));
    EXPECT_EQ(d.text, text);
}

// ---------- Byte-order mark and automatic decoding ----------

TEST(Bom, DetectsMarksInOrder)
{
    // Only the start of the data is examined. Two bytes of the UTF-8 mark are not a mark, FF FE 00
    // 00 is reported as UTF-16 LE, and FF FE later in the data is ignored.
    const struct { QByteArray head; BomKind kind; } cases[] = {
        {QByteArray(), BomKind::None},
        {B({0xEF, 0xBB}), BomKind::None},
        {B({0xEF, 0xBB, 0xBF}), BomKind::Utf8},
        {B({0xEF, 0xBB, 0xBF, 'a'}), BomKind::Utf8},
        {B({0xFE, 0xFF, 0, 'a'}), BomKind::Utf16BE},
        {B({0xFF, 0xFE, 'a', 0}), BomKind::Utf16LE},
        {B({0xFF, 0xFE, 0, 0}), BomKind::Utf16LE},     // a UTF-32 LE mark
        {B({0xFF}), BomKind::None},
        {B({'a', 0xFF, 0xFE}), BomKind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(detectBom(c.head), c.kind) << c.head.toHex().constData();
}

TEST(DecodeDocument, ChoosesEncodingLikeOpening)
{
    const QString R(QChar(0xFFFD));
    // Valid UTF-8, including empty and plain ASCII, is read as UTF-8. Invalid UTF-8 is read as
    // ANSI, and a UTF-8 mark then stays in the text as three characters with hadBom false. UTF-16
    // keeps lone surrogates, while an odd final byte becomes U+FFFD and sets replacedBytes.
    const struct {
        const char *what; QByteArray bytes; QString text; TextEncoding enc; bool bom; bool replaced;
    } cases[] = {
        {"empty", QByteArray(), QString(), TextEncoding::Utf8, false, false},
        {"ASCII", "abc", QStringLiteral("abc"), TextEncoding::Utf8, false, false},
        {"UTF-8", B({'a', 0xC3, 0xA9}), QStringLiteral(u"a\u00E9"), TextEncoding::Utf8, false, false},
        {"UTF-8 mark only", B({0xEF, 0xBB, 0xBF}), QString(), TextEncoding::Utf8, true, false},
        {"UTF-8 mark", B({0xEF, 0xBB, 0xBF, 0xC3, 0xA9}), QStringLiteral(u"\u00E9"), TextEncoding::Utf8, true, false},
        {"invalid UTF-8 is ANSI", B({'a', 0xE9, 'b'}), QStringLiteral(u"a\u00E9b"), TextEncoding::Ansi, false, false},
        {"UTF-8 mark then invalid keeps the mark as ANSI",
         B({0xEF, 0xBB, 0xBF, 0xE9}), QStringLiteral(u"\u00EF\u00BB\u00BF\u00E9"), TextEncoding::Ansi, false, false},
        {"UTF-16 LE", B({0xFF, 0xFE, 'h', 0, 'i', 0, 0xAC, 0x20}), QStringLiteral(u"hi\u20AC"), TextEncoding::Utf16LE, true, false},
        {"UTF-16 BE", B({0xFE, 0xFF, 0, 'h', 0x20, 0xAC}), QStringLiteral(u"h\u20AC"), TextEncoding::Utf16BE, true, false},
        {"UTF-16 LE mark only", B({0xFF, 0xFE}), QString(), TextEncoding::Utf16LE, true, false},
        {"UTF-16 odd length", B({0xFF, 0xFE, 'a', 0, 'b'}), QStringLiteral("a") + R, TextEncoding::Utf16LE, true, true},
        {"UTF-16 lone surrogate kept", B({0xFF, 0xFE, 0x00, 0xD8, 'x', 0}),
         QString(QChar(0xD800)) + QStringLiteral(u"x"), TextEncoding::Utf16LE, true, false},
    };
    for (const auto &c : cases) {
        const DecodedText d = decodeDocument(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.what;
        EXPECT_EQ(d.encoding, c.enc) << c.what;
        EXPECT_EQ(d.hadBom, c.bom) << c.what;
        EXPECT_EQ(d.replacedBytes, c.replaced) << c.what;
        // A replaced byte cannot be rebuilt, so the byte-for-byte save check is skipped for those
        // rows.
        if (!c.replaced) {
            EXPECT_EQ(encodeDocument(d.text, d.encoding, d.hadBom), c.bytes)
                << c.what << ": saving in the loaded encoding gives back the bytes";
        }
    }
}

TEST(DecodeDocument, FixtureFiles)
{
    // Each row gives the fixture file name, the expected encoding, mark, line-break style and
    // text. The last file's lines read as ANSI show each UTF-8 pair as two characters such as Ã©,
    // because one invalid byte near the end makes the whole file ANSI.
    const struct {
        const char *file; TextEncoding enc; bool bom; LineBreakStyle breaks; QString text;
    } cases[] = {
        {"utf16be_crlf.txt", TextEncoding::Utf16BE, true, LineBreakStyle::CrLf,
         QStringLiteral(u"Gr\u00FC\u00DFe\r\n\u20AC ") + kSmile + QStringLiteral(u"\r\n")},
        {"utf8bom_lf.txt", TextEncoding::Utf8, true, LineBreakStyle::Lf,
         QStringLiteral(u"na\u00EFve\n\u4E2D\u6587\nend")},
        {"cp1252_cr.txt", TextEncoding::Ansi, false, LineBreakStyle::Cr,
         QStringLiteral(u"Caf\u00E9\r\u201Cquoted\u201D \u2013 5 \u20AC\r\u0081\u008D\u008F\u0090\u009D\r")},
        {"utf8_invalid_late.txt", TextEncoding::Ansi, false, LineBreakStyle::Lf,
         QStringLiteral(u"d\u00C3\u00A9j\u00C3\u00A0 vu\n").repeated(3) + QStringLiteral(u"caf\u00E9\n")},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = readFixture(c.file);
        const DecodedText d = decodeDocument(bytes);
        EXPECT_EQ(d.encoding, c.enc) << c.file;
        EXPECT_EQ(d.hadBom, c.bom) << c.file;
        EXPECT_EQ(d.lineBreaks, c.breaks) << c.file;
        EXPECT_EQ(d.text, c.text) << c.file;
        // Saving the decoded text in the recorded encoding and mark must reproduce the file
        // exactly.
        EXPECT_EQ(encodeDocument(d.text, d.encoding, d.hadBom), bytes) << c.file;
    }
}

// Every encoding, every line-break style, with and without a final break:
// written to a real file, read back, decoded, and written again byte for byte.
TEST(DecodeDocument, SaveAndReopenRoundTripsThroughFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unicodeText = QStringLiteral(u"Gr\u00FC\u00DFe \u20AC\n\u4E2D\u6587 ") + kSmile + QStringLiteral(u"\nlast");
    // Holds only characters that Windows-1252 can encode, U+0081 included, so the encoder reports
    // -1. The Unicode text adds CJK characters and a surrogate pair.
    const QString ansiText = QStringLiteral(u"Gr\u00FC\u00DFe \u20AC\n\u201Cq\u201D \u0081\nlast");
    // Utf8Bom with writeBom false still writes a mark: it reads back as Utf8 with hadBom true, as
    // the checks below expect.
    const struct { TextEncoding enc; bool bom; } encodings[] = {
        {TextEncoding::Ansi, false}, {TextEncoding::Utf8, false}, {TextEncoding::Utf8, true},
        {TextEncoding::Utf8Bom, false}, {TextEncoding::Utf16LE, true}, {TextEncoding::Utf16BE, true},
    };
    const LineBreakStyle styles[] = {LineBreakStyle::Lf, LineBreakStyle::Cr, LineBreakStyle::CrLf};
    // Numbers the files; 6 encodings by 3 styles by 2 gives f0.txt to f35.txt.
    int n = 0;
    for (const auto &e : encodings) {
        for (LineBreakStyle style : styles) {
            for (bool finalBreak : {false, true}) {
                QString text = convertLineBreaks(e.enc == TextEncoding::Ansi ? ansiText : unicodeText, style);
                if (finalBreak)
                    text += lineBreakText(style);
                qsizetype bad = 0;
                const QByteArray bytes = encodeDocument(text, e.enc, e.bom, &bad);
                ASSERT_EQ(bad, -1);
                const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(n++));
                {
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    ASSERT_EQ(f.write(bytes), bytes.size());
                }
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const DecodedText d = decodeDocument(f.readAll());
                // The label is built from the enum values and the final-break flag, so a failure
                // names the combination.
                const std::string where = std::to_string(int(e.enc)) + "/" + std::to_string(int(style))
                                          + "/" + std::to_string(finalBreak);
                EXPECT_EQ(d.text, text) << where;
                const TextEncoding recorded = e.enc == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : e.enc;
                EXPECT_EQ(d.encoding, recorded) << where;
                EXPECT_EQ(d.hadBom, e.bom || e.enc == TextEncoding::Utf8Bom) << where;
                // Both texts have two inner breaks, so the style is found even without a final
                // break.
                EXPECT_EQ(d.lineBreaks, style) << where;
                EXPECT_EQ(encodeDocument(d.text, d.encoding, d.hadBom), bytes) << where;
            }
        }
    }
}

// The result is optional, and an empty result means the bytes do not decode in the given encoding.
TEST(DecodeWithEncoding, GivenEncodingAndUtf8Sniffing)
{
    const QByteArray utf8 = B({'c', 'a', 'f', 0xC3, 0xA9});
    // The "ANSI" command's reopen: the bytes seen one per character.
    auto a = decodeWithEncoding(utf8, TextEncoding::Ansi);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->encoding, TextEncoding::Ansi);
    EXPECT_EQ(a->text, QStringLiteral(u"caf\u00C3\u00A9"));
    auto withMark = decodeWithEncoding(B({0xEF, 0xBB, 0xBF, 'x'}), TextEncoding::Ansi);
    ASSERT_TRUE(withMark);
    // A UTF-8 mark read as ANSI becomes three leading characters, which removeMisreadUtf8Mark
    // drops.
    EXPECT_EQ(removeMisreadUtf8Mark(withMark->text), QStringLiteral("x"));

    // The programmer's engine's sniffing turns valid UTF-8 given as ANSI into UTF-8.
    auto s = decodeWithEncoding(utf8, TextEncoding::Ansi, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->encoding, TextEncoding::Utf8);
    EXPECT_EQ(s->text, QStringLiteral(u"caf\u00E9"));
    // ... a first high byte that starts no UTF-8 sequence keeps ANSI ...
    auto latin = decodeWithEncoding(B({'c', 0xE9, 0xC3, 0xA9}), TextEncoding::Ansi, true);
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->encoding, TextEncoding::Ansi);
    // ... a valid start with an invalid sequence later fails ...
    EXPECT_FALSE(decodeWithEncoding(utf8 + B({0xE9}), TextEncoding::Ansi, true));
    // ... and high bytes only beyond the first 16384 keep ANSI.
    auto late = decodeWithEncoding(QByteArray(16384, 'a') + B({0xC3, 0xA9}), TextEncoding::Ansi, true);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->encoding, TextEncoding::Ansi);
    EXPECT_TRUE(late->text.endsWith(QStringLiteral(u"\u00C3\u00A9")));

    // UTF-8 given: strict, mark skipped.
    EXPECT_FALSE(decodeWithEncoding(B({'a', 0xE9}), TextEncoding::Utf8));
    auto u = decodeWithEncoding(B({0xEF, 0xBB, 0xBF, 'a'}), TextEncoding::Utf8Bom);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->text, QStringLiteral("a"));
    EXPECT_TRUE(u->hadBom);

    // UTF-16 given: its own mark skipped when present, bytes decoded either way.
    auto be = decodeWithEncoding(B({0xFE, 0xFF, 0, 'a'}), TextEncoding::Utf16BE);
    ASSERT_TRUE(be);
    EXPECT_EQ(be->text, QStringLiteral("a"));
    EXPECT_TRUE(be->hadBom);
    // Without a mark, UTF-16 LE decodes from the first byte and hadBom stays false.
    auto le = decodeWithEncoding(B({'a', 0, 'b', 0}), TextEncoding::Utf16LE);
    ASSERT_TRUE(le);
    EXPECT_EQ(le->text, QStringLiteral("ab"));
    EXPECT_FALSE(le->hadBom);
}

// ---------- Line breaks ----------

TEST(LineBreaks, DetectAndConvert)
{
    // With no break the style is CrLf. A single kind of break gives that kind, and a mix of CR, LF
    // and CR LF gives CrLf. Any U+2028 makes the style UnicodeSeparator even when CR LF is present
    // too.
    const struct { QString text; LineBreakStyle style; } detect[] = {
        {QString(), LineBreakStyle::CrLf},
        {QStringLiteral("one line"), LineBreakStyle::CrLf},
        {QStringLiteral("a\r\nb"), LineBreakStyle::CrLf},
        {QStringLiteral("a\nb\n"), LineBreakStyle::Lf},
        {QStringLiteral("a\rb\r"), LineBreakStyle::Cr},
        {QStringLiteral("a\nb\r"), LineBreakStyle::CrLf},     // mixed
        {QStringLiteral("a\r\nb\n"), LineBreakStyle::CrLf},
        {QStringLiteral(u"a\r\nb\u2028c"), LineBreakStyle::UnicodeSeparator},
    };
    for (const auto &c : detect)
        EXPECT_EQ(detectLineBreakStyle(c.text), c.style);

    // The breaks are CR LF, CR, LF, U+2028, LF and CR LF. The final "\n\r\n" is two breaks, so
    // each conversion ends with two breaks.
    const QString mixed = QStringLiteral(u"a\r\nb\rc\nd\u2028e\n\r\n");
    EXPECT_EQ(convertLineBreaks(mixed, LineBreakStyle::Lf), QStringLiteral("a\nb\nc\nd\ne\n\n"));
    EXPECT_EQ(convertLineBreaks(mixed, LineBreakStyle::CrLf),
              QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\n\r\n"));
    EXPECT_EQ(convertLineBreaks(mixed, LineBreakStyle::Cr), QStringLiteral("a\rb\rc\rd\re\r\r"));
    EXPECT_EQ(convertLineBreaks(QStringLiteral("x\r\ny"), LineBreakStyle::UnicodeSeparator),
              QStringLiteral(u"x\u2028y"));
    EXPECT_EQ(convertLineBreaks(QStringLiteral("no break"), LineBreakStyle::Lf), QStringLiteral("no break"));
}

// The text a command gets, as the engines' whole-text get returns it.
TEST(LineBreaks, EveryBreakBecomesCrLf)
{
    // CR LF counts as one break. LF followed by CR is two breaks, and CR followed by CR LF is also
    // two.
    const struct { QString in, out; } cases[] = {
        {QStringLiteral("a\rb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\r\r\nb"), QStringLiteral("a\r\n\r\nb")},      // lone CR, then CR LF
        {QStringLiteral("a\n\rb"), QStringLiteral("a\r\n\r\nb")},        // LF, then lone CR
        {QStringLiteral(u"a\u2028b"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\r\nb\n"), QStringLiteral("a\r\nb\r\n")},     // trailing break
        {QStringLiteral("a\r"), QStringLiteral("a\r\n")},
        {QStringLiteral("\r\n\n\r\r\n"), QStringLiteral("\r\n\r\n\r\n\r\n")},        // breaks only
        {QStringLiteral("no break"), QStringLiteral("no break")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertLineBreaks(c.in, LineBreakStyle::CrLf), c.out) << c.in.toStdString();

    // A text that is CR LF only already comes back without a copy.
    QString crLf;
    for (int i = 0; i < 1000; ++i)
        crLf += QStringLiteral("line\r\n");
    EXPECT_TRUE(convertLineBreaks(crLf, LineBreakStyle::CrLf).isSharedWith(crLf));
    const QString lf = QString::fromLatin1("a\nb\n");   // allocated: literals never count as shared
    // Text whose breaks already match the target style is likewise returned without a copy.
    EXPECT_TRUE(convertLineBreaks(lf, LineBreakStyle::Lf).isSharedWith(lf));
}

// ---------- Commands ----------

TEST(FixBrokenUtf8, RepairsUtf8ShownAsAnsi)
{
    // The text is encoded to ANSI bytes, with '?' for characters that have none, and those bytes
    // are decoded as lenient UTF-8. So "Ã©" is C3 A9, which gives é, and ð Ÿ ˜ € are F0 9F 98 80.
    // Text that was never broken, "été", is E9 74 E9: each E9 is cut short by the byte after it,
    // giving U+FFFD, 't', U+FFFD.
    const QString R(QChar(0xFFFD));
    const struct { QString in; QString out; } cases[] = {
        {QStringLiteral(u"\u00C3\u00A9"), QStringLiteral(u"\u00E9")},
        {QStringLiteral(u"Caf\u00C3\u00A9 \u00E2\u201A\u00AC 5"), QStringLiteral(u"Caf\u00E9 \u20AC 5")},
        {QStringLiteral(u"\u00F0\u0178\u02DC\u20AC"), kSmile},      // F0 9F 98 80
        {QStringLiteral("plain\r\nASCII"), QStringLiteral("plain\r\nASCII")},
        {QString(), QString()},
        // Text that was never broken: its bytes are not UTF-8, so it turns into U+FFFD,
        // and characters without an ANSI byte become '?' first.
        {QStringLiteral(u"\u00E9t\u00E9"), R + QStringLiteral(u"t") + R},
        {QStringLiteral(u"\u4E2D"), QStringLiteral("?")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixBrokenUtf8(c.in), c.out);
}

TEST(EncodingNames, TablesAgree)
{
    // Each row gives the encoding, its status-bar text, its settings value, its save-dialog text
    // and whether saving writes a mark. Utf8 and Utf8Bom share the status text "UTF-8".
    const struct {
        TextEncoding enc; const char *status; const char *setting; const char *dialog; bool bom;
    } rows[] = {
        {TextEncoding::Ansi, "ANSI", "ANSI", "ANSI", false},
        {TextEncoding::Utf16LE, "UTF-16 LE", "UTF16LEBOM", "UTF-16 LE", true},
        {TextEncoding::Utf16BE, "UTF-16 BE", "UTF16BEBOM", "UTF-16 BE", true},
        {TextEncoding::Utf8, "UTF-8", "UTF8", "UTF-8", false},
        {TextEncoding::Utf8Bom, "UTF-8", "UTF8BOM", "UTF-8 BOM", true},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(encodingStatusText(r.enc), QLatin1String(r.status));
        EXPECT_EQ(encodingSettingValue(r.enc), QLatin1String(r.setting));
        EXPECT_EQ(encodingDialogText(r.enc), QLatin1String(r.dialog));
        EXPECT_EQ(encodingFromSettingValue(QLatin1String(r.setting)), r.enc);
        // A known settings value maps to the dialog index equal to the enum's value, so the dialog
        // order follows the enum. An unknown value gives back the fallback passed in, as "Latin1"
        // with 2 shows below.
        EXPECT_EQ(saveDialogIndexForDefault(QLatin1String(r.setting), 3), int(r.enc));
        // The encoding is picked by dialog index, or by the given encoding when the index is -1.
        // Utf8Bom becomes Utf8 with writeBom set, and with neither an index nor an encoding the
        // result is ANSI without a mark.
        const SaveEncoding byIndex = saveEncodingForIndex(int(r.enc), std::nullopt);
        const SaveEncoding byCheck = saveEncodingForIndex(-1, r.enc);
        EXPECT_EQ(byIndex.writeBom, r.bom);
        EXPECT_EQ(byCheck.writeBom, r.bom);
        EXPECT_EQ(byIndex.encoding, r.enc == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : r.enc);
        EXPECT_EQ(byCheck.encoding, byIndex.encoding);
    }
    // Settings values must match exactly, so "utf8" in lower case gives no encoding.
    EXPECT_FALSE(encodingFromSettingValue(QStringLiteral("utf8")));    // exact match only
    EXPECT_FALSE(encodingFromSettingValue(QString()));
    EXPECT_EQ(saveDialogIndexForDefault(QStringLiteral("Latin1"), 2), 2);
    const SaveEncoding none = saveEncodingForIndex(-1, std::nullopt);
    EXPECT_EQ(none.encoding, TextEncoding::Ansi);
    EXPECT_FALSE(none.writeBom);
}
