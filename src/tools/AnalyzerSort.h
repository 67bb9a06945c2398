#pragma once
// The analyzer's sliced table sort: rows ordered case-insensitively by the
// locale through precomputed collation keys, in slices small enough that the
// window stays responsive while a million rows are sorted. Internal to the
// analyzer.
#include "commands/CollationKeys.h"
#include "tools/Analyzer.h"

#include <functional>
#include <vector>

namespace analyzer {

// A merge sort of collation keys run in slices: blocks sorted one at a time,
// then merge passes that stop and resume anywhere.
class SlicedKeySort
{
public:
    // `tie` orders indices whose keys are equal.
    void start(const CollationKeys *keys, std::function<bool(quint32, quint32)> tie);
    // Returns the units of work done (at least 1).
    qint64 step(qint64 budget);
    bool done() const { return m_stage == Done; }
    std::vector<quint32> order() const;
    void clear();

private:
    struct Item {
        quint64 prefix;
        quint32 index;
    };
    static constexpr size_t kBlock = 16384;
    enum Stage { Blocks, Merge, Done };

    bool lessThan(const Item &x, const Item &y) const;
    void beginPair();

    const CollationKeys *m_keys = nullptr;
    std::function<bool(quint32, quint32)> m_tie;
    std::vector<Item> m_a, m_b;
    size_t m_n = 0, m_cursor = 0, m_width = kBlock;
    size_t m_lo = 0, m_mid = 0, m_hi = 0, m_i = 0, m_j = 0, m_o = 0;
    Stage m_stage = Done;
};

// Sorts a table's rows in slices: keys first, then the sliced sort; rows
// that collate equal keep the exact code order.
class RowSorter
{
public:
    explicit RowSorter(const QLocale &locale);
    void start(std::vector<FrequencyRow> *rows);
    // Returns the units of work done; done() once the rows are in order.
    qint64 step(qint64 budget);
    bool done() const { return m_sorted; }
    // How many rows are keyed, in thousandths.
    int permille() const;

private:
    std::vector<FrequencyRow> *m_rows = nullptr;
    CollationKeys m_keys;
    SlicedKeySort m_sort;
    bool m_sorting = false;
    bool m_sorted = false;
};

// The collation of the analyzer's tables: the locale's, ignoring case, as
// QCollator sets it up.
inline constexpr CollationOptions kTableCollation{.ignoreCase = true, .likeQCollator = true};

} // namespace analyzer
