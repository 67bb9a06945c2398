/*
 * Converts between file bytes and QString for ANSI (Windows-1252), UTF-8 and UTF-16, and rewrites
 * line breaks. Opening goes through decodeDocument, or decodeWithEncoding for a given encoding:
 * each strips a byte-order mark, decodes, and finishes with detectLineBreakStyle on the text.
 * Saving can call findUnencodable first, then encodeDocument, which dispatches to encodeAnsi,
 * encodeUtf8 or encodeUtf16. One shared helper, utf8SequenceLength, decides UTF-8 validity for the
 * strict and lenient decoders, isValidUtf8 and the ANSI sniff, so they all agree. The SSE2 blocks
 * only speed up ASCII runs or break searches; the scalar code after them handles every remaining
 * unit.
 */
#include "files/TextEncoding.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QtEndian>
#include <cstring>

namespace {

// Windows-1252 bytes 80..9F; the five undefined ones map to their C1 control.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built at compile time: bytes 00..7F and A0..FF map to the same code unit, and 80..9F go through
// kCp1252High, so decoding ANSI is one lookup per byte.
struct AnsiDecodeTable {
    char16_t map[256];
    constexpr AnsiDecodeTable() : map{} {
        for (int i = 0; i < 256; ++i)
            map[i] = (i >= 0x80 && i < 0xA0) ? kCp1252High[i - 0x80] : char16_t(i);
    }
};
constexpr AnsiDecodeTable kAnsiDecode;

// Byte for a UTF-16 unit, or -1 when Windows-1252 has none.
inline int ansiByteFor(char16_t c)
{
    // These code points equal their byte, e.g. U+00E9 gives 0xE9; U+0080..U+009F and anything
    // above U+00FF fall through to the switch.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Exactly the inverse of kCp1252High, so all 256 bytes round-trip; code points in 80..9F that
    // the table does not produce, such as U+0080, get -1.
    switch (c) {
    case 0x20AC: return 0x80; case 0x0081: return 0x81; case 0x201A: return 0x82;
    case 0x0192: return 0x83; case 0x201E: return 0x84; case 0x2026: return 0x85;
    case 0x2020: return 0x86; case 0x2021: return 0x87; case 0x02C6: return 0x88;
    case 0x2030: return 0x89; case 0x0160: return 0x8A; case 0x2039: return 0x8B;
    case 0x0152: return 0x8C; case 0x008D: return 0x8D; case 0x017D: return 0x8E;
    case 0x008F: return 0x8F; case 0x0090: return 0x90; case 0x2018: return 0x91;
    case 0x2019: return 0x92; case 0x201C: return 0x93; case 0x201D: return 0x94;
    case 0x2022: return 0x95; case 0x2013: return 0x96; case 0x2014: return 0x97;
    case 0x02DC: return 0x98; case 0x2122: return 0x99; case 0x0161: return 0x9A;
    case 0x203A: return 0x9B; case 0x0153: return 0x9C; case 0x009D: return 0x9D;
    case 0x017E: return 0x9E; case 0x0178: return 0x9F;
    default: return -1;
    }
}

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Never fails: each byte yields exactly one unit, so n units is the exact size and every slot of
// the uninitialised string is written.
QString decodeAnsiRange(const uchar *p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(s.data());
    for (qsizetype i = 0; i < n; ++i)
        o[i] = kAnsiDecode.map[p[i]];
    return s;
}

// Length of the valid UTF-8 sequence starting at p (1..4), or 0 when the bytes
// there are not one. Ranges per the Unicode standard's well-formed table, which
// excludes overlongs, surrogates and anything above U+10FFFF.
inline int utf8SequenceLength(const uchar *p, const uchar *end, uint *cpOut)
{
    const uchar b = *p;
    if (b < 0x80) { *cpOut = b; return 1; }
    // lo and hi narrow only the first continuation byte: E0 needs A0..BF (no overlong three-byte
    // form), ED needs 80..9F (no surrogates), F0 needs 90..BF (no overlong four-byte form), F4
    // needs 80..8F (nothing above U+10FFFF). C0, C1, F5..FF and stray continuation bytes reach the
    // else.
    int need; uint cp; uchar lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) { need = 1; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) {
        need = 2; cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0; else if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3; cp = b & 0x07;
        if (b == 0xF0) lo = 0x90; else if (b == 0xF4) hi = 0x8F;
    } else {
        *cpOut = 0;
        // A cpOut of 0 tells the lenient decoder to skip just this one byte.
        return 0;
    }
    int got = 0;
    const uchar *q = p + 1;
    // Stopping at end makes a sequence cut off by the end of input invalid, and no byte past end
    // is read.
    while (got < need && q < end) {
        const uchar c = *q;
        if (c < (got == 0 ? lo : 0x80) || c > (got == 0 ? hi : 0xBF))
            break;
        // Example E2 80 A8: cp starts at 2, becomes 0x80, then (0x80 << 6) | 0x28 = 0x2028.
        cp = (cp << 6) | (c & 0x3F);
        ++q; ++got;
    }
    // Here cpOut is the lead plus the continuation bytes accepted so far: for E2 80 41 it is 2, so
    // the lenient decoder writes one U+FFFD for E2 80 and then decodes 41 as 'A'.
    if (got < need) {
        *cpOut = uint(q - p);      // length of the maximal invalid subpart
        return 0;
    }
    *cpOut = cp;
    return need + 1;
}

// Decodes UTF-8 into out (room for n units is always enough). Returns the
// number of units written, or -1 at the first invalid sequence when strict.
template <bool Strict>
qsizetype decodeUtf8Into(const uchar *p, qsizetype n, char16_t *out)
{
    // The output never exceeds n units: a sequence of one to three bytes gives one unit, a
    // four-byte one gives two, and each invalid subpart gives one U+FFFD.
    const uchar *end = p + n;
    char16_t *o = out;
    while (p < end) {
        // ASCII runs dominate real text: eight bytes per test.
        while (end - p >= 8) {
            quint64 w;
            // memcpy reads the eight bytes without an alignment requirement; any byte with its
            // high bit set stops the fast path and goes to the byte loop.
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL)
                break;
            for (int i = 0; i < 8; ++i)
                o[i] = p[i];
            o += 8; p += 8;
        }
        if (p >= end)
            break;
        if (*p < 0x80) { *o++ = *p++; continue; }
        uint cp;
        const int len = utf8SequenceLength(p, end, &cp);
        if (len == 0) {
            if constexpr (Strict)
                return -1;
            *o++ = 0xFFFD;
            // cp is 0 for a lead byte that can never start a sequence, so the decoder still
            // advances by at least one byte and always makes progress.
            p += cp > 0 ? cp : 1;
            continue;
        }
        p += len;
        // Example U+1F600: 0x1F600 - 0x10000 = 0xF600; high unit 0xD800 + 0x3D = 0xD83D, low unit
        // 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *o++ = char16_t(0xD800 + (cp >> 10));
            *o++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = char16_t(cp);
        }
    }
    return o - out;
}

template <bool Strict>
std::optional<QString> decodeUtf8Range(const uchar *p, qsizetype n)
{
    // Sized for the worst case of one unit per byte, then cut to the real length.
    QString s(n, Qt::Uninitialized);
    const qsizetype len = decodeUtf8Into<Strict>(p, n, reinterpret_cast<char16_t *>(s.data()));
    if (len < 0)
        return std::nullopt;
    s.resize(len);
    // Example: 99 bytes of three-byte characters give 33 units, below 99 - 24 = 75, so the spare
    // capacity is released; 100 ASCII bytes give 100 units and keep the buffer as is.
    if (len < n - n / 4)
        s.squeeze();   // mostly multi-byte text: don't keep up to 3x the memory
    return s;
}

// Units are copied without checking surrogates, so lone ones survive and re-encode to the same
// bytes; only a dangling odd byte is replaced.
QString decodeUtf16Range(const uchar *p, qsizetype n, bool bigEndian, bool *replaced)
{
    const qsizetype units = n / 2;
    const bool odd = n % 2 != 0;
    // One extra slot for the U+FFFD that stands for the dangling byte.
    QString s(units + (odd ? 1 : 0), Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<char16_t>(p, units, s.data());
    else
        qFromLittleEndian<char16_t>(p, units, s.data());
    if (odd)
        s[units] = QChar(0xFFFD);
    if (replaced)
        *replaced = odd;
    return s;
}

qsizetype firstUnpairedSurrogate(const QString &text)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(u[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

#ifdef __SSE2__
// Whether all eight UTF-16 units of v are below 0x80.
inline bool isAscii8(__m128i v)
{
    // Masking with 0xFF80 keeps the bits at or above 0x80; a zero lane compares as all ones, and
    // the byte mask is 0xFFFF only when all eight lanes are ASCII.
    const __m128i high = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// 8 when u[i, i+8) is all ASCII (each unit one UTF-8 byte), else 0.
inline qsizetype asciiRun8(const char16_t *u, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    // With fewer than eight units left, or without SSE2, this returns 0 and the caller measures
    // one unit at a time.
    if (i + 8 <= n && isAscii8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i))))
        return 8;
#else
    Q_UNUSED(u); Q_UNUSED(i); Q_UNUSED(n);
#endif
    return 0;
}

// Two passes: the first sums the exact byte count with the same per-unit rules the second pass
// writes, so both loops must change together or the writes overrun or leave unused bytes.
QByteArray encodeUtf8(const QString &text, bool bom, qsizetype *firstBad)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    // Exact size first, so a 50 MB text does not allocate three times its size.
    qsizetype size = bom ? 3 : 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (const qsizetype run = asciiRun8(u, i, n)) {
            size += run;
            // run - 1 because the loop's own ++i adds the last one.
            i += run - 1;
            continue;
        }
        const char16_t c = u[i];
        // Examples: U+00E9 takes 2 bytes, U+20AC 3, a surrogate pair 4, a lone surrogate 3 for the
        // U+FFFD written in its place.
        if (c < 0x80) size += 1;
        else if (c < 0x800) size += 2;
        else if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(u[i + 1])) { size += 4; ++i; }
        else size += 3;    // BMP character, or an unpaired surrogate written as U+FFFD
    }
    QByteArray out(size, Qt::Uninitialized);
    uchar *o = reinterpret_cast<uchar *>(out.data());
    if (bom) { *o++ = 0xEF; *o++ = 0xBB; *o++ = 0xBF; }
    qsizetype bad = -1;
    for (qsizetype i = 0; i < n; ++i) {
#ifdef __SSE2__
        if (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
            if (isAscii8(v)) {
                // Eight ASCII units become eight bytes at once.
                _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(v, v));
                o += 8;
                // 7 plus the loop's ++i steps over all eight units.
                i += 7;
                continue;
            }
        }
#endif
        uint c = u[i];
        if (c < 0x80) { *o++ = uchar(c); continue; }
        if (c < 0x800) {
            *o++ = uchar(0xC0 | (c >> 6));
            *o++ = uchar(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (isHighSurrogate(char16_t(c)) && i + 1 < n && isLowSurrogate(u[i + 1])) {
                // Example D83D DE00: (0x3D << 10) + 0x200 + 0x10000 = 0x1F600, written as F0 9F 98
                // 80.
                const uint cp = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
                *o++ = uchar(0xF0 | (cp >> 18));
                *o++ = uchar(0x80 | ((cp >> 12) & 0x3F));
                *o++ = uchar(0x80 | ((cp >> 6) & 0x3F));
                *o++ = uchar(0x80 | (cp & 0x3F));
                ++i;
                continue;
            }
            // Only the first bad offset is kept; the surrogate is still written as U+FFFD so the
            // output stays decodable UTF-8.
            if (bad < 0)
                bad = i;
            c = 0xFFFD;
        }
        *o++ = uchar(0xE0 | (c >> 12));
        *o++ = uchar(0x80 | ((c >> 6) & 0x3F));
        *o++ = uchar(0x80 | (c & 0x3F));
    }
    if (firstBad)
        *firstBad = bad;
    return out;
}

// Always a two-byte mark, then two bytes per unit; surrogates are copied unchanged, so nothing is
// ever unencodable here.
QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    const qsizetype n = text.size();
    QByteArray out(2 + 2 * n, Qt::Uninitialized);
    uchar *o = reinterpret_cast<uchar *>(out.data());
    if (bigEndian) {
        o[0] = 0xFE; o[1] = 0xFF;
        qToBigEndian<char16_t>(text.constData(), n, o + 2);
    } else {
        o[0] = 0xFF; o[1] = 0xFE;
        qToLittleEndian<char16_t>(text.constData(), n, o + 2);
    }
    return out;
}

const uchar *bytesOf(const QByteArray &b) { return reinterpret_cast<const uchar *>(b.constData()); }

// A byte array shorter than the prefix is false before any byte is read.
bool startsWith(const QByteArray &b, std::initializer_list<uchar> prefix)
{
    if (b.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (uchar c : prefix)
        if (uchar(b[i++]) != c)
            return false;
    return true;
}

} // namespace

QString decodeAnsi(const QByteArray &bytes)
{
    return decodeAnsiRange(bytesOf(bytes), bytes.size());
}

// Each unit, or each surrogate pair, gives at most one byte, so n bytes is enough and the array is
// cut to what was written.
QByteArray encodeAnsi(const QString &text, qsizetype *firstBad)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char *o = out.data();
    qsizetype written = 0;
    qsizetype bad = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const int b = ansiByteFor(u[i]);
        if (b >= 0) {
            o[written++] = char(b);
            continue;
        }
        if (bad < 0)
            bad = i;
        // A pair emits a single '?' and counts as one character; e.g. "a😀b" becomes "a?b" with
        // firstBad 1. A lone surrogate gets its own '?'.
        if (isHighSurrogate(u[i]) && i + 1 < n && isLowSurrogate(u[i + 1]))
            ++i;
        o[written++] = '?';
    }
    out.resize(written);
    if (firstBad)
        *firstBad = bad;
    return out;
}

bool ansiCanEncode(QChar c)
{
    return ansiByteFor(c.unicode()) >= 0;
}

// Uses utf8SequenceLength like the strict decoder, so it accepts exactly what decodeUtf8Strict
// accepts; CR and LF found in SSE2 lanes are merged with the scalar flags at the end.
bool isValidUtf8(const char *bytes, qsizetype n, Utf8Scan *scan)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes);
    const uchar *end = p + n;
    bool cr = false, lf = false, separator = false;
#ifdef __SSE2__
    const __m128i vcr = _mm_set1_epi8('\r'), vlf = _mm_set1_epi8('\n');
    __m128i seenCr = _mm_setzero_si128(), seenLf = _mm_setzero_si128();
#endif
    while (p < end) {
#ifdef __SSE2__
        for (; end - p >= 16; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // A block containing any high byte is left to the byte loop; after the next sequence
            // the outer loop tries sixteen-byte blocks again.
            if (_mm_movemask_epi8(v))
                break;
            seenCr = _mm_or_si128(seenCr, _mm_cmpeq_epi8(v, vcr));
            seenLf = _mm_or_si128(seenLf, _mm_cmpeq_epi8(v, vlf));
        }
#endif
        if (p >= end)
            break;
        if (*p < 0x80) {
            cr |= *p == '\r';
            lf |= *p == '\n';
            ++p;
            continue;
        }
        uint cp;
        const int len = utf8SequenceLength(p, end, &cp);
        if (len == 0)
            return false;
        // U+2028 is three bytes, so only the multi-byte path can meet it.
        separator |= cp == 0x2028;
        p += len;
    }
#ifdef __SSE2__
    cr |= _mm_movemask_epi8(seenCr) != 0;
    lf |= _mm_movemask_epi8(seenLf) != 0;
#endif
    // On invalid input the function returns early and scan is left untouched.
    if (scan)
        *scan = {cr, lf, separator};
    return true;
}

std::optional<QString> decodeUtf8Strict(const QByteArray &bytes)
{
    return decodeUtf8Range<true>(bytesOf(bytes), bytes.size());
}

QString decodeUtf8Lenient(const QByteArray &bytes)
{
    // The lenient decoder never returns -1, so the optional always holds a text.
    return *decodeUtf8Range<false>(bytesOf(bytes), bytes.size());
}

// Order matters: the UTF-8 mark is tested first, and input of fewer than two bytes is always None.
BomKind detectBom(const QByteArray &head)
{
    if (startsWith(head, {0xEF, 0xBB, 0xBF}))
        return BomKind::Utf8;
    if (startsWith(head, {0xFE, 0xFF}))
        return BomKind::Utf16BE;
    if (startsWith(head, {0xFF, 0xFE}))
        return BomKind::Utf16LE;
    return BomKind::None;
}

DecodedText decodeDocument(const QByteArray &bytes)
{
    DecodedText d;
    const uchar *p = bytesOf(bytes);
    const qsizetype n = bytes.size();
    const BomKind bom = detectBom(bytes);
    // UTF-16 is chosen by the mark alone; the bytes after it are not validated, so this branch
    // cannot fail.
    if (bom == BomKind::Utf16LE || bom == BomKind::Utf16BE) {
        d.encoding = bom == BomKind::Utf16LE ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        d.hadBom = true;
        d.text = decodeUtf16Range(p + 2, n - 2, bom == BomKind::Utf16BE, &d.replacedBytes);
    } else {
        // The UTF-8 mark is skipped only when strict decoding succeeds; the ANSI fallback decodes
        // from offset 0, so the mark stays in the text as three characters.
        const qsizetype skip = bom == BomKind::Utf8 ? 3 : 0;
        if (auto s = decodeUtf8Range<true>(p + skip, n - skip)) {
            d.text = std::move(*s);
            d.encoding = TextEncoding::Utf8;
            d.hadBom = skip > 0;
        } else {
            d.text = decodeAnsiRange(p, n);
            d.encoding = TextEncoding::Ansi;
        }
    }
    d.lineBreaks = detectLineBreakStyle(d.text);
    return d;
}

std::optional<DecodedText> decodeWithEncoding(const QByteArray &bytes, TextEncoding given,
                                              bool sniffUtf8)
{
    DecodedText d;
    const uchar *p = bytesOf(bytes);
    const qsizetype n = bytes.size();
    // Shared by the UTF-8 encodings and a sniffed ANSI request; it skips a UTF-8 mark whenever one
    // is present, and hadBom follows the bytes, not the encoding asked for.
    auto decodeUtf8Body = [&]() -> bool {
        const qsizetype skip = startsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
        auto s = decodeUtf8Range<true>(p + skip, n - skip);
        if (!s)
            return false;
        d.text = std::move(*s);
        d.encoding = TextEncoding::Utf8;
        d.hadBom = skip > 0;
        return true;
    };
    switch (given) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool big = given == TextEncoding::Utf16BE;
        // Only the mark of the requested byte order is skipped; a mark of the other order is
        // decoded as an ordinary unit.
        const bool mark = startsWith(bytes, big ? std::initializer_list<uchar>{0xFE, 0xFF}
                                                : std::initializer_list<uchar>{0xFF, 0xFE});
        const qsizetype skip = mark ? 2 : 0;
        d.text = decodeUtf16Range(p + skip, n - skip, big, &d.replacedBytes);
        d.encoding = given;
        d.hadBom = mark;
        break;
    }
    case TextEncoding::Utf8:
    // Utf8Bom is recorded as Utf8 by the lambda; whether a mark was present shows only in hadBom.
    case TextEncoding::Utf8Bom:
        if (!decodeUtf8Body())
            return std::nullopt;
        break;
    case TextEncoding::Ansi: {
        bool asUtf8 = false;
        if (sniffUtf8) {
            // Only the first byte above 127 within the limit decides, though its sequence may run
            // past the limit. E.g. "abc" C3 A9 is valid and becomes UTF-8; "abc" E9 20 is not and
            // stays ANSI; all-ASCII input stays ANSI.
            const qsizetype limit = qMin<qsizetype>(n, 16384);
            for (qsizetype i = 0; i < limit; ++i) {
                if (p[i] > 127) {
                    uint cp;
                    asUtf8 = utf8SequenceLength(p + i, p + n, &cp) > 0;
                    break;
                }
            }
        }
        if (asUtf8) {
            // After a positive sniff the whole input must be valid UTF-8, or there is no result.
            if (!decodeUtf8Body())
                return std::nullopt;
        } else {
            d.text = decodeAnsiRange(p, n);
            d.encoding = TextEncoding::Ansi;
        }
        break;
    }
    }
    d.lineBreaks = detectLineBreakStyle(d.text);
    return d;
}

LineBreakStyle detectLineBreakStyle(const QString &text)
{
    // Three vectorised searches beat one branchy loop over every character.
    if (text.contains(QChar(0x2028)))
        return LineBreakStyle::UnicodeSeparator;
    // Example: "a\r\nb\nc" has both CR and LF, so it counts as CrLf; so does an empty text.
    const bool cr = text.contains(u'\r');
    const bool lf = text.contains(u'\n');
    if (cr && !lf) return LineBreakStyle::Cr;
    if (lf && !cr) return LineBreakStyle::Lf;
    return LineBreakStyle::CrLf;
}

QString lineBreakText(LineBreakStyle style)
{
    // CrLf, and any value the switch does not list, give CR LF.
    switch (style) {
    case LineBreakStyle::Lf: return QStringLiteral("\n");
    case LineBreakStyle::Cr: return QStringLiteral("\r");
    case LineBreakStyle::UnicodeSeparator: return QString(QChar(0x2028));
    case LineBreakStyle::CrLf: break;
    }
    return QStringLiteral("\r\n");
}

namespace {
inline bool isLineBreakUnit(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028; }

#ifdef __SSE2__
// Lanes of v holding CR, LF or U+2028, two mask bits per lane.
inline int lineBreakMask(__m128i v)
{
    // Each 16-bit compare fills both bytes of a matching lane, so the byte mask holds two bits per
    // lane and dividing a bit index by two gives the lane.
    const __m128i cr = _mm_set1_epi16(0x0D), lf = _mm_set1_epi16(0x0A), ls = _mm_set1_epi16(short(0x2028));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)),
                                          _mm_cmpeq_epi16(v, ls)));
}
#endif

// Offset of the first CR, LF or U+2028 in u[i, n), or n; eight units at a time.
qsizetype findBreakUnit(const char16_t *u, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    // The lowest set bit is the first match: mask 0x0030 gives ctz 4, lane 2.
    for (; i + 8 <= n; i += 8)
        if (const int mask = lineBreakMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i))))
            return i + __builtin_ctz(unsigned(mask)) / 2;
#endif
    while (i < n && !isLineBreakUnit(u[i]))
        ++i;
    return i;
}

// Offset of the last CR, LF or U+2028 in u[0, r), or -1.
qsizetype findLastBreakUnit(const char16_t *u, qsizetype r)
{
#ifdef __SSE2__
    // Loads u[r - 8, r); the highest set bit is the last match: mask 0xC000 gives bit 15, lane 7,
    // offset r - 1.
    for (; r >= 8; r -= 8)
        if (const int mask = lineBreakMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(u + r - 8))))
            return r - 8 + (31 - __builtin_clz(unsigned(mask))) / 2;
#endif
    // The scalar tail covers the first units left below eight; r ends at -1 when none is a break.
    while (--r >= 0 && !isLineBreakUnit(u[r])) {
    }
    return r;
}
} // namespace

QString convertLineBreaks(QString text, LineBreakStyle style)
{
    const QString sep = lineBreakText(style);
    const char16_t s0 = sep.at(0).unicode();
    const qsizetype sl = sep.size();
    const qsizetype n = text.size();
    // One scan that visits the breaks only; on a text that needs nothing it is all.
    qsizetype crLf = 0, single = 0, kept = 0;
    {
        const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
        // The loop jumps from break to break, so text between breaks is examined only by the
        // vector search.
        for (qsizetype i = findBreakUnit(u, 0, n); i < n; i = findBreakUnit(u, i, n)) {
            if (u[i] == u'\r' && i + 1 < n && u[i + 1] == u'\n') {
                ++crLf;
                // Only CR LF has two units, so a CR LF pair is already right exactly when sl is 2,
                // and a single break only when sl is 1 and it is the target unit.
                kept += sl == 2;
                i += 2;
            } else {
                ++single;
                kept += sl == 1 && u[i] == s0;
                ++i;
            }
        }
    }
    // Nothing to change: the text is returned without writing to it, so a shared string is not
    // detached.
    if (kept == crLf + single)
        return text;
    // A break written as it already is adds nothing: sl equals its length.
    const qsizetype m = n + single * (sl - 1) + crLf * (sl - 2);

    if (m > n) {
        // Only CR LF grows a text, and then no break shrinks it: rewritten from
        // the end in place, the writes never overtake the reads, and a text we
        // hold alone is not copied (resize reallocates).
        text.resize(m);
        char16_t *p = reinterpret_cast<char16_t *>(text.data());
        // r is the end of the unread original, w the end of the unwritten result; when they meet,
        // everything before is already in place, so the loop stops early.
        qsizetype r = n, w = m;
        while (w > r) {
            const qsizetype i = findLastBreakUnit(p, r);
            // The units between the break and r move as one block.
            const qsizetype run = r - i - 1;
            w -= run;
            std::memmove(p + w, p + i + 1, size_t(run) * sizeof(char16_t));
            // An LF preceded by CR is one CR LF break; the read end then moves before the CR.
            const bool pair = p[i] == u'\n' && i > 0 && p[i - 1] == u'\r';
            r = pair ? i - 1 : i;
            w -= sl;
            // A break already in the target form is moved as it is (memmove, since source and
            // target may overlap); any other break gets the separator.
            if (pair ? sl == 2 : (sl == 1 && p[i] == s0))
                std::memmove(p + w, p + r, size_t(sl) * sizeof(char16_t));
            else
                std::memcpy(p + w, sep.constData(), size_t(sl) * sizeof(char16_t));
        }
        return text;
    }
    // Shrinking or the same size: rewritten from the start in place.
    char16_t *p = reinterpret_cast<char16_t *>(text.data());
    qsizetype w = 0;
    // Every replacement here is no longer than its break: with sl 2 and m not above n there is no
    // single break, and sl 1 never lengthens one, so w never passes r.
    for (qsizetype r = 0; r < n;) {
        const qsizetype j = findBreakUnit(p, r, n);
        if (w != r)
            std::memmove(p + w, p + r, size_t(j - r) * sizeof(char16_t));
        w += j - r;
        if (j == n)
            break;
        // A CR LF pair is consumed as one break.
        r = j + ((p[j] == u'\r' && j + 1 < n && p[j + 1] == u'\n') ? 2 : 1);
        std::memcpy(p + w, sep.constData(), size_t(sl) * sizeof(char16_t));
        w += sl;
    }
    // w ends at exactly m, so only the stale tail is dropped.
    text.truncate(m);
    return text;
}

// ANSI ignores writeBom; UTF-16 reports nothing unencodable and always writes its mark.
QByteArray encodeDocument(const QString &text, TextEncoding enc, bool writeBom,
                          qsizetype *firstBad)
{
    switch (enc) {
    case TextEncoding::Ansi:
        return encodeAnsi(text, firstBad);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        if (firstBad)
            *firstBad = -1;
        return encodeUtf16(text, enc == TextEncoding::Utf16BE);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return encodeUtf8(text, writeBom || enc == TextEncoding::Utf8Bom, firstBad);
}

qsizetype findUnencodable(const QString &text, TextEncoding enc)
{
    switch (enc) {
    // A surrogate has no ANSI byte, so a pair reports the offset of its high unit, the same offset
    // encodeAnsi gives as firstBad.
    case TextEncoding::Ansi: {
        const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
        for (qsizetype i = 0, n = text.size(); i < n; ++i)
            if (ansiByteFor(u[i]) < 0)
                return i;
        return -1;
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return -1;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    // For UTF-8 only unpaired surrogates count, matching what encodeUtf8 reports.
    return firstUnpairedSurrogate(text);
}

QString fixBrokenUtf8(const QString &text)
{
    // Characters without an ANSI byte become '?' before decoding, so they come back as '?'; byte
    // runs that are not valid UTF-8 become U+FFFD.
    return decodeUtf8Lenient(encodeAnsi(text));
}

QString removeMisreadUtf8Mark(const QString &text)
{
    // EF, BB and BF decode through the ANSI table to the same code points, so a misread mark is
    // these three characters; it is removed only at the very start.
    static const QString misread = QStringLiteral(u"\u00EF\u00BB\u00BF");
    return text.startsWith(misread) ? text.mid(3) : text;
}

QString encodingStatusText(TextEncoding enc)
{
    // Utf8 and Utf8Bom share one status name; the mark does not show here.
    switch (enc) {
    case TextEncoding::Ansi: return QStringLiteral("ANSI");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom: break;
    }
    return QStringLiteral("UTF-8");
}

QString encodingSettingValue(TextEncoding enc)
{
    switch (enc) {
    case TextEncoding::Ansi: return QStringLiteral("ANSI");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF16LEBOM");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF16BEBOM");
    case TextEncoding::Utf8Bom: return QStringLiteral("UTF8BOM");
    case TextEncoding::Utf8: break;
    }
    return QStringLiteral("UTF8");
}

std::optional<TextEncoding> encodingFromSettingValue(const QString &value)
{
    // Tries all five encodings against their setting names; the match is exact and case-sensitive,
    // so the names round-trip with encodingSettingValue.
    for (TextEncoding e : {TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                           TextEncoding::Utf8, TextEncoding::Utf8Bom})
        if (value == encodingSettingValue(e))
            return e;
    return std::nullopt;
}

QString encodingDialogText(TextEncoding enc)
{
    return enc == TextEncoding::Utf8Bom ? QStringLiteral("UTF-8 BOM") : encodingStatusText(enc);
}

SaveEncoding saveEncodingForIndex(int saveIndex, std::optional<TextEncoding> checkedItem)
{
    // Indexes follow the TextEncoding numbering. Example: index -1 with Utf16BE checked gives 2,
    // so {Utf16BE, true}; nothing checked gives ANSI without a mark.
    if (saveIndex < 0 || saveIndex > 4)
        saveIndex = checkedItem ? int(*checkedItem) : int(TextEncoding::Ansi);
    switch (TextEncoding(saveIndex)) {
    case TextEncoding::Ansi: return {TextEncoding::Ansi, false};
    case TextEncoding::Utf16LE: return {TextEncoding::Utf16LE, true};
    case TextEncoding::Utf16BE: return {TextEncoding::Utf16BE, true};
    case TextEncoding::Utf8: return {TextEncoding::Utf8, false};
    case TextEncoding::Utf8Bom: break;
    }
    // Utf8Bom is written as Utf8 with writeBom set, which encodeDocument treats the same as
    // Utf8Bom.
    return {TextEncoding::Utf8, true};
}

int saveDialogIndexForDefault(const QString &defaultEncodingValue, int current)
{
    // The enum value is the dialog index, since both follow the same order.
    if (auto e = encodingFromSettingValue(defaultEncodingValue))
        return int(*e);
    return current;
}
