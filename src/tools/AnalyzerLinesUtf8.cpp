// The Line table from a UTF-8 file's bytes (see AnalyzerLinesUtf8.h): lines
// are views into the file, counted in a hash table of their offsets, sorted by
// the table collation (for ASCII text by one weight per byte, read from the
// collator), and written row by row.
#include "tools/AnalyzerLinesUtf8.h"
#include "commands/CollationKeys.h"
#include "tools/AnalyzerSort.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace analyzer {

namespace {

struct Line {
    quint32 start;
    quint32 length;
    quint32 count;
};

inline quint64 hashBytes(const char *p, size_t n)
{
    quint64 h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    quint64 w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

// The distinct lines with their counts, in the order first met: open
// addressing over entry numbers with a hash tag beside each, sized once for
// the number of lines so it never grows. Lines come in batches whose cells
// are fetched ahead: the table is far larger than the cache.
class DistinctLines
{
public:
    DistinctLines(const char *text, size_t lineCount) : m_text(text)
    {
        size_t cells = 16;
        while (cells < lineCount * 2)
            cells *= 2;
        m_cells.assign(cells, 0);
        m_mask = cells - 1;
        lines.reserve(lineCount);
    }

    void add(quint32 start, quint32 length)
    {
        const quint64 h = hashBytes(m_text + start, length);
        __builtin_prefetch(&m_cells[size_t(h) & m_mask]);
        m_pending[m_count++] = {h, start, length};
        if (m_count == kBatch)
            flush();
    }

    void flush()
    {
        for (int k = 0; k < m_count; ++k)
            insert(m_pending[k].hash, m_pending[k].start, m_pending[k].length);
        m_count = 0;
    }

    std::vector<Line> lines;

private:
    static constexpr int kBatch = 16;
    struct Pending {
        quint64 hash;
        quint32 start, length;
    };

    void insert(quint64 h, quint32 start, quint32 length)
    {
        const quint32 tag = quint32(h >> 32);
        for (size_t c = size_t(h) & m_mask;; c = (c + 1) & m_mask) {
            const quint64 cell = m_cells[c];
            if (cell == 0) {
                lines.push_back({start, length, 1});
                m_cells[c] = quint64(tag) << 32 | quint32(lines.size());
                return;
            }
            if (quint32(cell >> 32) != tag)
                continue;
            Line &l = lines[quint32(cell) - 1];
            if (l.length == length && std::memcmp(m_text + l.start, m_text + start, length) == 0) {
                ++l.count;
                return;
            }
        }
    }

    const char *m_text;
    std::vector<quint64> m_cells;   // high half: hash tag; low half: entry number + 1
    size_t m_mask = 0;
    Pending m_pending[kBatch];
    int m_count = 0;
};

bool isAscii(const char *p, qsizetype n)
{
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        any |= w;
    }
    for (; i < n; ++i)
        any |= quint8(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// Lines that collate equal keep the order of their UTF-16 code units, as
// QString's operator< sets them.
bool utf16Less(QByteArrayView a, QByteArrayView b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() || ib == b.end())
        return a.size() < b.size();
    if (quint8(*ia) < 0x80 && quint8(*ib) < 0x80)
        return quint8(*ia) < quint8(*ib);
    return QString::fromUtf8(a) < QString::fromUtf8(b);
}

// A row of the table as the sort moves it: everything the comparison and
// the output read, so neither looks anything up elsewhere.
struct Row {
    quint64 prefix;
    quint32 start, length, count;
    quint32 rest;   // ASCII weights: bytes the prefixes so far took; else the key's number
};

// Sorts ASCII rows eight weights at a time: by the next eight, then each
// run that ties on them by the eight after, until no weight is left and code
// order decides. The text is read once per row and round, not once per
// comparison.
void sortByWeights(std::vector<Row> &rows, const char *text, const AsciiCollation &ascii)
{
    const auto next = [&](Row &r) {
        qsizetype used = 0;
        r.prefix = ascii.prefix(text + r.start + r.rest, r.length - r.rest, &used);
        r.rest += quint32(used);
    };
    const auto byPrefix = [](const Row &x, const Row &y) { return x.prefix < y.prefix; };
    const auto inCodeOrder = [text](const Row &x, const Row &y) {
        return utf16Less(QByteArrayView(text + x.start, x.length), QByteArrayView(text + y.start, y.length));
    };
    for (Row &r : rows)
        next(r);
    std::vector<std::pair<size_t, size_t>> runs{{0, rows.size()}};
    while (!runs.empty()) {
        const auto [b, e] = runs.back();
        runs.pop_back();
        std::sort(rows.begin() + qsizetype(b), rows.begin() + qsizetype(e), byPrefix);
        for (size_t i = b; i < e;) {
            size_t j = i + 1;
            while (j < e && rows[j].prefix == rows[i].prefix)
                ++j;
            if (j - i > 1) {
                // Fewer than eight weights: every row of the run is at its end.
                if ((rows[i].prefix & 0xff) == 0) {
                    std::sort(rows.begin() + qsizetype(i), rows.begin() + qsizetype(j), inCodeOrder);
                } else {
                    for (size_t k = i; k < j; ++k)
                        next(rows[k]);
                    runs.emplace_back(i, j);
                }
            }
            i = j;
        }
    }
}

// The rows in table order: case-insensitively by the locale, ties in code
// order.
std::vector<Row> sortedRows(const char *text, const std::vector<Line> &lines, const QLocale &locale,
                            bool asciiWeights)
{
    std::vector<Row> rows(lines.size());
    const auto view = [text](const Row &r) { return QByteArrayView(text + r.start, r.length); };
    const QLocale collation = collationLocale(locale);
    if (const auto ascii = asciiWeights ? AsciiCollation::from(collation, kTableCollation) : std::nullopt) {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = {0, lines[i].start, lines[i].length, lines[i].count, 0};
        sortByWeights(rows, text, *ascii);
        return rows;
    }
    CollationKeys keys(collation, kTableCollation);
    keys.reserve(qsizetype(lines.size()));
    QString buffer;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Line &l = lines[i];
        buffer = QString::fromUtf8(text + l.start, l.length);
        keys.add(buffer);
        rows[i] = {keys.prefix(qsizetype(i)), l.start, l.length, l.count, quint32(i)};
    }
    std::sort(rows.begin(), rows.end(), [&](const Row &x, const Row &y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        const int c = keys.compareAfterPrefix(x.rest, y.rest);
        return c != 0 ? c < 0 : utf16Less(view(x), view(y));
    });
    return rows;
}

// A CSV cell from bytes, as csvCell quotes it.
void putCell(ByteOutput &out, QByteArrayView cell, QByteArrayView separator)
{
    const bool plain = separator.size() == 1
            ? std::none_of(cell.begin(), cell.end(), [s = separator[0]](char c) { return c == '"' || c == s; })
            : !cell.contains('"') && !cell.contains(separator);
    if (plain) {
        out.put(cell);
        return;
    }
    out.put("\"", 1);
    for (qsizetype from = 0;;) {
        const qsizetype q = cell.indexOf('"', from);
        if (q < 0) {
            out.put(cell.sliced(from));
            break;
        }
        out.put(cell.sliced(from, q + 1 - from));
        out.put("\"", 1);
        from = q + 1;
    }
    out.put("\"", 1);
}

} // namespace

bool lineTableCsvUtf8(QByteArrayView file, const QLocale &locale, QChar separator, ByteSink &sink,
                      bool *noWords, qsizetype asciiWeightsFrom)
{
    if (separator.isSurrogate() || file.size() >= (qsizetype(1) << 32))
        return false;
    const auto d = utf8Document(file);
    if (!d)
        return false;
    const char *p = d->data;
    const qsizetype n = d->size;
    // Blank: nothing but characters up to code 32, all of them single bytes.
    if (std::all_of(p, p + n, [](char c) { return quint8(c) <= 32; }))
        return false;
    bool isLetter[256] = {};
    for (const QChar c : defaultAnalyzeLetters())
        isLetter[c.unicode()] = true;
    *noWords = std::none_of(p, p + n, [&](char c) { return isLetter[quint8(c)]; });

    Utf8Scan scan;
    scan.cr = d->hasCr;
    scan.lf = d->hasLf;
    const std::vector<quint32> starts = utf8LineStarts(p, n, scan);
    const size_t lineCount = starts.size() - 1;
    DistinctLines distinct(p, lineCount);
    for (size_t i = 0; i < lineCount; ++i) {
        quint32 end = starts[i + 1];
        // The line's own break, if any, sits before the next line's start.
        if (end > starts[i] && (p[end - 1] == '\n' || p[end - 1] == '\r')) {
            --end;
            if (p[end] == '\n' && end > starts[i] && p[end - 1] == '\r')
                --end;
        }
        distinct.add(starts[i], end - starts[i]);
    }
    distinct.flush();
    const bool weights = qsizetype(distinct.lines.size()) >= asciiWeightsFrom && isAscii(p, n);
    const std::vector<Row> rows = sortedRows(p, distinct.lines, locale, weights);
    distinct.lines = {};

    ByteOutput out(sink, false);
    out.put(exportCsv(AnalysisResult{}, Table::Lines, locale, separator).toUtf8());
    const QByteArray sep = QString(separator).toUtf8();
    // Few counts occur: each one's percentage cell is made once.
    std::unordered_map<quint32, QByteArray> percentCells;
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row &l = rows[k];
        // The rows' texts lie anywhere in the file: fetch a few rows ahead.
        if (k + 8 < rows.size())
            __builtin_prefetch(p + rows[k + 8].start);
        putCell(out, QByteArrayView(p + l.start, l.length), sep);
        out.put(sep);
        char digits[16];
        char *e = digits + sizeof digits, *b = e;
        for (quint32 c = l.count; b == e || c; c /= 10)
            *--b = char('0' + c % 10);
        out.put(b, e - b);
        out.put(sep);
        auto cell = percentCells.find(l.count);
        if (cell == percentCells.end())
            cell = percentCells.emplace(l.count, csvCell(formatPercent(l.count, qint64(lineCount), locale), separator)
                                                         .toUtf8()).first;
        out.put(cell->second);
        out.put("\r\n", 2);
    }
    out.flush();
    return true;
}

} // namespace analyzer
