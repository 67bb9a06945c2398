// The analyzer's counting of characters, words and lines (see AnalyzerCounting.h).
#include "tools/AnalyzerCounting.h"

#include <algorithm>

namespace analyzer {

namespace {

// Only a to z are shifted, by 32, to A to Z. Every other code unit passes unchanged, so 'é' and
// 'É' stay separate rows.
inline char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Scans the lines from the cursor, about `budget` code units at a time, a
// line end counting as one: `range(line, from, end)` handles the units from
// `from` to `end` and returns where it stopped; `lineEnd(line)` closes a line.
template <class Range, class LineEnd>
qint64 scanSlices(const LineViews &lines, ScanCursor &at, qint64 budget, Range &&range, LineEnd &&lineEnd)
{
    qint64 used = 0;
    while (!at.atEnd(lines) && used < budget) {
        const QStringView line = lines[at.line];
        const qsizetype from = at.pos;
        // The slice ends at the line's end or where the budget runs out. For example, budget 100,
        // used 90, pos 5 in a 40-unit line gives end min(40, 15) = 15. `range` may return one past
        // `end` when it takes a surrogate pair whole, but never past the line.
        at.pos = range(line, from, std::min<qsizetype>(line.size(), from + (budget - used)));
        used += at.pos - from;
        at.units += at.pos - from;
        // lineEnd runs only once a line is fully consumed, so a word cut by a slice boundary stays
        // open for the next call. Each line end costs one unit, so even an empty line advances the
        // scan.
        if (at.pos >= line.size()) {
            lineEnd(line);
            ++at.line;
            at.pos = 0;
            ++used;
            ++at.units;
        }
    }
    return used;
}

} // namespace

QStringView trimmedBlank(QStringView s)
{
    qsizetype b = 0, e = s.size();
    // Everything from 0 to 32 is stripped: control characters and space. An all-blank line gives
    // an empty view.
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// ---- characters ------------------------------------------------------------

qint64 CharCounter::step(const LineViews &lines, ScanCursor &at, qint64 budget)
{
    // One counter per UTF-16 code unit value. The table is allocated on the first step after
    // construction or after takeRows.
    if (m_bmp.empty())
        m_bmp.assign(65536, 0);
    const auto range = [this](QStringView line, qsizetype pos, qsizetype end) {
        const char16_t *p = line.utf16();
        const qsizetype n = line.size();
        for (; pos < end; ++pos) {
            char16_t c = p[pos];
            // A valid pair is counted once by its code point and is neither upper-cased nor
            // filtered. A lone surrogate falls through and is counted as its own code unit.
            if (QChar::isHighSurrogate(c) && pos + 1 < n && QChar::isLowSurrogate(p[pos + 1])) {
                ++m_astral[QChar::surrogateToUcs4(c, p[pos + 1])];
                ++pos;
                continue;
            }
            c = asciiUpper(c);
            // The filter applies after upper-casing and drops codes 0 to 32, space included.
            if (!m_countControlChars && c <= 32)
                continue;
            ++m_bmp[c];
        }
        return pos;
    };
    // Line ends are only charged to the budget, never counted as characters.
    return scanSlices(lines, at, budget, range, [](QStringView) {});
}

std::vector<FrequencyRow> CharCounter::takeRows()
{
    std::vector<FrequencyRow> rows;
    // Walking the table by index gives the BMP rows in code order. The astral rows follow in hash
    // iteration order.
    for (size_t c = 0; c < m_bmp.size(); ++c)
        if (m_bmp[c] > 0)
            rows.push_back({QString(QChar(char16_t(c))), m_bmp[c]});
    for (auto it = m_astral.cbegin(); it != m_astral.cend(); ++it)
        rows.push_back({QString::fromUcs4(&it.key(), 1), it.value()});
    // The counts are emptied, so the next step refills the table with zeros.
    m_bmp = {};
    m_astral.clear();
    return rows;
}

// ---- counted strings ---------------------------------------------------------

bool StringCount::copyRows(std::vector<FrequencyRow> *rows, qint64 &used, qint64 budget, qint64 *total)
{
    const size_t n = size_t(m_set.size());
    rows->reserve(n);
    // m_copied persists, so each call resumes at the next row. The budget is checked before each
    // row, so a call may overshoot by one row.
    for (; m_copied < n && used < budget; ++m_copied) {
        const QStringView s = m_set.at(qsizetype(m_copied));
        const qint64 count = m_set.count(qsizetype(m_copied));
        rows->push_back({s.toString(), count});
        if (total)
            *total += count;
        // Each row costs 8 plus its length, for example 13 for a five-letter word.
        used += 8 + s.size();
    }
    return m_copied >= n;
}

void StringCount::clear()
{
    m_set.clear();
    // Resetting m_copied together with the set lets a later copy start from the first row.
    m_copied = 0;
}

// ---- words -------------------------------------------------------------------

WordCounter::WordCounter(const QString &letters)
    : StringCount(LineHashSet::Case::IgnoreAscii)
{
    // The lookup is one byte per code unit. A letter given as a surrogate pair marks each half on
    // its own.
    m_isLetter.assign(65536, 0);
    for (const QChar c : letters)
        m_isLetter[c.unicode()] = 1;
}

bool WordCounter::anyWord(const LineViews &lines) const
{
    // This returns true at the first letter code unit. No lines, or only empty ones, give false.
    for (const QStringView l : lines)
        for (const QChar c : l)
            if (m_isLetter[c.unicode()])
                return true;
    return false;
}

qint64 WordCounter::step(const LineViews &lines, ScanCursor &at, qint64 budget)
{
    const auto range = [this](QStringView line, qsizetype pos, qsizetype end) {
        const char16_t *p = line.utf16();
        for (; pos < end; ++pos) {
            // A word is a maximal run of letter code units. m_wordStart survives between slices of
            // the same line.
            if (m_isLetter[p[pos]]) {
                if (m_wordStart < 0)
                    m_wordStart = pos;
            } else if (m_wordStart >= 0) {
                m_set.add(line.mid(m_wordStart, pos - m_wordStart));
                m_wordStart = -1;
            }
        }
        return pos;
    };
    const auto lineEnd = [this](QStringView line) {
        // Words never span lines: a word still open at the line's end is closed here.
        if (m_wordStart >= 0)
            m_set.add(line.mid(m_wordStart));
        m_wordStart = -1;
    };
    return scanSlices(lines, at, budget, range, lineEnd);
}

// ---- lines -------------------------------------------------------------------

qint64 LineCounter::step(const LineViews &lines, ScanCursor &at, qint64 budget)
{
    qint64 used = 0;
    while (!at.atEnd(lines) && used < budget) {
        const QStringView line = lines[at.line];
        // Lines are counted whole and untrimmed, never split across slices. One long line can
        // therefore overshoot the budget.
        m_set.add(line);
        used += line.size() + 1;
        at.units += line.size() + 1;
        ++at.line;
    }
    return used;
}

} // namespace analyzer
