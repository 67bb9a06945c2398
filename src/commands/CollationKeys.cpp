#include "commands/CollationKeys.h"

#include <QCollator>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct KeyRef {
    quint64 prefix;   // first eight key bytes, big-endian, zero-padded
    quint64 offset;   // of the whole key in the buffer
    quint32 index;    // line number
};

struct CollatorCloser {
    void operator()(UCollator *c) const { ucol_close(c); }
};

// ICU sort keys never hold a zero byte before their terminator, so a zero in
// the prefix means both keys ended inside it.
int compareKeys(const KeyRef &a, const KeyRef &b, const char *buf)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    if ((a.prefix & 0xff) == 0)
        return 0;
    return std::strcmp(buf + a.offset + 8, buf + b.offset + 8);
}

std::vector<qsizetype> fallbackOrder(const QStringList &lines, const QLocale &locale,
                                     CollationOptions options, bool stable,
                                     std::vector<bool> *equalToPrevious)
{
    QCollator coll(locale);
    coll.setCaseSensitivity(options.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    coll.setNumericMode(options.numeric);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(lines.size()));
    for (const QString &l : lines)
        keys.push_back(coll.sortKey(l));
    std::vector<qsizetype> order(size_t(lines.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    auto less = [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c < 0 || (stable && c == 0 && a < b);
    };
    std::sort(order.begin(), order.end(), less);
    if (equalToPrevious) {
        equalToPrevious->assign(order.size(), false);
        for (size_t i = 1; i < order.size(); ++i)
            (*equalToPrevious)[i] = keys[size_t(order[i - 1])].compare(keys[size_t(order[i])]) == 0;
    }
    return order;
}

} // namespace

std::vector<qsizetype> collationOrder(const QStringList &lines, const QLocale &locale,
                                      CollationOptions options, bool stable,
                                      std::vector<bool> *equalToPrevious)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> coll(
        ucol_open(locale.name().toLatin1().constData(), &status));
    if (U_FAILURE(status) || !coll)
        return fallbackOrder(lines, locale, options, stable, equalToPrevious);
    // The same settings QCollator uses: case-insensitive means secondary strength.
    ucol_setAttribute(coll.get(), UCOL_STRENGTH, options.ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY, &status);
    ucol_setAttribute(coll.get(), UCOL_NUMERIC_COLLATION, options.numeric ? UCOL_ON : UCOL_OFF, &status);
    if (U_FAILURE(status))
        return fallbackOrder(lines, locale, options, stable, equalToPrevious);

    const qsizetype n = lines.size();
    std::vector<char> buf;
    buf.reserve(size_t(n) * 24 + 64);
    std::vector<KeyRef> refs(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QString &line = lines.at(i);
        const quint64 off = buf.size();
        size_t room = size_t(line.size()) * 4 + 24;
        buf.resize(off + room);
        int32_t len = ucol_getSortKey(coll.get(), reinterpret_cast<const UChar *>(line.constData()),
                                      int32_t(line.size()), reinterpret_cast<uint8_t *>(buf.data() + off),
                                      int32_t(room));
        if (size_t(len) > room) {
            room = size_t(len);
            buf.resize(off + room);
            len = ucol_getSortKey(coll.get(), reinterpret_cast<const UChar *>(line.constData()),
                                  int32_t(line.size()), reinterpret_cast<uint8_t *>(buf.data() + off),
                                  int32_t(room));
        }
        // len counts the terminating zero; keep eight bytes readable past the start.
        buf.resize(off + std::max<size_t>(size_t(len), 9));
        for (size_t k = size_t(len); k < 9; ++k)
            buf[off + k] = 0;
        quint64 prefix = 0;
        for (int k = 0; k < 8; ++k)
            prefix = (prefix << 8) | quint8(buf[off + k]);
        refs[size_t(i)] = KeyRef{prefix, off, quint32(i)};
    }
    const char *data = buf.data();
    std::sort(refs.begin(), refs.end(), [data, stable](const KeyRef &a, const KeyRef &b) {
        const int c = compareKeys(a, b, data);
        return c < 0 || (stable && c == 0 && a.index < b.index);
    });
    std::vector<qsizetype> order(static_cast<size_t>(n));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = refs[i].index;
    if (equalToPrevious) {
        equalToPrevious->assign(order.size(), false);
        for (size_t i = 1; i < refs.size(); ++i)
            (*equalToPrevious)[i] = compareKeys(refs[i - 1], refs[i], data) == 0;
    }
    return order;
}
