// An idle editor costs nothing: the real editor with a file of 1,000 lines,
// the caret on its last line (as after Ctrl+End), left alone, uses no more
// than a sliver of a core. A window thread that polls without sleeping uses
// all of one. The editor writes "ready" to the file named by
// SCRIVORA_TEST_REPORT; ctest also runs this program under Xvfb.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

namespace {
const QString kEditor = QStringLiteral(SCRIVORA_BIN_DIR "/scrivora");

// User and system CPU time of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which may hold blanks, in parentheses.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
        return -1;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}
}

TEST(Idle, AnEditorLeftAloneAtTheEndOfAFileDoesNotSpin)
{
    for (const char *engine : {"syn", "memo"}) {
        SCOPED_TRACE(engine);
        QTemporaryDir dir;
        const QString report = dir.filePath("report.txt");
        QFile ini(dir.filePath("settings.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Settings]\r\nTextEngine=") + engine + "\r\n");
        ini.close();
        QFile text(dir.filePath("thousand.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 1000; ++i)
            text.write(QByteArray("line ") + QByteArray::number(i) + " of a plain text, see https://example.org/" +
                       QByteArray::number(i) + "\n");
        text.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SCRIVORA_DATA_DIR", dir.path());
        env.insert("SCRIVORA_TEST_REPORT", report);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(kEditor, {"--new-window", text.fileName(), "1000"});
        ASSERT_TRUE(p.waitForStarted(10000));
        QDeadlineTimer ready(30000);
        auto isReady = [&] {
            QFile r(report);
            return r.open(QIODevice::ReadOnly) && r.readAll().contains("ready ");
        };
        while (!isReady() && !ready.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(isReady());
        // Let the first paints and the deferred work settle, then measure.
        QThread::msleep(1500);
        const double before = cpuSeconds(p.processId());
        QThread::msleep(4000);
        const double after = cpuSeconds(p.processId());
        p.kill();
        p.waitForFinished(5000);
        ASSERT_GE(before, 0);
        // A busy loop costs about 4 s here; an idle window a few hundredths.
        EXPECT_LT(after - before, 0.4) << "CPU seconds in 4 s left alone";
    }
}
