// remembersession.txt and the snapshot index: any bytes read; what is read
// writes back to bytes that read the same; a file cut short anywhere gives a
// leading part of the entries, never half of one; snapshot names stay unique
// and inside their folder.
#include "FuzzSupport.h"
#include "backup/SessionFile.h"

#include <QSet>

namespace {

void checkNames(const QList<SessionEntry> &entries)
{
    const QStringList names = snapshotNames(entries);
    FUZZ_CHECK(names.size() == entries.size());
    FUZZ_CHECK(QSet<QString>(names.begin(), names.end()).size() == names.size());
    SnapshotNamer namer;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &n = names[i];
        FUZZ_CHECK(namer.next(entries[i]) == n);
        FUZZ_CHECK(!n.isEmpty() && n != kSnapshotIndexName && n != QLatin1String(".") && n != QLatin1String(".."));
        FUZZ_CHECK(!n.contains(u'/') && !n.contains(u'\\') && !n.contains(QChar(0)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<SessionEntry> entries = decodeSession(bytes);
    for (const SessionEntry &e : entries) {
        FUZZ_CHECK(!sessionLine(e).isEmpty());
        FUZZ_CHECK(parseSessionLine(sessionLine(e)) == e);
    }
    const QByteArray written = encodeSession(entries);
    FUZZ_CHECK(decodeSession(written) == entries);
    // Cut short anywhere: the complete entries before the cut, nothing else.
    const qsizetype cut = written.isEmpty() ? 0 : qsizetype(data[0] % 64) * written.size() / 63;
    const QList<SessionEntry> part = decodeSession(written.first(cut));
    FUZZ_CHECK(part == entries.first(part.size()));
    checkNames(entries);

    const QHash<QString, TextEncoding> index = decodeSnapshotIndex(bytes);
    QList<QPair<QString, TextEncoding>> list;
    for (auto it = index.begin(); it != index.end(); ++it)
        list.append({it.key(), it.value()});
    FUZZ_CHECK(decodeSnapshotIndex(encodeSnapshotIndex(list)) == index);
    return 0;
}
