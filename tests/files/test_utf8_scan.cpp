// The one-pass UTF-8 scan and the CR LF copy against the general decoder:
// the same verdict, the same line breaks, the same bytes, however the text is cut.
#include "files/Utf8Scan.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

namespace {

// What the general path makes of bytes: the decoded text's breaks and its CR LF form.
struct Expected {
    bool valid = false;
    LineBreakCounts counts;
    LineBreakStyle style = LineBreakStyle::CrLf;
    QByteArray crLf;
};

// Builds the reference answer from the general path: strict decoding, a walk over the UTF-16
// units, then the general style detection and CR LF conversion.
Expected expectedFor(const QByteArray &bytes)
{
    Expected e;
    const std::optional<QString> text = decodeUtf8Strict(bytes);
    e.valid = text.has_value();
    // On invalid bytes the counts stay zero; expectSameAsGeneralPath then compares only the
    // verdict.
    if (!e.valid)
        return e;
    const QString &t = *text;
    // A CR LF pair adds one to cr and one to crLf, then its LF adds one to lf on the next unit:
    // "a\r\nb" gives cr 1, lf 1, crLf 1. A four-byte character is two UTF-16 units here.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c == u'\r') {
            ++e.counts.cr;
            if (i + 1 < t.size() && t[i + 1] == u'\n')
                ++e.counts.crLf;
        } else if (c == u'\n') {
            ++e.counts.lf;
        } else if (c == 0x2028) {
            ++e.counts.lineSeparators;
        }
    }
    e.counts.utf16Units = t.size();
    e.style = detectLineBreakStyle(t);
    e.crLf = convertLineBreaks(t, LineBreakStyle::CrLf).toUtf8();
    return e;
}

// ASSERT_EQ returns only from this helper, so a verdict mismatch skips the detailed checks for
// that input while the calling test goes on.
void expectSameAsGeneralPath(const QByteArray &bytes, const std::string &what)
{
    const Expected e = expectedFor(bytes);
    LineBreakCounts counts;
    ASSERT_EQ(scanUtf8(bytes, &counts), e.valid) << what;
    if (!e.valid)
        return;
    EXPECT_EQ(counts.cr, e.counts.cr) << what;
    EXPECT_EQ(counts.lf, e.counts.lf) << what;
    EXPECT_EQ(counts.crLf, e.counts.crLf) << what;
    EXPECT_EQ(counts.lineSeparators, e.counts.lineSeparators) << what;
    EXPECT_EQ(counts.utf16Units, e.counts.utf16Units) << what;
    // The derived lengths must match the real conversion, both in UTF-16 units and in UTF-8 bytes.
    EXPECT_EQ(crLfUtf16Units(counts), QString::fromUtf8(e.crLf).size()) << what;
    EXPECT_EQ(lineBreakStyleOf(counts), e.style) << what;
    EXPECT_EQ(crLfLength(bytes.size(), counts), e.crLf.size()) << what;
    QByteArray converted;
    appendWithCrLfBreaks(bytes, converted);
    // Comparing hex dumps shows the differing bytes in the failure message.
    EXPECT_EQ(converted.toHex(' '), e.crLf.toHex(' ')) << what;
}

QByteArray ascii(int n, char c = 'a') { return QByteArray(n, c); }

} // namespace

TEST(Utf8Scan, AgreesWithTheStrictDecoder)
{
    // The split literals keep a following letter out of a hex escape; "\xA8" "b" ends the escape,
    // while "\xA8b" would not. The U+2029 in the "line separator" row is not counted by
    // expectedFor, so the scan must leave it uncounted too. The NUL row uses an explicit length
    // because the C string constructor stops at the first NUL.
    struct Row { const char *name; QByteArray bytes; };
    const Row rows[] = {
        {"empty", ""},
        {"ascii", "plain text"},
        {"LF lines", "one\ntwo\nthree\n"},
        {"CR LF lines", "one\r\ntwo\r\n"},
        {"CR lines", "one\rtwo\r"},
        {"mixed breaks", "a\r\nb\nc\rd\r\r\n\n\re"},
        {"line separator", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c"},
        {"NUL kept", QByteArray("a\0b\r\n", 5)},
        {"mark inside", "a\xEF\xBB\xBF" "b"},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"overlong", "\xC0\xAF"},
        {"overlong three", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5", "\xF5\x80\x80\x80"},
        {"lone continuation", "ab\x80"},
        {"truncated at end", "ab\xE2\x82"},
        {"truncated before ASCII", "\xE2\x82" "a"},
        // Runs around the sixteen-byte steps: breaks and bad bytes at their edges.
        {"CR LF across a step", ascii(15) + "\r\n" + ascii(20)},
        {"CR at a step's end", ascii(16) + "\r" + ascii(20)},
        {"LF after a step", ascii(16) + "\n" + ascii(20)},
        {"CR LF at the very end", ascii(31) + "\r\n"},
        {"CR at the very end", ascii(32) + "\r"},
        {"bad byte after long ASCII", ascii(40) + "\xFF" + ascii(3)},
        {"character across a step", ascii(15) + "\xE2\x82\xAC" + ascii(20, '\n')},
        {"separator across a step", ascii(14) + "\xE2\x80\xA8" + ascii(20, '\r')},
        // Long enough for the per-lane counters to be summed more than once.
        {"long ASCII with breaks", QByteArray("abc\r\ndef\nghi\rjk").repeated(1500)},
        {"long breaks only", ascii(9000, '\n') + ascii(9000, '\r') + QByteArray("\r\n").repeated(5000)},
        {"long runs around a character", ascii(5000, '\r') + "\xF0\x9F\x98\x80" + QByteArray("\r\n").repeated(3000)},
    };
    // Each row reports its own name, so one failing case does not hide the others.
    for (const Row &r : rows)
        expectSameAsGeneralPath(r.bytes, r.name);
}

namespace {
// Random texts from pieces that matter: breaks, multi-byte characters (good and
// bad), and ASCII runs long enough to take the sixteen-byte steps.
QByteArray randomText(std::mt19937 &rng, bool allowInvalid)
{
    // The NUL piece needs its length spelled out. The last piece is 17 ASCII bytes, one more than
    // a sixteen-byte step.
    static const QByteArray good[] = {"\r", "\n", "\r\n", "\xE2\x80\xA8", "\xC3\xA9", "\xE2\x82\xAC",
                                      "\xF0\x9F\x98\x80", QByteArray("\0", 1), "x", "abcdefghijklmnopq"};
    // The bad pieces are a cut two-byte lead, a cut three-byte sequence, a lone continuation byte,
    // an encoded surrogate and a byte never valid in UTF-8.
    static const QByteArray bad[] = {"\xC3", "\xE2\x80", "\x80", "\xED\xA0\x80", "\xFF"};
    QByteArray out;
    // From zero to forty pieces, so an empty text comes up too.
    const int pieces = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int i = 0; i < pieces; ++i) {
        // When invalid pieces are allowed, about one piece in sixty-one is taken from the bad
        // list.
        if (allowInvalid && std::uniform_int_distribution<int>(0, 60)(rng) == 0)
            out += bad[std::uniform_int_distribution<int>(0, 4)(rng)];
        else
            out += good[std::uniform_int_distribution<int>(0, 9)(rng)];
    }
    return out;
}
}

TEST(Utf8Scan, RandomTextsAgreeWithTheStrictDecoder)
{
    // A fixed seed makes every run see the same texts. A failure prints its input as hex.
    std::mt19937 rng(20261213);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = randomText(rng, true);
        expectSameAsGeneralPath(bytes, bytes.toHex(' ').toStdString());
    }
}

// A file read in small parts: the same verdict and counts as one scan, parts
// that give back the text, and a CR LF copy part by part equal to the whole one.
TEST(Utf8Scan, FileInPartsGivesTheWholeText)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 600; ++i) {
        // Every third text may hold bad pieces, and every fourth file gets a byte order mark
        // before the text.
        QByteArray text = randomText(rng, i % 3 == 0);
        const bool mark = i % 4 == 0;
        QByteArray file = mark ? "\xEF\xBB\xBF" + text : text;
        const std::string what = file.toHex(' ').toStdString();
        QBuffer in(&file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Part sizes from 16 to 20 bytes move the cuts across characters and CR LF pairs from one
        // file to the next.
        const qsizetype partSize = 16 + i % 5;
        // The file scan is checked against scanUtf8 on the text without the mark. So bytes and
        // counts leave the mark out, and head is at most the first 64 bytes of the text.
        const std::optional<Utf8FileScan> scan = scanUtf8File(in, partSize);
        LineBreakCounts whole;
        const bool valid = scanUtf8(text, &whole);
        ASSERT_EQ(scan.has_value(), valid) << what;
        if (!scan)
            continue;
        EXPECT_EQ(scan->hadBom, mark) << what;
        EXPECT_EQ(scan->bytes, text.size()) << what;
        EXPECT_EQ(scan->head, text.left(64)) << what;
        EXPECT_TRUE(scan->counts == whole) << what;
        QByteArray joined, converted;
        // The parts come from a second read of the same open device. Converting them one by one
        // must give the same bytes as one conversion of the whole text, even when a CR ends one
        // part and its LF starts the next.
        readUtf8Parts(in, *scan, [&](QByteArrayView part) {
            joined += part;
            appendWithCrLfBreaks(part, converted);
        });
        EXPECT_EQ(joined.toHex(' '), text.toHex(' ')) << what;
        QByteArray convertedWhole;
        appendWithCrLfBreaks(text, convertedWhole);
        EXPECT_EQ(converted.toHex(' '), convertedWhole.toHex(' ')) << what;
    }
}

TEST(Utf8Scan, FileThatChangedBetweenTheReadingsFails)
{
    QByteArray file = "one\ntwo\n";
    QBuffer in(&file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::optional<Utf8FileScan> scan = scanUtf8File(in);
    ASSERT_TRUE(scan);
    in.close();
    // The 8-byte file becomes "one\nt", 5 bytes, after the scan recorded its size and counts.
    file.chop(3);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The second reading must see that the file no longer matches the scan, and it must throw.
    EXPECT_THROW(readUtf8Parts(in, *scan, [](QByteArrayView) {}), std::runtime_error);
}
