// The session file's lines, snapshot names and the snapshot encoding index.
#include "backup/SessionFile.h"

#include "files/StateFiles.h"

#include <QFileInfo>

namespace {
const QString kModifiedMark = QStringLiteral("*");
const QString kUnsavedMark = QStringLiteral("Unsaved:");
}

QString sessionLine(const SessionEntry &entry)
{
    switch (entry.kind) {
    case SessionEntry::Kind::ModifiedPath: return kModifiedMark + entry.text;
    case SessionEntry::Kind::Unsaved: return kUnsavedMark + entry.text;
    case SessionEntry::Kind::Path: break;
    }
    return entry.text;
}

SessionEntry parseSessionLine(const QString &line)
{
    // Only one prefix is stripped: "*Unsaved:x" is a modified path named "Unsaved:x".
    if (line.startsWith(kUnsavedMark))
        return {SessionEntry::Kind::Unsaved, line.mid(kUnsavedMark.size())};
    if (line.startsWith(kModifiedMark))
        return {SessionEntry::Kind::ModifiedPath, line.mid(kModifiedMark.size())};
    return {SessionEntry::Kind::Path, line};
}

QByteArray encodeSession(const QList<SessionEntry> &entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (const SessionEntry &e : entries)
        lines << sessionLine(e);
    return encodeStateLines(lines);
}

QList<SessionEntry> decodeSession(const QByteArray &bytes)
{
    QList<SessionEntry> out;
    for (const QString &line : decodeCompleteUtf8Lines(bytes))
        if (!line.isEmpty())
            out << parseSessionLine(line);
    return out;
}

QString SnapshotNamer::next(const SessionEntry &entry)
{
    // The index's name is reserved on the first call, so no snapshot is ever given
    // kSnapshotIndexName.
    if (m_used.isEmpty())
        m_used.insert(kSnapshotIndexName);
    // A path keeps only its file name; a caption is used whole.
    QString base = entry.kind == SessionEntry::Kind::Unsaved ? entry.text : QFileInfo(entry.text).fileName();
    // A caption is not a path: it never reaches outside the folder.
    base.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(0), u'_');
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("_");
    // A dot at position 0 is not an extension: ".bashrc" becomes ".bashrc (2)", while "a.txt"
    // becomes "a (2).txt".
    const qsizetype dot = base.lastIndexOf(u'.');
    const qsizetype cut = dot > 0 ? dot : base.size();
    QString name = base;
    // Each base remembers where its numbering stopped: many equal names stay linear.
    int &n = m_nextNumber[base];
    if (n < 2)
        n = 2;
    // A numbered name may itself be taken (a file really called "a (2).txt"), so the loop keeps
    // counting until it finds a free name.
    while (m_used.contains(name))
        name = base.left(cut) + QStringLiteral(" (%1)").arg(n++) + base.mid(cut);
    m_used.insert(name);
    return name;
}

QStringList snapshotNames(const QList<SessionEntry> &entries)
{
    SnapshotNamer namer;
    QStringList out;
    out.reserve(entries.size());
    for (const SessionEntry &e : entries)
        out << namer.next(e);
    return out;
}

QByteArray encodeSnapshotIndex(const QList<QPair<QString, TextEncoding>> &entries)
{
    QStringList lines;
    for (const auto &[name, enc] : entries)
        lines << encodingSettingValue(enc) + u'\t' + name;
    return encodeStateLines(lines);
}

QHash<QString, TextEncoding> decodeSnapshotIndex(const QByteArray &bytes)
{
    QHash<QString, TextEncoding> out;
    for (const QString &line : decodeCompleteUtf8Lines(bytes)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        // A line whose encoding value is not recognised is skipped instead of failing the whole
        // index.
        if (const std::optional<TextEncoding> enc = encodingFromSettingValue(line.left(tab)))
            out.insert(line.mid(tab + 1), *enc);
    }
    return out;
}
