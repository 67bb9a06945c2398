#pragma once
// The remembered session: the lines of remembersession.txt, the names of the
// snapshot files and the small index beside the snapshots that keeps each
// one's encoding. QtCore only.
#include "files/TextEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The snapshot folder's index of encodings (see below).
inline const QString kSnapshotIndexName = QStringLiteral(".encodings");

struct SessionEntry {
    enum class Kind {
        Path,           // a named document: the full path
        ModifiedPath,   // "*" + path: a named document with unsaved changes
        Unsaved,        // "Unsaved:" + caption: an unnamed document
    };
    Kind kind = Kind::Path;
    QString text;       // the path, or the caption of an unnamed tab

    bool operator==(const SessionEntry &) const = default;
};

QString sessionLine(const SessionEntry &entry);
SessionEntry parseSessionLine(const QString &line);

// remembersession.txt: UTF-8 with a mark, CR LF after every line.
QByteArray encodeSession(const QList<SessionEntry> &entries);
// A damaged or cut-off file gives the entries of its complete, valid lines;
// empty lines are no entries.
QList<SessionEntry> decodeSession(const QByteArray &bytes);

// The name of each entry's snapshot file inside the snapshot folder, in entry
// order: the bare file name of a path or the caption of an unnamed tab. A
// name already given to an earlier entry (two documents called a.txt in
// different folders, a caption equal to a file name) or the index's own name
// gets " (2)", " (3)", ... before its extension, so no snapshot replaces
// another and the highlighter still sees the extension. Computed the same
// way when writing and when restoring. '/', '\\' and NUL become '_'.
QStringList snapshotNames(const QList<SessionEntry> &entries);

// Inline form of snapshotNames for a writer that goes entry by entry.
class SnapshotNamer
{
public:
    QString next(const SessionEntry &entry);

private:
    QSet<QString> m_used;
    QHash<QString, int> m_nextNumber;
};

// The index of the snapshot folder: each snapshot's own encoding (the file
// itself always holds UTF-16 LE with a mark, which keeps every code unit).
QByteArray encodeSnapshotIndex(const QList<QPair<QString, TextEncoding>> &entries);
// Unknown or damaged lines are skipped.
QHash<QString, TextEncoding> decodeSnapshotIndex(const QByteArray &bytes);

