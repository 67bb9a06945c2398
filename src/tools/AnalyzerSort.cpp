// The analyzer's sliced table sort (see AnalyzerSort.h).
#include "tools/AnalyzerSort.h"

#include <algorithm>

namespace analyzer {

// Must be called before step(). The key store must stay alive and unchanged until the sort is
// done, because lessThan reads it by row index.
void SlicedKeySort::start(const CollationKeys *keys, std::function<bool(quint32, quint32)> tie)
{
    m_keys = keys;
    m_tie = std::move(tie);
    m_n = size_t(keys->size());
    m_a.resize(m_n);
    for (size_t i = 0; i < m_n; ++i)
        m_a[i] = Item{keys->prefix(qsizetype(i)), quint32(i)};
    // m_b is needed only once merging begins. The block stage restarts at the first element with
    // runs of kBlock.
    m_b.clear();
    m_stage = Blocks;
    m_cursor = 0;
    m_width = kBlock;
}

std::vector<quint32> SlicedKeySort::order() const
{
    std::vector<quint32> o(m_n);
    for (size_t i = 0; i < m_n; ++i)
        o[i] = m_a[i].index;
    return o;
}

void SlicedKeySort::clear()
{
    m_a = {};
    m_b = {};
}

// Block sorts cost eight units per element plus one, and each merged element costs one. A whole
// block is sorted at once, so one call can overshoot budget. The result is never 0, even for a
// zero budget or a finished sort.
qint64 SlicedKeySort::step(qint64 budget)
{
    qint64 used = 0;
    const auto less = [this](const Item &x, const Item &y) { return lessThan(x, y); };
    while (used < budget && m_stage != Done) {
        if (m_stage == Blocks) {
            // The last block may be short. For n = 40000 the blocks are 0–16384, 16384–32768 and
            // 32768–40000.
            const size_t hi = std::min(m_cursor + kBlock, m_n);
            std::sort(m_a.begin() + qsizetype(m_cursor), m_a.begin() + qsizetype(hi), less);
            used += qint64(hi - m_cursor) * 8 + 1;
            m_cursor = hi;
            if (m_cursor >= m_n) {
                // A single block is already fully sorted, so neither a merge pass nor m_b is
                // needed.
                if (m_n <= kBlock) {
                    m_stage = Done;
                } else {
                    m_stage = Merge;
                    m_b.resize(m_n);
                    m_lo = 0;
                    beginPair();
                }
            }
            continue;
        }
        // Merge: a into b, run pairs of m_width.
        while (used < budget && m_o < m_hi) {
            // Taking from the left run unless the right item is strictly smaller keeps equal items
            // in run order.
            if (m_i < m_mid && (m_j >= m_hi || !lessThan(m_a[m_j], m_a[m_i])))
                m_b[m_o++] = m_a[m_i++];
            else
                m_b[m_o++] = m_a[m_j++];
            ++used;
        }
        // When a pair is finished, move on to the next one. At the end of a pass, swap so that m_a
        // holds runs twice as wide.
        if (m_o >= m_hi) {
            m_lo = m_hi;
            if (m_lo >= m_n) {
                std::swap(m_a, m_b);
                m_width *= 2;
                // Once a run spans all n items, m_a is sorted and m_b is freed. For n = 40000
                // there are two passes: width 16384 becomes 32768, then 32768 becomes 65536.
                if (m_width >= m_n) {
                    m_stage = Done;
                    m_b = {};
                    break;
                }
                m_lo = 0;
            }
            beginPair();
        }
    }
    return std::max<qint64>(used, 1);
}

// compareAfterPrefix is consulted only when prefixes are equal, and the tie only when it also
// reports 0.
bool SlicedKeySort::lessThan(const Item &x, const Item &y) const
{
    if (x.prefix != y.prefix)
        return x.prefix < y.prefix;
    const int c = m_keys->compareAfterPrefix(x.index, y.index);
    if (c != 0)
        return c < 0;
    return m_tie(x.index, y.index);
}

// The left run is [m_lo, m_mid) and the right run is [m_mid, m_hi), both clamped to m_n. A
// trailing pair can therefore have an empty right run, and it is simply copied.
void SlicedKeySort::beginPair()
{
    m_mid = std::min(m_lo + m_width, m_n);
    m_hi = std::min(m_lo + 2 * m_width, m_n);
    m_i = m_lo;
    m_j = m_mid;
    m_o = m_lo;
}

RowSorter::RowSorter(const QLocale &locale)
    : m_keys(collationLocale(locale), kTableCollation)
{
}

void RowSorter::start(std::vector<FrequencyRow> *rows)
{
    m_rows = rows;
    m_keys.clear();
    m_keys.reserve(qsizetype(rows->size()));
    m_sorting = false;
    m_sorted = false;
}

qint64 RowSorter::step(qint64 budget)
{
    qint64 used = 0;
    while (size_t(m_keys.size()) < m_rows->size() && used < budget) {
        const QString &t = (*m_rows)[size_t(m_keys.size())].text;
        m_keys.add(t);
        used += 16 + t.size();
    }
    // All rows are keyed before sorting starts. If keying used up the budget, the sort waits for
    // the next call.
    if (size_t(m_keys.size()) < m_rows->size() || m_sorted || used >= budget)
        return std::max<qint64>(used, 1);
    if (!m_sorting) {
        const auto *rows = m_rows;
        // The tie compares the exact text code unit by code unit. It captures the rows pointer, so
        // the rows must not be resized until the sort ends.
        m_sort.start(&m_keys, [rows](quint32 a, quint32 b) { return (*rows)[a].text < (*rows)[b].text; });
        m_sorting = true;
    }
    used += m_sort.step(budget - used);
    if (m_sort.done()) {
        const std::vector<quint32> order = m_sort.order();
        m_sort.clear();
        std::vector<FrequencyRow> sorted;
        sorted.reserve(order.size());
        // order holds each index exactly once, so every row is moved exactly once into its sorted
        // place.
        for (quint32 i : order)
            sorted.push_back(std::move((*m_rows)[i]));
        *m_rows = std::move(sorted);
        m_keys.clear();
        m_sorted = true;
        used += qint64(order.size());
    }
    return std::max<qint64>(used, 1);
}

int RowSorter::permille() const
{
    // For example, 250 of 1000 rows keyed gives 250. An empty table reports 1000.
    return m_rows->empty() ? 1000 : int(qint64(m_keys.size()) * 1000 / qint64(m_rows->size()));
}

} // namespace analyzer
