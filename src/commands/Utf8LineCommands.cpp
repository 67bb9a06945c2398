#include "commands/Utf8LineCommands.h"
#include "files/TextEncoding.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

inline bool isBreak(char c) { return c == '\r' || c == '\n'; }

// The line-list rule on bytes: CR LF, lone CR and lone LF each end a line.
// With only one of the two in the text, the C library's scan does the work.
class Breaks
{
public:
    explicit Breaks(const Utf8Document &d) : m_p(d.data), m_n(d.size), m_cr(d.hasCr), m_lf(d.hasLf) {}

    // First break in [i, n), or n.
    qsizetype next(qsizetype i) const
    {
        if (!m_cr || !m_lf) {
            const void *q = std::memchr(m_p + i, m_cr ? '\r' : '\n', size_t(m_n - i));
            return q ? static_cast<const char *>(q) - m_p : m_n;
        }
#ifdef __SSE2__
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        for (; i + 16 <= m_n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_p + i));
            const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
            if (m)
                return i + __builtin_ctz(unsigned(m));
        }
#endif
        for (; i < m_n; ++i)
            if (isBreak(m_p[i]))
                return i;
        return m_n;
    }

    // Last break in [0, end), or -1.
    qsizetype previous(qsizetype end) const
    {
        if (!m_cr || !m_lf) {
            const void *q = memrchr(m_p, m_cr ? '\r' : '\n', size_t(end));
            return q ? static_cast<const char *>(q) - m_p : -1;
        }
#ifdef __SSE2__
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        for (; end >= 16; end -= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_p + end - 16));
            const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
            if (m)
                return end - 16 + (31 - __builtin_clz(unsigned(m)));
        }
#endif
        for (; end > 0; --end)
            if (isBreak(m_p[end - 1]))
                return end - 1;
        return -1;
    }

    // Length of the break at j (2 for CR LF).
    qsizetype lengthAt(qsizetype j) const { return (m_p[j] == '\r' && j + 1 < m_n && m_p[j + 1] == '\n') ? 2 : 1; }
    // Start of the break that ends at j (inclusive): a CR LF pair starts one earlier.
    qsizetype startOf(qsizetype j) const { return (m_p[j] == '\n' && j > 0 && m_p[j - 1] == '\r') ? j - 1 : j; }

private:
    const char *m_p;
    qsizetype m_n;
    bool m_cr, m_lf;
};

// A text argument the byte twins can hold as UTF-8: it survives the round
// trip (no lone surrogate) and holds no line break.
std::optional<QByteArray> plainUtf8Argument(const QString &s)
{
    QByteArray b = s.toUtf8();
    if (QString::fromUtf8(b) != s || b.contains('\r') || b.contains('\n') || b.contains("\xE2\x80\xA8"))
        return std::nullopt;
    return b;
}

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// A-Z to a-z (or back) from s to o, sixteen bytes at a time.
void mapAsciiCase(const char *s, char *o, qsizetype n, bool upper)
{
    const char first = upper ? 'a' : 'A';
    qsizetype i = 0;
#ifdef __SSE2__
    // Bytes above 127 compare as negative and so stay out of the range.
    const __m128i lo = _mm_set1_epi8(char(first - 1)), hi = _mm_set1_epi8(char(first + 26));
    const __m128i bit = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i in = _mm_and_si128(_mm_cmpgt_epi8(v, lo), _mm_cmplt_epi8(v, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), _mm_xor_si128(v, _mm_and_si128(in, bit)));
    }
#endif
    for (; i < n; ++i)
        o[i] = (s[i] >= first && s[i] < first + 26) ? char(s[i] ^ 0x20) : s[i];
}

// s[0, n) with A-Z mapped, in pieces of the output buffer.
void putAsciiCase(ByteOutput &out, const char *s, qsizetype n, bool upper)
{
    while (n > 0) {
        const qsizetype k = std::min(n, ByteOutput::kPiece);
        mapAsciiCase(s, out.room(k), k, upper);
        out.advance(k);
        s += k;
        n -= k;
    }
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two Base64 characters of every 12 bits: half the lookups.
struct Base64Pairs {
    char chars[4096][2];
};
const Base64Pairs &base64Pairs()
{
    static const Base64Pairs pairs = [] {
        Base64Pairs p;
        for (int i = 0; i < 4096; ++i) {
            p.chars[i][0] = kBase64[i >> 6];
            p.chars[i][1] = kBase64[i & 63];
        }
        return p;
    }();
    return pairs;
}

// Base64 in lines of 76 characters with sep between them, fed in pieces.
class Base64Lines
{
public:
    Base64Lines(ByteOutput &out, QByteArrayView sep) : m_out(out), m_sep(sep) {}

    void feed(const char *s, qsizetype k)
    {
        const uchar *u = reinterpret_cast<const uchar *>(s);
        while (m_pending > 0 && m_pending < 3 && k > 0) {
            m_group[m_pending++] = *u++;
            --k;
        }
        if (m_pending == 3) {
            group(m_group[0], m_group[1], m_group[2]);
            m_pending = 0;
        }
        // Whole groups, as many at a time as the current line has room for.
        while (k >= 3) {
            if (m_column == 76) {
                m_out.put(m_sep);
                m_column = 0;
            }
            const qsizetype groups = std::min<qsizetype>(k / 3, (76 - m_column) / 4);
            char *o = m_out.room(groups * 4);
            const Base64Pairs &pairs = base64Pairs();
            qsizetype g = 0;
            // Two groups from one eight-byte read while eight bytes are there.
            for (; g + 2 <= groups && k - g * 3 >= 8; g += 2, u += 6, o += 8) {
                const quint64 w = qFromBigEndian<quint64>(u);
                const quint32 v1 = quint32(w >> 40), v2 = quint32(w >> 16) & 0xffffff;
                std::memcpy(o, pairs.chars[v1 >> 12], 2);
                std::memcpy(o + 2, pairs.chars[v1 & 0xfff], 2);
                std::memcpy(o + 4, pairs.chars[v2 >> 12], 2);
                std::memcpy(o + 6, pairs.chars[v2 & 0xfff], 2);
            }
            for (; g < groups; ++g, u += 3, o += 4) {
                const quint32 v = quint32(u[0]) << 16 | quint32(u[1]) << 8 | u[2];
                std::memcpy(o, pairs.chars[v >> 12], 2);
                std::memcpy(o + 2, pairs.chars[v & 0xfff], 2);
            }
            m_out.advance(groups * 4);
            m_column += int(groups) * 4;
            k -= groups * 3;
        }
        while (k-- > 0)
            m_group[m_pending++] = *u++;
    }

    void finish()
    {
        if (m_pending == 0)
            return;
        const uchar a = m_group[0], b = m_pending > 1 ? m_group[1] : 0;
        char *o = startGroup();
        o[0] = kBase64[a >> 2];
        o[1] = kBase64[((a & 3) << 4) | (b >> 4)];
        o[2] = m_pending > 1 ? kBase64[(b & 15) << 2] : '=';
        o[3] = '=';
        m_out.advance(4);
        m_pending = 0;
    }

private:
    char *startGroup()
    {
        if (m_column == 76) {
            m_out.put(m_sep);
            m_column = 0;
        }
        m_column += 4;
        return m_out.room(4);
    }
    void group(uchar a, uchar b, uchar c)
    {
        char *o = startGroup();
        o[0] = kBase64[a >> 2];
        o[1] = kBase64[((a & 3) << 4) | (b >> 4)];
        o[2] = kBase64[((b & 15) << 2) | (c >> 6)];
        o[3] = kBase64[c & 63];
        m_out.advance(4);
    }

    ByteOutput &m_out;
    QByteArrayView m_sep;
    uchar m_group[3] = {};
    int m_pending = 0;
    int m_column = 0;
};

} // namespace

std::optional<Utf8Document> utf8Document(QByteArrayView file)
{
    const char *p = file.data();
    qsizetype n = file.size();
    const auto startsWith = [&](const char *mark, qsizetype k) { return n >= k && std::memcmp(p, mark, size_t(k)) == 0; };
    if (startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2))
        return std::nullopt;
    Utf8Document d;
    if (startsWith("\xEF\xBB\xBF", 3)) {
        d.bom = true;
        p += 3;
        n -= 3;
    }
    // Bytes that are not UTF-8 load as ANSI, and U+2028 is a line break of its own.
    Utf8Scan scan;
    if (!isValidUtf8(p, n, &scan) || scan.lineSeparator)
        return std::nullopt;
    const bool cr = scan.cr, lf = scan.lf;
    d.eol = cr && !lf ? QByteArrayView("\r") : lf && !cr ? QByteArrayView("\n") : QByteArrayView("\r\n");
    d.uniformBreaks = !(cr && lf);
    d.hasCr = cr;
    d.hasLf = lf;
    d.data = p;
    d.size = n;
    return d;
}

std::vector<quint32> utf8LineStarts(const char *p, qsizetype n, const Utf8Scan &scan)
{
    Utf8Document d;
    d.data = p;
    d.size = n;
    d.hasCr = scan.cr;
    d.hasLf = scan.lf;
    const Breaks breaks(d);
    std::vector<quint32> starts;
    for (qsizetype start = 0; start < n;) {
        starts.push_back(quint32(start));
        const qsizetype end = breaks.next(start);
        start = end < n ? end + breaks.lengthAt(end) : n;
    }
    starts.push_back(quint32(n));
    return starts;
}

void putWithLineBreaks(QByteArrayView text, QByteArrayView eol, bool bom, ByteSink &sink)
{
    Utf8Document d;
    d.data = text.data();
    d.size = text.size();
    d.hasCr = d.hasLf = true;
    const Breaks breaks(d);
    const char *p = text.data();
    const qsizetype n = text.size();
    // Breaks already written as eol need no rewriting: pass the text whole.
    bool asIs = true;
    for (qsizetype i = breaks.next(0); i < n && asIs; i = breaks.next(i + breaks.lengthAt(i)))
        asIs = QByteArrayView(p + i, breaks.lengthAt(i)) == eol;
    if (asIs) {
        if (bom)
            sink.write("\xEF\xBB\xBF", 3);
        sink.write(p, n);
        return;
    }
    ByteOutput out(sink, bom);
    for (qsizetype start = 0;;) {
        const qsizetype end = breaks.next(start);
        out.put(p + start, end - start);
        if (end == n)
            break;
        out.put(eol);
        start = end + breaks.lengthAt(end);
    }
    out.flush();
}

bool reverseLineSequenceUtf8(QByteArrayView file, ByteSink &sink)
{
    const auto d = utf8Document(file);
    if (!d || d->size == 0)
        return false;
    const char *p = d->data;
    const Breaks breaks(*d);
    ByteOutput out(sink, d->bom);
    // From the end, as the lines come out; a final break adds no empty line.
    qsizetype end = d->size;
    if (isBreak(p[end - 1]))
        end = breaks.startOf(end - 1);
    for (;;) {
        const qsizetype b = breaks.previous(end);
        out.put(p + b + 1, end - b - 1);
        out.put(d->eol);
        if (b < 0)
            break;
        end = breaks.startOf(b);
    }
    out.flush();
    return true;
}

bool filterUsingTextUtf8(QByteArrayView file, FilterKind kind, const QString &needle, TextTest test,
                         bool caseSensitive, ByteSink &sink)
{
    if (needle.isEmpty())
        return false;
    auto nb = plainUtf8Argument(needle);
    const auto d = utf8Document(file);
    if (!nb || !d || d->size == 0)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    // Folding A-Z keeps every length, so lines sit at the same offsets in hay.
    QByteArray folded;
    const char *hay = p;
    if (!caseSensitive) {
        folded.resize(n);
        mapAsciiCase(p, folded.data(), n, false);
        hay = folded.constData();
        mapAsciiCase(nb->constData(), nb->data(), nb->size(), false);
    }
    const char *np = nb->constData();
    const qsizetype nl = nb->size();
    const Breaks breaks(*d);
    ByteOutput out(sink, d->bom);
    qsizetype found = -1;   // next match at or after the current line, once searched
    for (qsizetype start = 0; start < n;) {
        const qsizetype end = breaks.next(start);
        bool match = false;
        const qsizetype len = end - start;
        switch (test) {
        case TextTest::Contains:
            // One search finds the next match for all the lines before it.
            if (found < start) {
                const void *q = memmem(hay + start, size_t(n - start), np, size_t(nl));
                found = q ? static_cast<const char *>(q) - hay : n;
            }
            match = found < end;
            break;
        case TextTest::StartsWith:
            match = len >= nl && std::memcmp(hay + start, np, size_t(nl)) == 0;
            break;
        case TextTest::EndsWith:
            match = len >= nl && std::memcmp(hay + end - nl, np, size_t(nl)) == 0;
            break;
        }
        if (match != (kind == FilterKind::Unwanted))
            out.put(p + start, len);
        out.put(d->eol);
        start = end < n ? end + breaks.lengthAt(end) : n;
    }
    out.flush();
    return true;
}

bool asciiCaseUtf8(QByteArrayView file, bool upper, ByteSink &sink)
{
    const auto d = utf8Document(file);
    if (!d || d->size == 0)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    ByteOutput out(sink, d->bom);
    if (d->uniformBreaks) {
        putAsciiCase(out, p, n, upper);
    } else {
        // Mixed breaks: every one becomes eol, as the document is written.
        const Breaks breaks(*d);
        for (qsizetype start = 0;;) {
            const qsizetype end = breaks.next(start);
            putAsciiCase(out, p + start, end - start, upper);
            if (end == n)
                break;
            out.put(d->eol);
            start = end + breaks.lengthAt(end);
        }
    }
    out.flush();
    return true;
}

bool base64EncodeUtf8(QByteArrayView file, ByteSink &sink)
{
    const auto d = utf8Document(file);
    if (!d || d->size == 0)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    // The text is encoded with CR LF breaks; the lines of the result are then
    // written with the document's own break.
    ByteOutput out(sink, d->bom);
    Base64Lines b64(out, d->eol);
    if (!d->hasCr && !d->hasLf) {
        b64.feed(p, n);
    } else {
        // The lines and their CR LF gathered into pieces: the encoder runs
        // over long stretches, not a line at a time.
        QByteArray stage(ByteOutput::kPiece, Qt::Uninitialized);
        qsizetype staged = 0;
        const auto put = [&](const char *s, qsizetype k) {
            if (staged + k > stage.size()) {
                b64.feed(stage.constData(), staged);
                staged = 0;
            }
            if (k > stage.size()) {
                b64.feed(s, k);
            } else {
                std::memcpy(stage.data() + staged, s, size_t(k));
                staged += k;
            }
        };
        const Breaks breaks(*d);
        for (qsizetype start = 0;;) {
            const qsizetype end = breaks.next(start);
            put(p + start, end - start);
            if (end == n)
                break;
            put("\r\n", 2);
            start = end + breaks.lengthAt(end);
        }
        b64.feed(stage.constData(), staged);
    }
    b64.finish();
    out.flush();
    return true;
}

bool combineLinesUtf8(QByteArrayView file, const QString &between, ByteSink &sink)
{
    const auto sep = plainUtf8Argument(between);
    const auto d = utf8Document(file);
    if (!sep || !d || d->size == 0)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    const Breaks breaks(*d);
    ByteOutput out(sink, d->bom);
    const auto trimmed = [](char c) { return uchar(c) <= 32; };
    for (qsizetype start = 0; start < n;) {
        const qsizetype end = breaks.next(start);
        qsizetype b = start, e = end;
        while (b < e && trimmed(p[b]))
            ++b;
        while (e > b && trimmed(p[e - 1]))
            --e;
        if (start > 0)
            out.put(*sep);
        out.put(p + b, e - b);
        start = end < n ? end + breaks.lengthAt(end) : n;
    }
    out.flush();
    return true;
}

bool deleteEmptyLinesUtf8(QByteArrayView file, bool trulyEmpty, ByteSink &sink, qint64 *deleted)
{
    const auto d = utf8Document(file);
    if (!d || d->size == 0)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    const Breaks breaks(*d);
    ByteOutput out(sink, d->bom);
    // Every kept line is followed by eol. Where the file's breaks are all eol
    // already, a run of kept lines goes out as it stands in the file.
    qsizetype run = 0;   // start of the pending run of kept lines
    *deleted = 0;
    for (qsizetype start = 0; start < n;) {
        const qsizetype end = breaks.next(start);
        const qsizetype next = end < n ? end + breaks.lengthAt(end) : n;
        const bool drop = trulyEmpty ? end == start
                                     : std::all_of(p + start, p + end, [](char c) { return uchar(c) <= 32; });
        if (drop) {
            ++*deleted;
            out.put(p + run, start - run);
            run = next;
        } else if (!d->uniformBreaks) {
            out.put(p + start, end - start);
            out.put(d->eol);
            run = next;
        }
        start = next;
    }
    out.put(p + run, n - run);
    // The last line kept, without a break of its own in the file.
    if (d->uniformBreaks && run < n && !isBreak(p[n - 1]))
        out.put(d->eol);
    out.flush();
    return true;
}
