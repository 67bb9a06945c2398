#pragma once
// The small state files of the data folder (recent files, Run With programs,
// the remembered session): one entry per line, UTF-8 with a byte-order mark
// and CR LF. They are written whole or not at all, and a damaged one is read
// as far as it is valid. QtCore only.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Lines as written: UTF-8 with a mark, every line followed by CR LF.
QByteArray encodeStateLines(const QStringList &lines);

// Reads list-file bytes: UTF-8 (a mark is skipped); a file that is not valid
// UTF-8 is read with the default detection (a UTF-16 mark decides, otherwise
// ANSI). A file that starts with a UTF-8 mark yet breaks off in the middle of a
// character keeps the complete lines before the break. Line breaks: CR LF, LF
// or CR; a final break adds no empty line.
QStringList decodeStateLines(const QByteArray &bytes);

// Strict reading for files only this program writes: the longest valid UTF-8
// prefix (a mark skipped), and of it only the lines that end in a line break,
// so a file cut short anywhere never yields half an entry.
QStringList decodeCompleteUtf8Lines(const QByteArray &bytes);

// Length of the longest prefix of bytes that is well-formed UTF-8 and ends
// on a character boundary.
qsizetype validUtf8Prefix(const QByteArray &bytes);

// The whole file, or an empty array when it is missing or unreadable.
QByteArray readStateFile(const QString &path);

// The whole file, through writeFileSafely (core/FileWrite.h): a failure (full
// disk, no rights) leaves the previous content as it was, and the file keeps
// its owner, group, mode and links. Throws std::runtime_error with the
// system's reason. Documents are saved through it too.
void writeFileWhole(const QString &path, const QByteArray &bytes, unsigned newFileMode = 0666);

// The recent-file list (oldest first): the path moves to the newest end, no
// two entries equal (exact comparison), at most limit entries.
QStringList addRecentPath(QStringList list, const QString &path, int limit = 10);
