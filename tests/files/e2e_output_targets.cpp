// scrivora-cli -o onto targets that are not plain files of this user: they
// keep what they are, and a failure names the system's reason.
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Exit code the tests expect whenever scrivora-cli cannot write its output.
constexpr int kExitIo = 3;

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A failed open yields a marker text, so a comparison shows that the file could not be read
    // instead of matching an empty expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct stat statOf(const QString &path)
{
    // Zero-initialised because the stat result is not checked: a missing path then reads as zero
    // links, owner and mode.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

// A hard link keeps both names on one file; another user's file stays theirs.
TEST(OutputTargets, LinkedAndForeignFilesKeepTheirIdentity)
{
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "in.txt", "abc\n");
    const QString linked = writeTestFile(dir, "linked.txt", "old\n");
    // A second name on the same file shows whether the output is written in place: replacing
    // linked.txt with a new file would leave other.txt with "old\n".
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath("other.txt")).constData()), 0);
    CliRun r = runCli({"uppercase", "-o", linked, in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(dir.filePath("other.txt")), "ABC\n");
    EXPECT_EQ(statOf(linked).st_nlink, 2u);

    // Giving a file to another user needs root, so the rest runs only as root.
    if (::geteuid() != 0)
        return;
    const QString foreign = writeTestFile(dir, "foreign.txt", "old\n");
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0600), 0);
    r = runCli({"uppercase", "-o", foreign, in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(foreign), "ABC\n");
    // Owner, group and permission bits must survive the write.
    EXPECT_EQ(statOf(foreign).st_uid, 65534u);
    EXPECT_EQ(statOf(foreign).st_gid, 65534u);
    EXPECT_EQ(statOf(foreign).st_mode & 07777, 0600u);
}

// A pipe nobody reads is refused with a message; a device is streamed into.
TEST(OutputTargets, PipesAndDevicesStayWhatTheyAre)
{
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "in.txt", "abc\n");
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The pipe has no reader, so the write has to fail with a readable reason.
    const CliRun r = runCli({"uppercase", "-o", fifo, in});
    EXPECT_EQ(r.exitCode, kExitIo);
    EXPECT_EQ(r.err.trimmed(), "Error: Cannot write \"" + fifo.toUtf8() + "\": No program is reading from the pipe.");
    // The pipe must not have been replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

    if (::geteuid() != 0)
        return;
    const QString null = dir.filePath("null");
    // Creating a character device needs root; the CLI must stream into it rather than replace it.
    ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const CliRun d = runCli({"uppercase", "-o", null, in});
    EXPECT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));
}

// A full disk says so, and the old output file stays whole.
TEST(OutputTargets, FullDiskNamesTheReason)
{
    QTemporaryDir dir;
    QTemporaryDir disk;
    if (::geteuid() != 0
        || ::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    // 200000 bytes cannot fit on the 64k tmpfs, so the write runs out of space.
    const QString in = writeTestFile(dir, "in.txt", QByteArray(200000, 'a'));
    const QString out = writeTestFile(disk, "out.txt", "old\n");
    const CliRun r = runCli({"uppercase", "-o", out, in});
    EXPECT_EQ(r.exitCode, kExitIo);
    EXPECT_EQ(r.err.trimmed(), "Error: Cannot write \"" + out.toUtf8() + "\": No space left on device");
    EXPECT_EQ(readBytes(out), "old\n");
    // Hidden entries are listed too, so a leftover scratch file would be caught.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"out.txt"});
    ::umount2(QFile::encodeName(disk.path()).constData(), MNT_DETACH);
}

// Standard output that cannot take the text names the reason too.
TEST(OutputTargets, FullStandardOutputNamesTheReason)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    const QString in = writeTestFile(dir, "in.txt", "abc\n");
    QProcess p;
    // Run through QProcess rather than runCli so that standard output can point at a device whose
    // writes fail for lack of space.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(SCRIVORA_BIN_DIR "/scrivora-cli"), {"uppercase", in});
    // Fails if the process does not finish within the default wait.
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), kExitIo);
    EXPECT_EQ(p.readAllStandardError().trimmed(), "Error: Cannot write to standard output: No space left on device");
}
