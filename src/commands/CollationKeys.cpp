#include "commands/CollationKeys.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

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
    m_bytes.reserve(size_t(count) * 24 + 64);   // a typical line's key, to spare regrowing
}

void CollationKeys::add(QStringView s)
{
    const size_t at = m_bytes.size();
    size_t len = 0;
    if (!m_collator->coll) {
        // No collation data at all: code-unit order, each unit as three
        // bytes that are never zero.
        m_bytes.resize(at + size_t(s.size()) * 3 + 1);
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            m_bytes[at + len++] = quint8(1 + (u >> 14));
            m_bytes[at + len++] = quint8(1 + ((u >> 7) & 0x7f));
            m_bytes[at + len++] = quint8(1 + (u & 0x7f));
        }
        m_bytes[at + len++] = 0;
    } else {
        const int32_t n = int32_t(std::min<qsizetype>(s.size(), INT32_MAX / 4));
        const auto *src = reinterpret_cast<const UChar *>(s.utf16());
        // Room for most keys, so ICU runs once per string.
        m_bytes.resize(at + size_t(n) * 4 + 24);
        int32_t k = ucol_getSortKey(m_collator->coll, src, n, m_bytes.data() + at, int32_t(m_bytes.size() - at));
        if (k > int32_t(m_bytes.size() - at)) {
            m_bytes.resize(at + size_t(k));
            k = ucol_getSortKey(m_collator->coll, src, n, m_bytes.data() + at, k);
        }
        len = size_t(std::max(k, 1));   // counts the terminating zero
        m_bytes[at + len - 1] = 0;
    }
    // Nine bytes at least, so the prefix and the rest after it can always be read.
    m_bytes.resize(at + std::max<size_t>(len, 9));
    for (size_t k = len; k < 9; ++k)
        m_bytes[at + k] = 0;
    m_offsets.push_back(m_bytes.size());
}

void CollationKeys::clear()
{
    m_bytes = {};
    m_offsets.assign(1, 0);
}

quint64 CollationKeys::prefix(qsizetype i) const
{
    const quint8 *p = m_bytes.data() + m_offsets[size_t(i)];
    quint64 v = 0;
    for (int k = 0; k < 8; ++k)
        v = (v << 8) | p[k];
    return v;
}

// A key holds no zero byte before its terminator, so a zero in a shared
// prefix means both keys ended inside it.
static int compareRest(const quint8 *a, const quint8 *b)
{
    if (a[7] == 0)
        return 0;
    return std::strcmp(reinterpret_cast<const char *>(a + 8), reinterpret_cast<const char *>(b + 8));
}

int CollationKeys::compareAfterPrefix(qsizetype i, qsizetype j) const
{
    return compareRest(m_bytes.data() + m_offsets[size_t(i)], m_bytes.data() + m_offsets[size_t(j)]);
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
    // The offset travels with the prefix: a sort that reached the rest of
    // two keys then reads them straight away.
    struct Item {
        quint64 prefix;
        size_t offset;
        quint32 index;
    };
    std::vector<Item> items(static_cast<size_t>(size()));
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = Item{prefix(qsizetype(i)), m_offsets[i], quint32(i)};
    const quint8 *data = m_bytes.data();
    const auto cmp = [data](const Item &a, const Item &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return compareRest(data + a.offset, data + b.offset);
    };
    std::sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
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

// ---- ASCII strings, one weight per character ----------------------------------

namespace {

// Whether some ASCII character expands or some contraction (or prefix) is
// made of ASCII characters alone.
bool asciiCollatesAsUnits(const UCollator *coll)
{
    UErrorCode status = U_ZERO_ERROR;
    USet *contractions = uset_openEmpty();
    USet *expansions = uset_openEmpty();
    USet *ascii = uset_open(0, 0x7f);
    ucol_getContractionsAndExpansions(coll, contractions, expansions, true, &status);
    bool ok = U_SUCCESS(status) && !uset_containsSome(expansions, ascii);
    const int32_t items = ok ? uset_getItemCount(contractions) : 0;
    UChar buf[256];
    for (int32_t i = 0; i < items && ok; ++i) {
        UChar32 start, end;
        const int32_t len = uset_getItem(contractions, i, &start, &end, buf, 256, &status);
        if (U_FAILURE(status))
            ok = false;
        else if (len > 0)
            ok = std::any_of(buf, buf + len, [](UChar c) { return c > 0x7f; });
    }
    uset_close(contractions);
    uset_close(expansions);
    uset_close(ascii);
    return ok;
}

std::string sortKey(const UCollator *coll, const UChar *s, int32_t n)
{
    std::string key(64, '\0');
    int32_t k = ucol_getSortKey(coll, s, n, reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
    if (k > int32_t(key.size())) {
        key.resize(size_t(k));
        k = ucol_getSortKey(coll, s, n, reinterpret_cast<uint8_t *>(key.data()), k);
    }
    key.resize(size_t(std::max(k, 0)));
    return key;
}

} // namespace

std::optional<AsciiCollation> AsciiCollation::from(const QLocale &locale, CollationOptions options)
{
    // Numbers collate by value and case differs at the third level: neither
    // goes character by character.
    if (options.numeric || !options.ignoreCase)
        return std::nullopt;
    const std::unique_ptr<UCollator, void (*)(UCollator *)> coll(openCollator(locale, options), ucol_close);
    if (!coll || !asciiCollatesAsUnits(coll.get()))
        return std::nullopt;
    // A key is the primary weights, the level separator 01, then the lower
    // levels. Each character's primary decides its weight; below the primary
    // every character that counts must look the same, or a string's lower
    // levels would not follow from its primaries.
    const std::string ignorable = sortKey(coll.get(), nullptr, 0);
    std::string lower;
    std::string primaries[128];
    for (int ch = 0; ch < 128; ++ch) {
        const UChar u = UChar(ch);
        const std::string key = sortKey(coll.get(), &u, 1);
        if (key == ignorable)
            continue;
        const size_t sep = key.find('\x01');
        if (sep == 0 || sep == std::string::npos)
            return std::nullopt;
        if (lower.empty())
            lower = key.substr(sep);
        else if (key.compare(sep, std::string::npos, lower) != 0)
            return std::nullopt;
        primaries[ch] = key.substr(0, sep);
    }
    std::vector<std::string> distinct;
    for (const std::string &p : primaries)
        if (!p.empty())
            distinct.push_back(p);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    AsciiCollation a;
    for (int ch = 0; ch < 128; ++ch)
        if (!primaries[ch].empty())
            a.m_weight[ch] = quint8(1 + (std::lower_bound(distinct.begin(), distinct.end(), primaries[ch]) - distinct.begin()));
    return a;
}

quint64 AsciiCollation::prefix(const char *s, qsizetype n, qsizetype *used) const
{
    quint64 v = 0;
    int k = 0;
    qsizetype i = 0;
    for (; i < n && k < 8; ++i) {
        if (const quint8 w = weight(s[i])) {
            v |= quint64(w) << (56 - 8 * k);
            ++k;
        }
    }
    if (used)
        *used = i;
    return v;
}

int AsciiCollation::compare(const char *a, qsizetype na, const char *b, qsizetype nb) const
{
    qsizetype i = 0, j = 0;
    for (;;) {
        // Equal bytes give equal weights: pass them eight at a time.
        while (i + 8 <= na && j + 8 <= nb) {
            quint64 x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + j, 8);
            if (x != y)
                break;
            i += 8;
            j += 8;
        }
        while (i < na && j < nb && a[i] == b[j]) {
            ++i;
            ++j;
        }
        quint8 x = 0, y = 0;
        while (i < na && (x = weight(a[i++])) == 0) {
        }
        while (j < nb && (y = weight(b[j++])) == 0) {
        }
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}
