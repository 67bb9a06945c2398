// Faults while writing files. kill -9 at random moments during saves of a
// large document (scrivora-cli -o and the editor's Save) and during the
// state-file writes (settings.ini, the line-list files, the session), onto
// a plain file, a hard-linked file and another user's file; then a full disk,
// a read-only folder and file system, another user's file, a hard link, a
// pipe and /dev/null. Every case asserts that the content is the old or the
// new one whole (for an in-place write: the file, or the copy of the old
// content kept beside it), that owner, group, mode, inode and links are kept,
// and the message shown.
//
// The same program is the writer that gets killed: `--fault-writer KIND
// TARGET FOLDER` writes TARGET over and over, printing "w N" after write N.
// SCRIVORA_FAULT_KILLS (default 4) sets the kills per kind and target.
#include "backup/SessionFile.h"
#include "core/FileWrite.h"
#include "core/SettingsStore.h"
#include "files/StateFiles.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr int kStateKeys = 20000;          // makes one state write last a few ms
constexpr qsizetype kDocumentBytes = 8 << 20;

// --------------------------------------------------------------- contents

QByteArray documentBody()
{
    QByteArray line = "the quick brown fox jumps over the lazy dog 0123456789\n";
    QByteArray out;
    out.reserve(kDocumentBytes + line.size());
    while (out.size() < kDocumentBytes)
        out += line;
    return out;
}

QByteArray settingsBytes(int n)
{
    SettingsStore s;
    s.openEmpty();
    s.WriteInteger(QStringLiteral("Fault"), QStringLiteral("Count"), n);
    for (int k = 0; k < kStateKeys; ++k)
        s.WriteInteger(QStringLiteral("Keys"), QStringLiteral("Key%1").arg(k), n);
    s.WriteString(QStringLiteral("End"), QStringLiteral("Last"), QStringLiteral("end"));
    return "\xEF\xBB\xBF" + s.toText().toUtf8();
}

QStringList listLines(int n)
{
    QStringList lines;
    for (int k = 0; k < kStateKeys / 4; ++k)
        lines << QStringLiteral("/home/user/documents/file %1 of write %2.txt").arg(k).arg(n);
    return lines;
}

QList<SessionEntry> sessionEntries(int n)
{
    QList<SessionEntry> entries;
    for (int k = 0; k < kStateKeys / 4; ++k)
        entries << SessionEntry{k % 2 ? SessionEntry::Kind::ModifiedPath : SessionEntry::Kind::Path,
                                QStringLiteral("/srv/%1/notes %2.txt").arg(n).arg(k)};
    return entries;
}

// The bytes write n of a kind puts on disk.
QByteArray stateBytes(const QString &kind, int n)
{
    if (kind == QLatin1String("settings"))
        return settingsBytes(n);
    if (kind == QLatin1String("list"))
        return encodeStateLines(listLines(n));
    return encodeSession(sessionEntries(n));
}

// The number of the write these bytes are, whole; -1 for anything else.
int stateWriteNumber(const QString &kind, const QByteArray &bytes)
{
    int n = -1;
    if (kind == QLatin1String("settings")) {
        SettingsStore s;
        s.parse(QString::fromUtf8(bytes.mid(3)));
        n = s.ReadInteger(QStringLiteral("Fault"), QStringLiteral("Count"), -1);
    } else if (kind == QLatin1String("list")) {
        const QStringList lines = decodeStateLines(bytes);
        const qsizetype at = lines.value(0).lastIndexOf(QLatin1String("write "));
        n = at < 0 ? -1 : lines[0].mid(at + 6).chopped(4).toInt();
    } else {
        const QList<SessionEntry> e = decodeSession(bytes);
        n = e.isEmpty() ? -1 : e[0].text.section(u'/', 2, 2).toInt();
    }
    return n >= 0 && stateBytes(kind, n) == bytes ? n : -1;
}

// --------------------------------------------------------------- the writer

void announce(const char *what, int n = 0)
{
    std::printf("%s %d\n", what, n);
    std::fflush(stdout);
}

int runWriter(const QStringList &args)
{
    const QString kind = args.value(0);
    const QString target = args.value(1);
    if (kind == QLatin1String("editor")) {
        // The real main window over its own data folder; Save goes through
        // the File menu's action.
        AppFormOptions o;
        o.dataFolder = args.value(2);
        o.dialogs = std::make_unique<ScriptedDialogs>();
        o.platform = std::make_unique<RecordingPlatform>();
        o.deferredStart = false;
        TAppForm f(std::move(o));
        f.startup().setReady(true);
        f.DosyayiGuzelAc(target);
        announce("ready");
        for (int n = 1;; ++n) {
            f.MemoSelStartSet(0);
            f.MemoSelLengthSet(1);
            f.MemoSelTextSet(n % 2 ? QStringLiteral("B") : QStringLiteral("A"));
            f.action(QStringLiteral("FileSave1"))->trigger();
            announce("w", n);
        }
    }
    announce("ready");
    for (int n = 1;; ++n) {
        if (kind == QLatin1String("settings")) {
            // The store's own save: lock, read, merge, write.
            SettingsStore s;
            s.open(target);
            s.WriteInteger(QStringLiteral("Fault"), QStringLiteral("Count"), n);
            for (int k = 0; k < kStateKeys; ++k)
                s.WriteInteger(QStringLiteral("Keys"), QStringLiteral("Key%1").arg(k), n);
            QString err;
            if (!s.UpdateFile(&err)) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                return 1;
            }
        } else {
            writeFileWhole(target, stateBytes(kind, n));
        }
        announce("w", n);
    }
}

// --------------------------------------------------------------- checking

struct Identity {
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

Identity identityOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {st.st_ino, st.st_nlink, st.st_uid, st.st_gid, st.st_mode};
}

// Owner, group, mode and links always; the inode too where the file is
// rewritten in place.
bool sameIdentity(const Identity &a, const Identity &b, bool inode)
{
    return a.links == b.links && a.owner == b.owner && a.group == b.group && a.mode == b.mode
           && (!inode || a.inode == b.inode);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList leftovers(const QString &folder, const QString &keep)
{
    QStringList out;
    for (const QString &e : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!keep.split(u'|').contains(e))
            out << e;
    return out;
}

void removeAll(const QString &folder, const QStringList &names)
{
    for (const QString &n : names)
        QFile::remove(QDir(folder).filePath(n));
}

int killsPerCase()
{
    const int n = qEnvironmentVariableIntValue("SCRIVORA_FAULT_KILLS");
    return n > 0 ? n : 4;
}

bool isRoot() { return ::geteuid() == 0; }

// The target variants: a plain file of this user (replaced atomically), a
// hard-linked one and one of another user (both rewritten in place).
enum class Variant { Plain, Linked, Foreign };
const char *variantName(Variant v)
{
    return v == Variant::Plain ? "plain" : v == Variant::Linked ? "hard link" : "other owner";
}

struct Figures {
    int runs = 0, kills = 0, whole = 0, wholeByCopy = 0, identities = 0, tempLeft = 0;
};

} // namespace

class FaultsTest : public QObject
{
    Q_OBJECT

    Figures m_fig;
    QString m_cli;

    // Prepares folder/name as the variant; returns the identity to keep.
    Identity prepare(const QString &folder, const QString &name, const QByteArray &bytes, Variant v)
    {
        const QString p = QDir(folder).filePath(name);
        QFile::remove(p);
        QFile::remove(p + QStringLiteral(".link"));
        {
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        if (v == Variant::Linked)
            ::link(QFile::encodeName(p).constData(), QFile::encodeName(p + QStringLiteral(".link")).constData());
        if (v == Variant::Foreign) {
            ::chown(QFile::encodeName(p).constData(), 65534, 65534);
            ::chmod(QFile::encodeName(p).constData(), 0640);
        }
        return identityOf(p);
    }

    // Starts the writer, kills it after a random part of a few write times,
    // and checks the target. wholeOf gives the write number of whole bytes, or
    // -1.
    void killWriter(const QString &kind, const QStringList &writerArgs, const QString &folder, const QString &name,
                    Variant v, const std::function<int(const QByteArray &)> &wholeOf, qint64 cycleMs)
    {
        const QString target = QDir(folder).filePath(name);
        const Identity before = identityOf(target);
        QProcess p;
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments(QStringList{QStringLiteral("--fault-writer"), kind} + writerArgs);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        QVERIFY(p.waitForStarted());
        QByteArray out;
        while (!out.contains("ready") && p.waitForReadyRead(60000))
            out += p.readAllStandardOutput();
        QVERIFY2(out.contains("ready"), qPrintable(kind));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(qint64(3 * cycleMs + 1))));
        const bool running = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished();
        if (!running)
            QFAIL(qPrintable(kind + QStringLiteral(": the writer ended by itself")));
        ++m_fig.kills;

        checkAfterKill(kind, folder, name, v, before, wholeOf);
    }

    // After a kill: the target holds old or new content whole, or (killed in
    // an in-place write) the kept copy does and is put back; the identity is
    // the one before; files left beside it are counted and removed.
    void checkAfterKill(const QString &kind, const QString &folder, const QString &name, Variant v,
                        const Identity &before, const std::function<int(const QByteArray &)> &wholeOf)
    {
        ++m_fig.runs;
        const QString target = QDir(folder).filePath(name);
        const QByteArray now = readBytes(target);
        const QStringList extra
            = leftovers(folder, name + QStringLiteral("|") + name + QStringLiteral(".link|") + name + QStringLiteral(".lock"));
        QStringList copies, temps;
        for (const QString &e : extra)
            (e.startsWith(name + QStringLiteral(".old~")) ? copies : temps) << e;
        bool whole = wholeOf(now) >= 0;
        if (whole) {
            ++m_fig.whole;
        } else {
            // Killed inside an in-place write: the copy of the old content holds it.
            for (const QString &c : copies)
                if (wholeOf(readBytes(QDir(folder).filePath(c))) >= 0) {
                    whole = true;
                    ++m_fig.wholeByCopy;
                    // Put back, as the user would.
                    QFile t(target);
                    t.open(QIODevice::ReadWrite);
                    t.resize(0);
                    t.write(readBytes(QDir(folder).filePath(c)));
                }
        }
        QVERIFY2(whole, qPrintable(QStringLiteral("%1 (%2): neither old nor new content whole, %3 bytes, copies %4")
                                       .arg(kind, variantName(v)).arg(now.size()).arg(copies.join(u','))));
        const Identity after = identityOf(target);
        const bool kept = sameIdentity(before, after, v != Variant::Plain);
        if (kept)
            ++m_fig.identities;
        QVERIFY2(kept, qPrintable(QStringLiteral("%1 (%2): identity changed").arg(kind, variantName(v))));
        m_fig.tempLeft += temps.size();
        removeAll(folder, extra);
    }

    // The time of one write of the kind, from a writer run to a few writes.
    qint64 cycleOf(const QString &kind, const QStringList &writerArgs)
    {
        QProcess p;
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments(QStringList{QStringLiteral("--fault-writer"), kind} + writerArgs);
        p.start();
        p.waitForStarted();
        QByteArray out;
        QElapsedTimer t;
        while (!out.contains("w 3") && p.waitForReadyRead(60000)) {
            out += p.readAllStandardOutput();
            if (out.contains("ready") && !t.isValid())
                t.start();
        }
        const qint64 ms = t.isValid() ? t.elapsed() / 3 : 100;
        p.kill();
        p.waitForFinished();
        return std::max<qint64>(ms, 5);
    }

    QList<Variant> variants() const
    {
        return isRoot() ? QList<Variant>{Variant::Plain, Variant::Linked, Variant::Foreign}
                        : QList<Variant>{Variant::Plain, Variant::Linked};
    }

private slots:
    void initTestCase()
    {
        const QString bin = qEnvironmentVariable("SCRIVORA_BIN_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        m_cli = QDir(bin).absoluteFilePath(QStringLiteral("scrivora-cli"));
        QVERIFY2(QFile::exists(m_cli), qPrintable(m_cli));
    }

    void stateFileKills_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("settings.ini") << "settings";
        QTest::newRow("line list") << "list";
        QTest::newRow("session") << "session";
    }
    void stateFileKills()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString name = kind == QLatin1String("settings") ? QStringLiteral("settings.ini") : QStringLiteral("state.txt");
        const QString target = dir.filePath(name);
        auto wholeOf = [&](const QByteArray &b) { return stateWriteNumber(kind, b); };
        prepare(dir.path(), name, stateBytes(kind, 0), Variant::Plain);
        const qint64 cycle = cycleOf(kind, {target});
        for (Variant v : variants()) {
            prepare(dir.path(), name, stateBytes(kind, 0), v);
            for (int i = 0; i < killsPerCase(); ++i) {
                killWriter(kind, {target}, dir.path(), name, v, wholeOf, cycle);
                if (QTest::currentTestFailed())
                    return;
                QFile::remove(target + QStringLiteral(".lock"));   // the killed writer's
            }
        }
    }

    // scrivora-cli -o over an 8 MB document, upper and lower case in turn.
    void cliSaveKills()
    {
        QTemporaryDir dir;
        const QByteArray lower = documentBody();
        const QByteArray upper = lower.toUpper();
        const QString in = dir.filePath("in.txt");
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lower);
        }
        QTemporaryDir outDir;
        const QString name = QStringLiteral("out.txt");
        const QString target = outDir.filePath(name);
        QElapsedTimer t;
        t.start();
        QCOMPARE(QProcess::execute(m_cli, {"uppercase", "-o", target, in}), 0);
        const qint64 cycle = std::max<qint64>(t.elapsed(), 5);
        auto wholeOf = [&](const QByteArray &b) { return b == lower ? 0 : b == upper ? 1 : -1; };
        for (Variant v : variants()) {
            prepare(outDir.path(), name, lower, v);
            for (int i = 0; i < killsPerCase(); ++i) {
                const Identity before = identityOf(target);
                QProcess p;
                p.start(m_cli, {i % 2 ? "lowercase" : "uppercase", "-o", target, in});
                QVERIFY(p.waitForStarted());
                // Mostly in the last part of the run, where the output is written.
                QTest::qSleep(int(cycle / 3 + QRandomGenerator::global()->bounded(qint64(cycle * 2 / 3 + 1))));
                const bool running = p.state() == QProcess::Running;
                p.kill();
                p.waitForFinished();
                if (running)
                    ++m_fig.kills;
                checkAfterKill(QStringLiteral("scrivora-cli"), outDir.path(), name, v, before, wholeOf);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The editor's Save (File > Save) of an 8 MB document, killed.
    void editorSaveKills()
    {
        QTemporaryDir data;
        {
            QFile s(data.filePath("settings.ini"));
            QVERIFY(s.open(QIODevice::WriteOnly));
            s.write("[Settings]\r\nTextEngine=syn\r\n");
        }
        QTemporaryDir docs;
        const QString name = QStringLiteral("doc.txt");
        const QString target = docs.filePath(name);
        const QByteArray body = documentBody();
        auto wholeOf = [&](const QByteArray &b) -> int {
            const bool sameBody = b.size() == body.size() && std::memcmp(b.constData() + 1, body.constData() + 1, size_t(b.size() - 1)) == 0;
            return sameBody && (b[0] == 't' || b[0] == 'A' || b[0] == 'B') ? 0 : -1;
        };
        prepare(docs.path(), name, body, Variant::Plain);
        const qint64 cycle = cycleOf(QStringLiteral("editor"), {target, data.path()});
        for (Variant v : variants()) {
            prepare(docs.path(), name, body, v);
            for (int i = 0; i < std::max(1, killsPerCase() / 2); ++i) {
                killWriter(QStringLiteral("editor"), {target, data.path()}, docs.path(), name, v, wholeOf, cycle);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // A full disk: scrivora-cli and settings.ini name the reason and keep the
    // old content whole, with nothing left beside it.
    void fullDisk()
    {
        QTemporaryDir disk;
        if (!isRoot() || ::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("needs root to mount a small tmpfs");
        QTemporaryDir dir;
        const QString in = dir.filePath("in.txt");
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(3 << 20, 'a'));
        }
        for (Variant v : variants()) {
            const QString name = QStringLiteral("out.txt");
            const QString out = disk.filePath(name);
            const Identity id = prepare(disk.path(), name, "old\n", v);
            QProcess p;
            p.start(m_cli, {"uppercase", "-o", out, in});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.exitCode(), 3);
            QCOMPARE(QString::fromUtf8(p.readAllStandardError()).trimmed(),
                     QStringLiteral("Error: Cannot write \"%1\": No space left on device").arg(out));
            QCOMPARE(readBytes(out), QByteArray("old\n"));
            QVERIFY(sameIdentity(id, identityOf(out), true));
            QCOMPARE(leftovers(disk.path(), QStringLiteral("out.txt|out.txt.link")), QStringList());
        }

        const QString ini = disk.filePath("settings.ini");
        prepare(disk.path(), "settings.ini", settingsBytes(0), Variant::Plain);
        {
            QFile filler(disk.filePath("filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush())
                ;
            filler.close();
            QVERIFY(filler.resize(filler.size() - 16384));   // room for the lock file only
        }
        SettingsStore s;
        QVERIFY(s.open(ini));
        s.WriteString("Fault", "Grow", QString(300000, u'g'));
        QString err;
        QVERIFY(!s.UpdateFile(&err));
        QCOMPARE(err, QStringLiteral("No space left on device"));
        QCOMPARE(readBytes(ini), settingsBytes(0));
        ::umount2(QFile::encodeName(disk.path()).constData(), MNT_DETACH);
    }

    // A folder that takes no new file: a writable file in it is rewritten in
    // place; a new file is refused. Then a read-only file system.
    void readOnlyFolder()
    {
        if (!isRoot())
            QSKIP("needs root to act as another user and to mount");
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        const QString in = dir.filePath("in.txt");
        const QString folder = dir.filePath("ro");
        QVERIFY(QDir().mkpath(folder));
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("abc\n");
        }
        ::chmod(QFile::encodeName(in).constData(), 0644);
        const QString mine = QDir(folder).filePath("mine.txt");
        const Identity id = prepare(folder, "mine.txt", "old\n", Variant::Foreign);
        ::chmod(QFile::encodeName(mine).constData(), 0644);   // owner nobody, writable by nobody
        auto asNobody = [&](const QString &out) {
            QProcess p;
            p.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups", m_cli,
                                                "uppercase", "-o", out, in});
            p.waitForFinished();
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()).trimmed());
        };
        auto [code, err] = asNobody(mine);
        QCOMPARE(err, QString());
        QCOMPARE(code, 0);
        QCOMPARE(readBytes(mine), QByteArray("ABC\n"));
        QVERIFY(sameIdentity({id.inode, id.links, id.owner, id.group, (id.mode & ~07777) | 0644}, identityOf(mine), true));
        const QString fresh = QDir(folder).filePath("new.txt");
        std::tie(code, err) = asNobody(fresh);
        QCOMPARE(code, 3);
        QCOMPARE(err, QStringLiteral("Error: Cannot write \"%1\": Permission denied").arg(fresh));
        QCOMPARE(leftovers(folder, "mine.txt"), QStringList());

        // A read-only file system refuses even root, with its own reason.
        QTemporaryDir ro;
        const QByteArray roPath = QFile::encodeName(ro.path());
        QVERIFY(::mount("tmpfs", roPath.constData(), "tmpfs", 0, "size=1m") == 0);
        prepare(ro.path(), "f.txt", "old\n", Variant::Plain);
        QVERIFY(::mount(nullptr, roPath.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        QProcess p;
        p.start(m_cli, {"uppercase", "-o", ro.filePath("f.txt"), in});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 3);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()).trimmed(),
                 QStringLiteral("Error: Cannot write \"%1\": Read-only file system").arg(ro.filePath("f.txt")));
        QCOMPARE(readBytes(ro.filePath("f.txt")), QByteArray("old\n"));
        ::umount2(roPath.constData(), MNT_DETACH);
    }

    // Another user's file, a hard link, a pipe and the system's /dev/null.
    void specialTargets()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in.txt");
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("abc\n");
        }
        auto cli = [&](const QString &out) {
            QProcess p;
            p.start(m_cli, {"uppercase", "-o", out, in});
            p.waitForFinished();
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()).trimmed());
        };
        for (Variant v : variants()) {
            const Identity id = prepare(dir.path(), "t.txt", "old\n", v);
            QCOMPARE(cli(dir.filePath("t.txt")).first, 0);
            QCOMPARE(readBytes(dir.filePath("t.txt")), QByteArray("ABC\n"));
            QVERIFY2(sameIdentity(id, identityOf(dir.filePath("t.txt")), v != Variant::Plain), variantName(v));
            if (v == Variant::Linked)
                QCOMPARE(readBytes(dir.filePath("t.txt.link")), QByteArray("ABC\n"));
        }

        const QString fifo = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const auto [code, err] = cli(fifo);
        QCOMPARE(code, 3);
        QCOMPARE(err, QStringLiteral("Error: Cannot write \"%1\": No program is reading from the pipe.").arg(fifo));
        QProcess reader;
        reader.start(QStringLiteral("cat"), {fifo});
        QVERIFY(reader.waitForStarted());
        QByteArray streamed;
        for (int i = 0; i < 200 && cli(fifo).first != 0; ++i)
            QTest::qSleep(10);
        QVERIFY(reader.waitForFinished());
        streamed = reader.readAllStandardOutput();
        QCOMPARE(streamed, QByteArray("ABC\n"));
        QVERIFY(S_ISFIFO(identityOf(fifo).mode));

        if (!isRoot())
            return;
        struct stat nullBefore {};
        QCOMPARE(::stat("/dev/null", &nullBefore), 0);
        const auto [nullCode, nullErr] = cli(QStringLiteral("/dev/null"));
        struct stat nullAfter {};
        ::stat("/dev/null", &nullAfter);
        const bool stillDevice = S_ISCHR(nullAfter.st_mode) && nullAfter.st_rdev == nullBefore.st_rdev
                                 && nullAfter.st_ino == nullBefore.st_ino;
        if (!stillDevice) {
            // Never leave the machine without its /dev/null.
            ::unlink("/dev/null");
            ::mknod("/dev/null", S_IFCHR | 0666, makedev(1, 3));
            ::chmod("/dev/null", 0666);
        }
        QVERIFY(stillDevice);
        QCOMPARE(nullCode, 0);
        QCOMPARE(nullErr, QString());
    }

    void cleanupTestCase()
    {
        qInfo("fault figures: %d writer runs, %d killed with kill -9 while running; files whole %d of %d (through "
              "the kept copy of an in-place write %d); identities kept %d of %d; scratch files left by killed "
              "replacements %d",
              m_fig.runs, m_fig.kills, m_fig.whole + m_fig.wholeByCopy, m_fig.runs, m_fig.wholeByCopy,
              m_fig.identities, m_fig.runs, m_fig.tempLeft);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--fault-writer") == 0) {
        QApplication app(argc, argv);
        return runWriter(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    FaultsTest t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "qtest_faults.moc"
