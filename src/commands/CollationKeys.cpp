#include "commands/CollationKeys.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <cstring>

struct CollationKeys::Collator {
    UCollator *coll = nullptr;
    ~Collator()
    {
        if (coll)
            ucol_close(coll);
    }
};

namespace {

UCollator *openCollator(const QLocale &locale, CollationOptions options)
{
    const QByteArray name = options.likeQCollator
            ? locale.bcp47Name().replace(u'-', u'_').toLatin1()
            : locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UCollator *coll = ucol_open(name.constData(), &status);
    if (U_FAILURE(status) || !coll) {
        status = U_ZERO_ERROR;
        coll = ucol_open("", &status);   // the root collation
        if (U_FAILURE(status))
            return nullptr;
    }
    // Case-insensitive means secondary strength, as in QCollator.
    ucol_setAttribute(coll, UCOL_STRENGTH, options.ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY, &status);
    ucol_setAttribute(coll, UCOL_NUMERIC_COLLATION, options.numeric ? UCOL_ON : UCOL_OFF, &status);
    if (options.likeQCollator) {
        ucol_setAttribute(coll, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(coll, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    return coll;
}

struct SortItem {
    quint64 prefix;
    quint32 index;
};

} // namespace

CollationKeys::CollationKeys(const QLocale &locale, CollationOptions options)
    : m_collator(std::make_unique<Collator>())
{
    m_collator->coll = openCollator(locale, options);
}

CollationKeys::~CollationKeys() = default;

void CollationKeys::reserve(qsizetype count)
{
    m_offsets.reserve(size_t(count) + 1);
}

void CollationKeys::add(QStringView s)
{
    const size_t at = m_bytes.size();
    if (!m_collator->coll) {
        // No collation data at all: code-unit order, big-endian bytes.
        m_bytes.resize(at + size_t(s.size()) * 2);
        for (qsizetype i = 0; i < s.size(); ++i) {
            m_bytes[at + size_t(i) * 2] = quint8(s[i].unicode() >> 8);
            m_bytes[at + size_t(i) * 2 + 1] = quint8(s[i].unicode());
        }
        m_offsets.push_back(m_bytes.size());
        return;
    }
    const int32_t len = int32_t(std::min<qsizetype>(s.size(), INT32_MAX / 4));
    const auto *src = reinterpret_cast<const UChar *>(s.utf16());
    m_bytes.resize(at + size_t(len) * 2 + 32);
    int32_t n = ucol_getSortKey(m_collator->coll, src, len, m_bytes.data() + at, int32_t(m_bytes.size() - at));
    if (n > int32_t(m_bytes.size() - at)) {
        m_bytes.resize(at + size_t(n));
        n = ucol_getSortKey(m_collator->coll, src, len, m_bytes.data() + at, n);
    }
    // The length counts the terminating zero, which is not kept.
    if (n > 0 && m_bytes[at + size_t(n) - 1] == 0)
        --n;
    m_bytes.resize(at + size_t(std::max(n, 0)));
    m_offsets.push_back(m_bytes.size());
}

void CollationKeys::clear()
{
    m_bytes = {};
    m_offsets.assign(1, 0);
}

quint64 CollationKeys::prefix(qsizetype i) const
{
    quint64 p = 0;
    const size_t b = m_offsets[size_t(i)], e = std::min(m_offsets[size_t(i) + 1], b + 8);
    for (size_t k = b; k < b + 8; ++k)
        p = (p << 8) | (k < e ? m_bytes[k] : 0);
    return p;
}

int CollationKeys::compareAfterPrefix(qsizetype i, qsizetype j) const
{
    const size_t bi = m_offsets[size_t(i)], bj = m_offsets[size_t(j)];
    const size_t li = m_offsets[size_t(i) + 1] - bi, lj = m_offsets[size_t(j) + 1] - bj;
    const size_t common = std::min(li, lj);
    const size_t skip = std::min<size_t>(8, common);
    const int c = std::memcmp(m_bytes.data() + bi + skip, m_bytes.data() + bj + skip, common - skip);
    if (c != 0)
        return c;
    return li < lj ? -1 : li > lj ? 1 : 0;
}

int CollationKeys::compare(qsizetype i, qsizetype j) const
{
    const quint64 pi = prefix(i), pj = prefix(j);
    if (pi != pj)
        return pi < pj ? -1 : 1;
    return compareAfterPrefix(i, j);
}

std::vector<quint32> CollationKeys::order(bool stable, std::vector<bool> *equalToPrevious) const
{
    std::vector<SortItem> items(static_cast<size_t>(size()));
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = SortItem{prefix(qsizetype(i)), quint32(i)};
    const auto cmp = [this](const SortItem &a, const SortItem &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return compareAfterPrefix(a.index, b.index);
    };
    std::sort(items.begin(), items.end(), [&](const SortItem &a, const SortItem &b) {
        const int c = cmp(a, b);
        return c < 0 || (stable && c == 0 && a.index < b.index);
    });
    std::vector<quint32> result(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        result[i] = items[i].index;
    if (equalToPrevious) {
        equalToPrevious->assign(items.size(), false);
        for (size_t i = 1; i < items.size(); ++i)
            (*equalToPrevious)[i] = cmp(items[i - 1], items[i]) == 0;
    }
    return result;
}

std::vector<qsizetype> collationOrder(const QStringList &lines, const QLocale &locale,
                                      CollationOptions options, bool stable,
                                      std::vector<bool> *equalToPrevious)
{
    CollationKeys keys(locale, options);
    keys.reserve(lines.size());
    for (const QString &line : lines)
        keys.add(line);
    const std::vector<quint32> order = keys.order(stable, equalToPrevious);
    return std::vector<qsizetype>(order.begin(), order.end());
}
