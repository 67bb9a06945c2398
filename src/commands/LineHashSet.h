#pragma once
// A hash set of strings that numbers its entries in the order first met and
// counts how often each was added: the duplicate and file filters ask "seen
// before?", the analyzer counts words, lines and phrase words with it. Open
// addressing with a hash tag beside each entry number, so a lookup compares
// strings only when the tags agree. Holds views: the strings must outlive the
// set (the lower-cased copies of the case-blind mode are its own).
#include <QString>
#include <QStringView>

#include <vector>

class LineHashSet
{
public:
    enum class Case {
        Sensitive,
        IgnoreAscii,   // A-Z equal a-z; entries kept in lower case
    };

    explicit LineHashSet(qsizetype expected = 0, Case mode = Case::Sensitive);
    // True when the line was not there yet.
    bool insert(QStringView line);
    bool contains(QStringView line) const;
    // Counts one more occurrence; returns the entry's number.
    qsizetype add(QStringView line);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    // The entry as stored (lower case in the case-blind mode) and its count.
    QStringView at(qsizetype i) const { return m_entries[size_t(i)]; }
    qint64 count(qsizetype i) const { return m_counts[size_t(i)]; }
    // Frees everything, the copies included.
    void clear();

private:
    size_t hashOf(QStringView line) const;
    bool equal(QStringView entry, QStringView line) const;
    // The entry's number, or -1 with *cell the free cell where it belongs.
    qsizetype find(QStringView line, size_t hash, size_t *cell) const;
    qsizetype addAt(QStringView line, size_t hash, size_t cell);
    qsizetype addOne(QStringView line, bool *added);
    void grow();

    Case m_mode;
    std::vector<QStringView> m_entries;
    std::vector<qint64> m_counts;
    std::vector<size_t> m_hashes;
    std::vector<quint64> m_cells;   // high half: hash tag; low half: entry number + 1
    std::vector<QString> m_copies;
    size_t m_mask = 0;
};
