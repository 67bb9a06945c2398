// The editor's Save onto files that are not plain files of this user, and onto
// a full disk: the file stays the file it was, a failure names the reason.
#include "FormFixture.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

class SaveTargetsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // A hard-linked file and (as root) another user's file keep links, owner,
    // group and mode.
    void identityKept()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString file = fx.write("doc.txt", "old text");
        const QString other = fx.path("other name.txt");
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        }
        const struct stat before = statOf(file);
        f.DosyayiGuzelAc(file);
        f.MemoSelectAll();
        f.MemoSelTextSet("new text");
        fx.trigger("FileSave1");
        QVERIFY(fx.dialogs->asked.isEmpty());
        QVERIFY(!fx.modified());
        const struct stat after = statOf(file);
        QCOMPARE(FormFixture::read(other), QByteArray("new text"));
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, nlink_t(2));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // A full disk shows the system's reason, and the old file stays whole.
    void fullDisk()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString disk = fx.path("disk");
        QDir().mkpath(disk);
        if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("needs root to mount a small tmpfs");
        const QString file = fx.write("disk/doc.txt", "old text");
        f.DosyayiGuzelAc(file);
        f.MemoSelectAll();
        f.MemoSelTextSet(QString(200000, u'n'));
        fx.trigger("FileSave1");
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].text.split(u'\r').value(2), QString("No space left on device"));
        QCOMPARE(FormFixture::read(file), QByteArray("old text"));
        QVERIFY(fx.modified());
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"doc.txt"});
        ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    }
};

QTEST_MAIN(SaveTargetsTest)
#include "qtest_save_targets.moc"
