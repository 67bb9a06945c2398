#include "commands/LineHashSet.h"

#include <QHash>

#include <bit>

size_t LineHashSet::hashOf(QStringView line)
{
    return qHash(line, 0) | 1;   // never 0, which marks an empty slot
}

LineHashSet::LineHashSet(qsizetype expected)
{
    rehash(std::bit_ceil(size_t(std::max<qsizetype>(expected, 8)) * 2));
}

void LineHashSet::rehash(size_t capacity)
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    for (const Slot &s : old) {
        if (!s.hash)
            continue;
        size_t i = s.hash & m_mask;
        while (m_slots[i].hash)
            i = (i + 1) & m_mask;
        m_slots[i] = s;
    }
}

bool LineHashSet::insert(QStringView line)
{
    if (size_t(m_count + 1) * 2 > m_slots.size())
        rehash(m_slots.size() * 2);
    const size_t h = hashOf(line);
    size_t i = h & m_mask;
    while (m_slots[i].hash) {
        if (m_slots[i].hash == h && m_slots[i].line == line)
            return false;
        i = (i + 1) & m_mask;
    }
    m_slots[i] = Slot{h, line};
    ++m_count;
    return true;
}

bool LineHashSet::contains(QStringView line) const
{
    const size_t h = hashOf(line);
    size_t i = h & m_mask;
    while (m_slots[i].hash) {
        if (m_slots[i].hash == h && m_slots[i].line == line)
            return true;
        i = (i + 1) & m_mask;
    }
    return false;
}
