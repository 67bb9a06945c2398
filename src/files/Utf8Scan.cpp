#include "files/Utf8Scan.h"

#include <QIODevice>
#include <bit>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Length of the well-formed sequence at p (1 to 4), 0 when it is ill-formed,
// -1 when the bytes up to end are a proper start of one that end cuts off.
// Ranges per the Unicode standard's well-formed table (no overlongs, no
// surrogates, nothing above U+10FFFF), as the strict decoder has them.
int sequenceLength(const uchar *p, const uchar *end)
{
    const uchar b = *p;
    if (b < 0x80)
        return 1;
    int need;
    uchar lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        if (b == 0xE0) lo = 0xA0;
        else if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        if (b == 0xF0) lo = 0x90;
        else if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k <= need; ++k) {
        if (p + k >= end)
            return -1;
        const uchar c = p[k];
        if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return need + 1;
}

} // namespace

qsizetype scanUtf8Part(QByteArrayView part, bool last, LineBreakCounts &counts)
{
    const uchar *p = reinterpret_cast<const uchar *>(part.data());
    const qsizetype n = part.size();
    const uchar *end = p + n;
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time; the load one byte further on finds the
        // LF of a CR LF pair, so the pair is counted at its CR. The counts are
        // kept per byte lane and summed before a lane can overflow.
        {
            const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
            __m128i crs = zero, lfs = zero, pairs = zero;
            int steps = 0;
            const auto sum = [&zero](__m128i lanes) {
                const __m128i s = _mm_sad_epu8(lanes, zero);
                return qint64(_mm_cvtsi128_si32(s)) + qint64(_mm_cvtsi128_si32(_mm_srli_si128(s, 8)));
            };
            const auto flush = [&] {
                counts.cr += sum(crs);
                counts.lf += sum(lfs);
                counts.crLf += sum(pairs);
                crs = lfs = pairs = zero;
                steps = 0;
            };
            const qsizetype from = i;
            while (i + 16 < n) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
                if (_mm_movemask_epi8(v) != 0)
                    break;
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 1));
                const __m128i isCr = _mm_cmpeq_epi8(v, cr);
                // A match is -1 in its lane: subtracting it counts one.
                crs = _mm_sub_epi8(crs, isCr);
                lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(v, lf));
                pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)));
                i += 16;
                if (++steps == 255)
                    flush();
            }
            flush();
            counts.utf16Units += i - from;
        }
        if (i >= n)
            break;
#endif
        const uchar b = p[i];
        if (b < 0x80) {
            if (b == '\r') {
                if (i + 1 == n && !last)
                    return i;   // its LF may begin the next part
                ++counts.cr;
                if (i + 1 < n && p[i + 1] == '\n')
                    ++counts.crLf;
            } else if (b == '\n') {
                ++counts.lf;
            }
            ++counts.utf16Units;
            ++i;
            continue;
        }
        const int len = sequenceLength(p + i, end);
        if (len < 0)
            return last ? -1 : i;
        if (len == 0)
            return -1;
        if (len == 3 && b == 0xE2 && p[i + 1] == 0x80 && p[i + 2] == 0xA8)
            ++counts.lineSeparators;
        counts.utf16Units += len == 4 ? 2 : 1;   // above U+FFFF: a surrogate pair
        i += len;
    }
    return n;
}

bool scanUtf8(QByteArrayView text, LineBreakCounts *counts)
{
    LineBreakCounts c;
    const bool valid = scanUtf8Part(text, true, c) == text.size();
    if (counts)
        *counts = c;
    return valid;
}

LineBreakStyle lineBreakStyleOf(const LineBreakCounts &c)
{
    if (c.lineSeparators > 0)
        return LineBreakStyle::UnicodeSeparator;
    if (c.cr > 0 && c.lf == 0)
        return LineBreakStyle::Cr;
    if (c.lf > 0 && c.cr == 0)
        return LineBreakStyle::Lf;
    return LineBreakStyle::CrLf;
}

qint64 crLfLength(qint64 bytes, const LineBreakCounts &c)
{
    // A lone CR or LF gains a byte; U+2028 (three bytes) becomes two.
    return bytes + (c.cr - c.crLf) + (c.lf - c.crLf) - c.lineSeparators;
}

qint64 crLfUtf16Units(const LineBreakCounts &c)
{
    // A lone CR or LF gains a unit, and so does U+2028 (one unit, then two).
    return c.utf16Units + (c.cr - c.crLf) + (c.lf - c.crLf) + c.lineSeparators;
}

void appendWithCrLfBreaks(QByteArrayView part, QByteArray &out)
{
    const char *p = part.data();
    const qsizetype n = part.size();
    // Written in place: at most every byte is a break that doubles.
    const qsizetype oldSize = out.size();
    out.resize(oldSize + 2 * n);
    char *o = out.data() + oldSize;
    qsizetype from = 0;
    qsizetype i = 0;
    auto copyTo = [&](qsizetype to) {
        if (to == from)
            return; // an empty part has no data pointer to copy from
        std::memcpy(o, p + from, size_t(to - from));
        o += to - from;
    };
    while (i < n) {
#if defined(__SSE2__)
        // Skip runs without CR, LF or the first byte of U+2028.
        while (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const int hit = _mm_movemask_epi8(_mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xE2)))));
            if (hit) {
                i += std::countr_zero(unsigned(hit));
                break;
            }
            i += 16;
        }
        if (i >= n)
            break;
#endif
        const char c = p[i];
        if (c == '\r') {
            if (i + 1 < n && p[i + 1] == '\n') {
                i += 2;
                continue;
            }
            copyTo(i + 1);
            *o++ = '\n';
            from = ++i;
        } else if (c == '\n') {
            copyTo(i);
            *o++ = '\r';
            *o++ = '\n';
            from = ++i;
        } else if (c == char(0xE2) && i + 2 < n && p[i + 1] == char(0x80) && p[i + 2] == char(0xA8)) {
            copyTo(i);
            *o++ = '\r';
            *o++ = '\n';
            i += 3;
            from = i;
        } else {
            ++i;
        }
    }
    copyTo(n);
    out.truncate(o - out.constData());
}

namespace {
constexpr qsizetype kHeadBytes = 64;

[[noreturn]] void readFailed(QIODevice &in)
{
    const QString why = in.errorString();
    throw std::runtime_error(why.isEmpty() ? std::string("Read error") : why.toStdString());
}
}

std::optional<Utf8FileScan> scanUtf8File(QIODevice &in, qsizetype partSize)
{
    partSize = qMax<qsizetype>(partSize, 16);
    if (!in.seek(0))
        readFailed(in);
    Utf8FileScan scan;
    // Room for the few bytes a part leaves to the next one.
    QByteArray buf(partSize + 4, Qt::Uninitialized);
    qsizetype have = 0;
    bool first = true;
    for (;;) {
        const qint64 got = in.read(buf.data() + have, partSize);
        if (got < 0)
            readFailed(in);
        have += got;
        const bool last = got == 0 || in.atEnd();
        qsizetype start = 0;
        if (first) {
            first = false;
            if (have >= 3 && std::memcmp(buf.constData(), "\xEF\xBB\xBF", 3) == 0) {
                scan.hadBom = true;
                start = 3;
            }
        }
        const qsizetype took = scanUtf8Part(QByteArrayView(buf.constData() + start, have - start), last, scan.counts);
        if (took < 0)
            return std::nullopt;
        if (took > 0)
            scan.parts.push_back(took);
        if (scan.head.size() < kHeadBytes)
            scan.head.append(buf.constData() + start, qMin(took, kHeadBytes - scan.head.size()));
        scan.bytes += took;
        if (last)
            break;
        have -= start + took;
        std::memmove(buf.data(), buf.constData() + start + took, size_t(have));
    }
    return scan;
}

void readUtf8Parts(QIODevice &in, const Utf8FileScan &scan, const std::function<void(QByteArrayView)> &take)
{
    if (!in.seek(scan.hadBom ? 3 : 0))
        readFailed(in);
    qsizetype largest = 0;
    for (qsizetype size : scan.parts)
        largest = qMax(largest, size);
    QByteArray buf(largest, Qt::Uninitialized);
    for (qsizetype size : scan.parts) {
        qsizetype have = 0;
        while (have < size) {
            const qint64 got = in.read(buf.data() + have, size - have);
            if (got < 0)
                readFailed(in);
            if (got == 0)
                throw std::runtime_error("The file changed while it was read");
            have += got;
        }
        take(QByteArrayView(buf.constData(), size));
    }
    if (!in.atEnd())
        throw std::runtime_error("The file changed while it was read");
}
