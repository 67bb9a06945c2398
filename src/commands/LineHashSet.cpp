/*
 * Implements LineHashSet as linear-probing open addressing over a power-of-two array of cells.
 * Each cell packs the upper 32 bits of an entry's hash with its entry number plus one, so 0 marks
 * a free cell. m_entries, m_counts and m_hashes are parallel vectors indexed by entry number.
 * Additions go addOne → find → addAt, which may call grow to double the cells and place the
 * entries again from their stored hashes. In IgnoreAscii mode both the hash and the comparison
 * fold A-Z.
 */
#include "commands/LineHashSet.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace {

inline char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// FNV-1a over the lower-cased code units, then a final mix so that the low
// bits (the cell) and the high bits (the tag) both spread.
size_t hashAsciiLower(QStringView s)
{
    // FNV-1a 64-bit offset basis and prime, followed by the length and the MurmurHash3 64-bit
    // finalizer.
    quint64 h = 0xcbf29ce484222325ULL;
    for (const QChar c : s) {
        h ^= asciiLower(c.unicode());
        h *= 0x100000001b3ULL;
    }
    h ^= quint64(s.size());
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return size_t(h);
}

// Cells stay at most 70 % full.
size_t cellsFor(size_t entries)
{
    // The result is a power of two, so hash & mask picks a cell. An input of 0 gives 11*10/7+1 =
    // 16 cells, and 100 gives 143, rounded up to 256.
    return std::bit_ceil(std::max<size_t>(entries, 11) * 10 / 7 + 1);
}

} // namespace

LineHashSet::LineHashSet(qsizetype expected, Case mode)
    : m_mode(mode)
{
    // A negative expected count is treated as 0.
    m_cells.assign(cellsFor(size_t(std::max<qsizetype>(expected, 0))), 0);
    m_mask = m_cells.size() - 1;
}

size_t LineHashSet::hashOf(QStringView line) const
{
    return m_mode == Case::Sensitive ? size_t(qHash(line, 0)) : hashAsciiLower(line);
}

bool LineHashSet::equal(QStringView entry, QStringView line) const
{
    if (m_mode == Case::Sensitive)
        return entry == line;
    // Stored entries are already lower case, so only the probe line is folded.
    if (entry.size() != line.size())
        return false;
    for (qsizetype i = 0; i < entry.size(); ++i)
        if (entry[i].unicode() != asciiLower(line[i].unicode()))
            return false;
    return true;
}

qsizetype LineHashSet::find(QStringView line, size_t hash, size_t *cell) const
{
    // Probing stops at the first free cell. Nothing is ever deleted, so a chain is never broken.
    // The tag check skips most string comparisons.
    const quint64 tag = quint64(hash) >> 32;
    size_t i = hash & m_mask;
    for (;;) {
        const quint64 c = m_cells[i];
        if (c == 0)
            break;
        if ((c >> 32) == tag && equal(m_entries[quint32(c) - 1], line))
            return qsizetype(quint32(c) - 1);
        i = (i + 1) & m_mask;
    }
    *cell = i;
    return -1;
}

qsizetype LineHashSet::addAt(QStringView line, size_t hash, size_t cell)
{
    QStringView entry = line;
    if (m_mode == Case::IgnoreAscii
        && std::any_of(line.begin(), line.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; })) {
        QString lower(line.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < line.size(); ++i)
            lower[i] = QChar(asciiLower(line[i].unicode()));
        m_copies.push_back(std::move(lower));
        entry = m_copies.back();   // a QString's data stays put when the vector moves it
    }
    m_entries.push_back(entry);
    m_counts.push_back(0);
    m_hashes.push_back(hash);
    // Before the push, m_entries.size() would be the new entry's index, so after it the size is
    // that index plus one, which keeps 0 meaning a free cell.
    m_cells[cell] = ((quint64(hash) >> 32) << 32) | quint64(m_entries.size());
    // The load check runs after each insertion. With 16 cells, the 12th entry gives 120 > 112 and
    // doubles the array to 32 cells.
    if (m_entries.size() * 10 > m_cells.size() * 7)
        grow();
    return size() - 1;
}

void LineHashSet::grow()
{
    // Only the stored hashes are used to place the entries again, so no string is hashed twice.
    m_cells.assign(m_cells.size() * 2, 0);
    m_mask = m_cells.size() - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        size_t i = m_hashes[e] & m_mask;
        while (m_cells[i] != 0)
            i = (i + 1) & m_mask;
        m_cells[i] = ((quint64(m_hashes[e]) >> 32) << 32) | quint64(e + 1);
    }
}

qsizetype LineHashSet::addOne(QStringView line, bool *added)
{
    const size_t h = hashOf(line);
    size_t cell = 0;
    qsizetype e = find(line, h, &cell);
    *added = e < 0;
    if (*added)
        e = addAt(line, h, cell);
    // A new entry and an existing one are both counted, so insert() also adds to the count.
    ++m_counts[size_t(e)];
    return e;
}

qsizetype LineHashSet::add(QStringView line)
{
    bool added = false;
    return addOne(line, &added);
}

bool LineHashSet::insert(QStringView line)
{
    bool added = false;
    addOne(line, &added);
    return added;
}

bool LineHashSet::contains(QStringView line) const
{
    size_t cell = 0;
    return find(line, hashOf(line), &cell) >= 0;
}

void LineHashSet::clear()
{
    m_entries = {};
    m_counts = {};
    m_hashes = {};
    m_copies = {};
    // Clearing goes back to the minimum of 16 cells.
    m_cells.assign(cellsFor(0), 0);
    m_mask = m_cells.size() - 1;
}
