// The real editor binary: single instance and hand-over, command line, close
// flag, restart. The editor runs with its own data folder and writes what it
// does to the file named by SCRIVORA_TEST_REPORT. It runs offscreen unless
// QT_QPA_PLATFORM says otherwise (ctest also runs this program under Xvfb).
#include "support/TextSamples.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>

namespace {
const QString kEditor = QStringLiteral(SCRIVORA_BIN_DIR "/scrivora");

struct Session {
    QTemporaryDir dir;
    QString report;
    std::vector<std::unique_ptr<QProcess>> processes;
    std::vector<qint64> detachedPids;

    explicit Session(const QByteArray &settings = {})
    {
        report = dir.filePath("report.txt");
        QFile ini(dir.filePath("settings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Settings]\r\n" + settings);
    }
    ~Session()
    {
        for (auto &p : processes)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        for (qint64 pid : detachedPids)
            ::kill(pid_t(pid), SIGKILL);
        // Killed editors leave their socket files behind.
        for (const QString &l : lines())
            if (l.startsWith("listening /"))
                QFile::remove(l.mid(10));
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    QProcess &start(const QStringList &args, const QStringList &extraEnv = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SCRIVORA_DATA_DIR", dir.path());
        env.insert("SCRIVORA_TEST_REPORT", report);
        for (const QString &kv : extraEnv)
            env.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(kEditor, args);
        EXPECT_TRUE(p->waitForStarted(10000)) << kEditor.toStdString();
        processes.push_back(std::move(p));
        return *processes.back();
    }
    QStringList lines() const
    {
        QFile f(report);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Waits until the report holds a line for which match is true.
    bool waitFor(const std::function<bool(const QString &)> &match, int ms = 20000) const
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            for (const QString &l : lines())
                if (match(l))
                    return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(25);
        }
    }
    bool waitForLine(const QString &line, int ms = 20000) const
    {
        return waitFor([&](const QString &l) { return l == line; }, ms);
    }
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &l : lines())
            n += l.startsWith(prefix);
        return n;
    }
};

bool startsWithReady(const QString &l) { return l.startsWith("ready "); }
}

TEST(StartupE2E, SecondStartHandsOverFirstArgumentOnly)
{
    Session s("AllowMultipleInstances=False\r\n");
    const QString a = s.file("a.txt", "alpha");
    const QString b = s.file("b.txt", "beta");
    const QString c = s.file("c.txt", "gamma");
    QProcess &first = s.start({});
    ASSERT_TRUE(s.waitFor(startsWithReady));

    // A relative path is resolved in the second start's own folder.
    QProcess &second = s.start({"a.txt", b});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(s.waitForLine("opened " + a));

    // A later hand-over arrives after anything the second start could have sent.
    QProcess &third = s.start({c});
    ASSERT_TRUE(third.waitForFinished(20000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(s.waitForLine("opened " + c));
    EXPECT_EQ(s.count("opened " + b), 0);
    EXPECT_EQ(s.count("ready "), 1);   // neither later start showed a window of its own

    // No argument: the running window only comes to the front.
    QProcess &fourth = s.start({});
    ASSERT_TRUE(fourth.waitForFinished(20000));
    EXPECT_EQ(fourth.exitCode(), 0);
    EXPECT_TRUE(s.waitForLine("activated"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A hand-over ends the second start at once, every time, and leaves the
// owner as the only window.
TEST(StartupE2E, HandOverEndsTheSecondStartPromptly)
{
    Session s("AllowMultipleInstances=False\r\n");
    s.start({});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    for (int i = 0; i < 5; ++i) {
        const QString f = s.file(QStringLiteral("f%1.txt").arg(i), "text");
        QProcess &second = s.start({f});
        const qint64 pid = second.processId();
        ASSERT_TRUE(second.waitForFinished(5000)) << "hand-over " << i << " left the second start running";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(s.waitForLine("opened " + f, 5000));
        EXPECT_FALSE(s.waitForLine(QStringLiteral("ready %1").arg(pid), 0));
    }
    EXPECT_EQ(s.count("ready "), 1);
}

TEST(StartupE2E, MultipleInstancesAllowedByDefault)
{
    Session s;
    const QString a = s.file("a.txt", "alpha");
    s.start({});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    QProcess &second = s.start({a});
    // The second start runs a window of its own.
    EXPECT_TRUE(s.waitFor([&](const QString &) { return s.count("ready ") == 2; }));
    EXPECT_TRUE(s.waitForLine("opened " + a, 0));
    EXPECT_EQ(second.state(), QProcess::Running);
}

TEST(StartupE2E, OwnerThatDiedIsNotWaitedFor)
{
    Session s("AllowMultipleInstances=False\r\n");
    const QString a = s.file("a.txt", "alpha");
    QProcess &first = s.start({});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    // The crashed owner left its socket behind: the new start takes over.
    QProcess &second = s.start({a});
    EXPECT_TRUE(s.waitForLine("opened " + a));
    EXPECT_TRUE(s.waitFor([&](const QString &) { return s.count("ready ") == 2; }));
    EXPECT_EQ(second.state(), QProcess::Running);
}

TEST(StartupE2E, CaretFromCommandLine)
{
    Session s;
    const QString notes = s.file("notes.txt", numberedLines(30));
    s.start({"notes.txt", "12", "5"});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    EXPECT_TRUE(s.waitForLine("opened " + notes, 0));
    EXPECT_TRUE(s.waitForLine("caret 12 5", 0));
}

TEST(StartupE2E, BadPathsShowErrorsAndStartUpGoesOn)
{
    Session s;
    QDir(s.dir.path()).mkpath("folder");
    const QString folder = s.dir.filePath("folder");
    const QString a = s.file("a.txt", "alpha");
    s.start({folder, "missing.txt", a});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    EXPECT_TRUE(s.waitForLine("message ERROR|" + folder + " is a directory!", 0));
    EXPECT_TRUE(s.waitForLine("message ERROR|missing.txt does not exist!", 0));
    EXPECT_TRUE(s.waitForLine("opened " + a, 0));
}

TEST(StartupE2E, CloseFlagEndsTheProgram)
{
    Session s;
    const QString a = s.file("a.txt", "alpha");
    s.file("temp1.txt", "scratch");
    QProcess &p = s.start({"/c", a});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(s.waitForLine("opened " + a, 0));
    EXPECT_FALSE(QFile::exists(s.dir.filePath("temp1.txt")));
}

TEST(StartupE2E, RestartInSingleInstanceModeIsNotLost)
{
    Session s("AllowMultipleInstances=False\r\n");
    const QString a = s.file("a.txt", "alpha");
    QProcess &first = s.start({}, {"SCRIVORA_TEST_RESTART=1"});
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    // The new run comes up as the owner of the instance, not handing itself over.
    ASSERT_TRUE(s.waitFor([&](const QString &) { return s.count("ready ") == 2; }));
    QList<qint64> pids;
    for (const QString &l : s.lines())
        if (l.startsWith("ready "))
            pids << l.mid(6).toLongLong();
    ASSERT_EQ(pids.size(), 2);
    const qint64 newPid = pids[1];
    ASSERT_NE(newPid, pids[0]);
    s.detachedPids.push_back(newPid);
    QProcess &later = s.start({a});
    ASSERT_TRUE(later.waitForFinished(20000));
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_TRUE(s.waitForLine("opened " + a));
    EXPECT_EQ(::kill(pid_t(newPid), 0), 0);
}

// The desktop entry's "Open in New Window" passes --new-window first: even in
// single-instance mode that start shows its own window and the switch is no path.
TEST(StartupE2E, NewWindowSwitchNeverHandsOver)
{
    Session s("AllowMultipleInstances=False\r\n");
    const QString a = s.file("a.txt", "alpha");
    QProcess &first = s.start({});
    ASSERT_TRUE(s.waitFor(startsWithReady));
    QProcess &second = s.start({"--new-window", a});
    EXPECT_TRUE(s.waitForLine(QStringLiteral("ready %1").arg(second.processId())));
    EXPECT_TRUE(s.waitForLine("opened " + a, 0));
    EXPECT_EQ(s.count("message "), 0);   // "--new-window" was not opened as a file
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);
}
