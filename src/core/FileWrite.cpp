#include "core/FileWrite.h"

#include "core/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

[[noreturn]] void failErrno(int err)
{
    fail(systemReason(err));
}

// An open descriptor that closes itself; close() reports the error a delayed
// write (NFS, a full disk) may only give there.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { if (m_fd >= 0) ::close(m_fd); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

// 0 or the errno of the failed write.
int writeAll(int fd, const char *p, qint64 n, qint64 offset = -1)
{
    while (n > 0) {
        const size_t chunk = size_t(std::min<qint64>(n, qint64(1) << 30));
        const ssize_t w = offset < 0 ? ::write(fd, p, chunk) : ::pwrite(fd, p, chunk, off_t(offset));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (w == 0)
            return EIO;
        p += w;
        n -= w;
        if (offset >= 0)
            offset += w;
    }
    return 0;
}

int syncFd(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The file a path names once symbolic links are followed; a dangling link
// leads to the name it points at, so the link itself is never replaced.
QString followLinks(const QString &path)
{
    QFileInfo fi(path);
    if (!fi.isSymLink())
        return path;
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QString p = path;
    for (int hops = 0; hops < 40 && QFileInfo(p).isSymLink(); ++hops)
        p = QFileInfo(p).symLinkTarget();
    return p;
}

QString randomSuffix()
{
    return QString::number(QRandomGenerator::global()->generate64() % 0xFFFFFFFFFULL, 36);
}

// The folder part of a native path; "." for a bare name.
QByteArray folderOf(const QByteArray &native)
{
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : native.left(slash);
}

void syncFolder(const QByteArray &folder)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened or synced (some network file systems)
    // still holds the renamed file; the data itself was synced before.
    if (dir.valid())
        syncFd(dir.get());
}

bool hasAccessList(const QByteArray &native)
{
    return ::getxattr(native.constData(), "system.posix_acl_access", nullptr, 0) >= 0;
}

// Errors at which a replacement cannot be made to look like the old file, or
// the folder takes no new file: the write goes in place instead.
bool replacementRefused(int err)
{
    return err == EACCES || err == EPERM || err == EBUSY || err == EXDEV;
}

// Writes beside the target and renames over it. Returns 0, or the errno of a
// step before anything was written that an in-place write may avoid
// (replacementRefused); throws on every other failure. `old` is the target's
// status when it exists.
int replaceAtomically(const QByteArray &native, const struct stat *old, const QByteArray &bytes,
                      unsigned newFileMode = 0666)
{
    const QByteArray folder = folderOf(native);
    const QByteArray base = native.mid(native.lastIndexOf('/') + 1);
    QByteArray temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temp = folder + '/' + '.' + base + '.' + randomSuffix().toLatin1() + '~';
        // A new file gets the mode asked for (less the umask); a replacement
        // starts private and takes the old file's mode below.
        fd.reset(::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : mode_t(newFileMode)));
        if (!fd.valid() && errno != EEXIST)
            break;
    }
    if (!fd.valid()) {
        const int err = errno;
        if (old && replacementRefused(err))
            return err;
        failErrno(err);
    }
    auto abandon = [&](int err) {
        fd.close();
        ::unlink(temp.constData());
        return err;
    };
    if (old) {
        if (old->st_gid != ::getegid() && ::fchown(fd.get(), uid_t(-1), old->st_gid) != 0)
            return abandon(errno);   // a group this user cannot give: keep the file instead
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            return abandon(errno);
    }
    int err = writeAll(fd.get(), bytes.constData(), bytes.size());
    if (!err)
        err = syncFd(fd.get());
    if (!err)
        err = fd.close();
    if (err)
        failErrno(abandon(err));
    if (::rename(temp.constData(), native.constData()) != 0) {
        err = abandon(errno);
        if (old && replacementRefused(err))
            return err;   // a mount point or a protected folder entry
        failErrno(err);
    }
    syncFolder(folder);
    return 0;
}

// Reads the whole file from the start; false with errno set on failure.
bool readAll(int fd, QByteArray *out)
{
    out->clear();
    char buf[65536];
    qint64 offset = 0;
    for (;;) {
        const ssize_t r = ::pread(fd, buf, sizeof buf, off_t(offset));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return true;
        out->append(buf, r);
        offset += r;
    }
}

// Writes a private copy of the old content, synced, beside the target or
// else in the temp folder. Returns its name, or empty when none could be made
// (the copy in memory still undoes a failed write).
QByteArray secureCopy(const QByteArray &native, const QByteArray &old)
{
    const QByteArray base = native.mid(native.lastIndexOf('/') + 1);
    const QList<QByteArray> folders{folderOf(native), QFile::encodeName(QDir::tempPath())};
    for (const QByteArray &folder : folders) {
        for (int n = 1; n < 100; ++n) {
            const QByteArray name = folder + '/' + base + ".old~" + (n > 1 ? QByteArray::number(n) : QByteArray());
            Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (!fd.valid()) {
                if (errno == EEXIST)
                    continue;
                break;   // this folder takes no copy: try the next
            }
            int err = writeAll(fd.get(), old.constData(), old.size());
            if (!err)
                err = syncFd(fd.get());
            if (!err)
                err = fd.close();
            if (!err)
                return name;
            ::unlink(name.constData());
            break;
        }
    }
    return {};
}

// Rewrites an existing regular file through its own inode: owner, group,
// mode, links and access lists stay as they are.
void rewriteInPlace(const QByteArray &native, const QByteArray &bytes)
{
    Fd fd(::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        failErrno(errno);
    QByteArray old;
    if (!readAll(fd.get(), &old))
        fail(Translate("The old content could not be secured: %1").arg(systemReason(errno)));
    const QByteArray copy = secureCopy(native, old);

    // Over the old bytes first, then cut or extend: a full disk stops the
    // write where old blocks end, and the old content still fits back.
    int err = writeAll(fd.get(), bytes.constData(), bytes.size(), 0);
    if (!err && ::ftruncate(fd.get(), off_t(bytes.size())) != 0)
        err = errno;
    if (!err)
        err = syncFd(fd.get());
    if (!err)
        err = fd.close();
    if (!err) {
        if (!copy.isEmpty())
            ::unlink(copy.constData());
        return;
    }

    QString message = systemReason(err);
    bool restored = false;
    Fd again(fd.valid() ? -1 : ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    const int w = fd.valid() ? fd.get() : again.get();
    if (w >= 0 && writeAll(w, old.constData(), old.size(), 0) == 0 && ::ftruncate(w, off_t(old.size())) == 0
        && syncFd(w) == 0)
        restored = true;
    if (restored) {
        if (!copy.isEmpty())
            ::unlink(copy.constData());
    } else if (!copy.isEmpty()) {
        message += u' ' + Translate("The previous content is kept in \"%1\".").arg(QFile::decodeName(copy));
    }
    fail(message);
}

// A character device or a pipe: written from the start as a stream. A pipe
// that nobody reads would block forever, so it is refused.
void writeStream(const QByteArray &native, bool pipe, const QByteArray &bytes)
{
    Fd fd(::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        if (pipe && errno == ENXIO)
            fail(Translate("No program is reading from the pipe."));
        failErrno(errno);
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    int err = writeAll(fd.get(), bytes.constData(), bytes.size());
    if (!err)
        err = fd.close();
    if (err)
        failErrno(err);
}

} // namespace

WriteMethod writeFileSafely(const QString &path, const QByteArray &bytes, unsigned newFileMode)
{
    if (path.isEmpty())
        failErrno(ENOENT);
    const QByteArray native = QFile::encodeName(followLinks(path));
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            failErrno(errno);
        replaceAtomically(native, nullptr, bytes, newFileMode);
        return WriteMethod::Replaced;
    }
    if (S_ISDIR(st.st_mode))
        failErrno(EISDIR);
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        writeStream(native, S_ISFIFO(st.st_mode), bytes);
        return WriteMethod::Stream;
    }
    if (S_ISBLK(st.st_mode))
        fail(Translate("It is a block device, which is not written to."));
    if (!S_ISREG(st.st_mode))
        fail(Translate("It is not a file that can be written to."));
    if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
        failErrno(errno);   // a read-only file stays as it is, though its folder would take a new one
    if (st.st_nlink == 1 && st.st_uid == ::geteuid() && !hasAccessList(native)
        && replaceAtomically(native, &st, bytes) == 0)
        return WriteMethod::Replaced;
    rewriteInPlace(native, bytes);
    return WriteMethod::InPlace;
}

WriteMethod writeFileSafelyFrom(const QString &path, QFile &content)
{
    if (!content.flush())
        fail(content.errorString());
    const qint64 size = content.size();
    if (size == 0)
        return writeFileSafely(path, QByteArray());
    uchar *mapped = content.map(0, size);
    if (!mapped) {
        // A file system without mappings: read it instead.
        if (!content.seek(0))
            fail(content.errorString());
        const QByteArray bytes = content.readAll();
        if (bytes.size() != size)
            fail(content.errorString());
        return writeFileSafely(path, bytes);
    }
    struct Unmap {
        QFile &file;
        uchar *at;
        ~Unmap() { file.unmap(at); }
    } unmap{content, mapped};
    return writeFileSafely(path, QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size));
}
