// Whole-file writes keep the file they write to: its content on failure, its
// owner, group, mode, links and kind always.
#include "core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct stat statOf(const QString &path, bool link = false)
{
    struct stat st {};
    const QByteArray n = QFile::encodeName(path);
    (link ? ::lstat(n.constData(), &st) : ::stat(n.constData(), &st));
    return st;
}

std::string failureOf(const QString &path, const QByteArray &bytes)
{
    try {
        writeFileSafely(path, bytes);
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return "<no failure>";
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isRoot() { return ::geteuid() == 0; }

// A small tmpfs of its own, so a full disk can be made on purpose.
struct SmallDisk {
    QTemporaryDir dir;
    bool mounted = false;
    explicit SmallDisk(const char *size)
    {
        const QByteArray opts = QByteArray("size=") + size;
        mounted = isRoot() && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, opts.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Fills the disk, leaving about `left` bytes free.
    void fill(qint64 left)
    {
        QFile f(path(QStringLiteral("filler")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size() && f.flush())
            ;
        f.close();
        ASSERT_TRUE(f.resize(std::max<qint64>(0, f.size() - left)));
    }
};

} // namespace

// A new file and an ordinary file of this user are replaced whole; the mode
// of the old file stays and nothing is left beside it.
TEST(FileWrite, OwnFileIsReplacedKeepingItsMode)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("new.txt");
    EXPECT_EQ(writeFileSafely(fresh, "first"), WriteMethod::Replaced);
    EXPECT_EQ(readBytes(fresh), "first");

    const QString own = dir.filePath("own.txt");
    writeBytes(own, "old content that is longer");
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0640), 0);
    EXPECT_EQ(writeFileSafely(own, "new"), WriteMethod::Replaced);
    EXPECT_EQ(readBytes(own), "new");
    EXPECT_EQ(statOf(own).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir.path()), (QStringList{"new.txt", "own.txt"}));
}

// Files whose identity a replacement would change are rewritten through
// their own inode: a hard link shares the new text, a file of another user
// stays theirs with its group and mode, a foreign group stays.
TEST(FileWrite, LinkedOrForeignFileKeepsItsIdentity)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        std::function<void(const QString &)> prepare;
        bool needsRoot;
        WriteMethod method;
    };
    const Case cases[] = {
        {"hard link",
         [&](const QString &p) {
             ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(p + ".other").constData()), 0);
         },
         false, WriteMethod::InPlace},
        {"another owner",
         [](const QString &p) {
             ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0604), 0);
         },
         true, WriteMethod::InPlace},
        // A group the writer may give: the replacement carries it.
        {"another group",
         [](const QString &p) { ASSERT_EQ(::chown(QFile::encodeName(p).constData(), ::geteuid(), 65534), 0); },
         true, WriteMethod::Replaced},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !isRoot())
            continue;
        const QString p = dir.filePath(QString::fromLatin1(c.name).replace(' ', '_') + ".txt");
        writeBytes(p, "old old old");
        c.prepare(p);
        const struct stat before = statOf(p);
        EXPECT_EQ(writeFileSafely(p, "new"), c.method);
        const struct stat after = statOf(p);
        EXPECT_EQ(readBytes(p), "new");
        if (c.method == WriteMethod::InPlace) {
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (QFile::exists(p + ".other")) {
            EXPECT_EQ(readBytes(p + ".other"), "new");
        }
        for (const QString &e : entries(dir.path()))
            EXPECT_FALSE(e.contains('~')) << e.toStdString();   // the secured copy is gone
    }
}

// A symbolic link is followed, dangling or not, and stays a link.
TEST(FileWrite, SymbolicLinksAreFollowed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    const QString link = dir.filePath("link.txt");
    writeBytes(target, "old");
    ASSERT_EQ(::symlink("target.txt", QFile::encodeName(link).constData()), 0);
    writeFileSafely(link, "through the link");
    EXPECT_TRUE(S_ISLNK(statOf(link, true).st_mode));
    EXPECT_EQ(readBytes(target), "through the link");

    const QString dangling = dir.filePath("dangling.txt");
    ASSERT_EQ(::symlink("made.txt", QFile::encodeName(dangling).constData()), 0);
    writeFileSafely(dangling, "made");
    EXPECT_TRUE(S_ISLNK(statOf(dangling, true).st_mode));
    EXPECT_EQ(readBytes(dir.filePath("made.txt")), "made");
}

// Pipes and character devices are streamed into, never replaced; a pipe
// nobody reads, a folder or a block device is refused with the reason.
TEST(FileWrite, PipesAndDevicesAreNeverReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(failureOf(fifo, "nobody reads"), "No program is reading from the pipe.");
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

    QByteArray got;
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly))
            got = f.readAll();
    });
    // The reader may not have opened yet: the writer then finds no reader.
    WriteMethod m = WriteMethod::Replaced;
    for (int i = 0; i < 500; ++i) {
        try {
            m = writeFileSafely(fifo, "streamed");
            break;
        } catch (const std::runtime_error &) {
            ::usleep(10000);
        }
    }
    reader.join();
    EXPECT_EQ(m, WriteMethod::Stream);
    EXPECT_EQ(got, "streamed");
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

    EXPECT_EQ(failureOf(dir.path(), "x"), "Is a directory");

    if (!isRoot())
        return;
    const QString null = dir.filePath("null");
    const QString block = dir.filePath("block");
    ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(QFile::encodeName(block).constData(), S_IFBLK | 0600, makedev(7, 200)), 0);
    EXPECT_EQ(writeFileSafely(null, "gone"), WriteMethod::Stream);
    EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));
    EXPECT_EQ(failureOf(block, "x"), "It is a block device, which is not written to.");
    EXPECT_TRUE(S_ISBLK(statOf(block).st_mode));
}

// A read-only file is refused even though its folder would take a new one.
TEST(FileWrite, ReadOnlyFileIsRefused)
{
    if (isRoot())
        GTEST_SKIP() << "root writes any file";
    QTemporaryDir dir;
    const QString p = dir.filePath("ro.txt");
    writeBytes(p, "keep");
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0444), 0);
    EXPECT_EQ(failureOf(p, "new"), "Permission denied");
    EXPECT_EQ(readBytes(p), "keep");
}

// A full disk names itself, and the old content stays whole both when the
// file is replaced and when it is rewritten in place.
TEST(FileWrite, FullDiskKeepsOldContentAndSaysWhy)
{
    SmallDisk disk("256k");
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QByteArray old(20000, 'o');
    const QByteArray big(400000, 'n');
    const QString own = disk.path("own.txt");
    const QString linked = disk.path("linked.txt");
    writeBytes(own, old);
    writeBytes(linked, old);
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(linked + ".2").constData()), 0);
    disk.fill(8192);
    for (const QString &p : {own, linked}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(failureOf(p, big), "No space left on device");
        EXPECT_EQ(readBytes(p), old);
    }
    EXPECT_EQ(statOf(linked).st_nlink, 2u);
    EXPECT_EQ(entries(disk.dir.path()), (QStringList{"filler", "linked.txt", "linked.txt.2", "own.txt"}));
}
