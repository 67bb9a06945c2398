#pragma once
// A set of lines for the duplicate and file filters: open addressing with the
// full hash kept beside each entry, so a lookup compares strings only when the
// hashes agree. Holds views: the lines must outlive the set.
#include <QStringView>

#include <vector>

class LineHashSet
{
public:
    explicit LineHashSet(qsizetype expected = 0);
    // True when the line was not there yet.
    bool insert(QStringView line);
    bool contains(QStringView line) const;
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        size_t hash = 0;   // 0: empty
        QStringView line;
    };
    static size_t hashOf(QStringView line);
    void rehash(size_t capacity);
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    qsizetype m_count = 0;
};
