#pragma once
// Writing a whole file so that a failure or a crash never leaves less than the
// old content, and the file stays the file it was (owner, group, mode, links).
// Every save of a document, every state file and the command line's output file
// go through writeFileSafely. QtCore and POSIX only.
#include <QByteArray>
#include <QString>

// How the bytes reached the disk.
enum class WriteMethod {
    Replaced,   // written beside the target, synced and renamed over it
    InPlace,    // the existing file rewritten, its old content secured first
    Stream,     // a character device or a pipe with a reader
};

// Writes bytes as the whole content of path; symbolic links are followed.
// A missing file, or a regular file with one link that this user owns, is
// replaced atomically. Any other regular file (another owner, hard links, an
// access list, a folder that takes no new files) is rewritten in place: a copy
// of the old content is first written beside it as "<name>.old~" (or "~2",
// "~3", ...; in the temp folder when the folder takes no new files), put back
// should the write fail, and removed once the new content is synced; a crash
// meanwhile leaves it for the user. Owner, group, mode and links stay. A
// character device or a pipe is written as a stream and never replaced; a pipe
// nobody reads, a block device, a socket or a folder is refused.
// Throws std::runtime_error with the system's reason ("No space left on
// device") or the refusal. A file that did not exist gets newFileMode less the
// umask (0600 for private files).
WriteMethod writeFileSafely(const QString &path, const QByteArray &bytes, unsigned newFileMode = 0666);

class QFile;
// The same with the whole content of an open file (a finished temporary one),
// mapped rather than read, so that a large export never stands whole in memory.
WriteMethod writeFileSafelyFrom(const QString &path, QFile &content);
