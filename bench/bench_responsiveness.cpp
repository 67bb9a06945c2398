// How long the window's event loop stalls while the editor works: a probe
// timer due every 2 ms records how late it fires, while a 50 MB document
// (1,000,000 lines) is typed into, scrolled, left for another tab and back,
// and across the auto recover, auto save, auto refresh and change monitor
// ticks; then the CPU the editor uses left alone for 30 s, modified, with the
// caret at the end (auto save and auto refresh off, as by default). Keys come through the X server (xdotool), so the CPU per
// key includes what a user's keystroke costs: X input, painting, the status
// bar. Default settings, with auto save and auto refresh switched on.
//   xvfb-run -a build/bench/bench_responsiveness [idle-seconds]
// Prints one row per case: the longest pause, the 99th percentile of the
// probe's lateness, wall time, and CPU time of the window thread and of the
// whole process (the workers that write copies included).
#include "backup/gui/AutoServices.h"
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kProbeMs = 2;

// CPU seconds of the whole process (workers included), or of the calling
// thread alone (called on the window thread).
double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage u {};
    ::getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Lateness of a timer due every kProbeMs: how long the event loop did not
// come round.
class Probe
{
public:
    Probe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_late.push_back(qMax<qint64>(0, now - m_last - kProbeMs * 1000000LL));
            m_last = now;
        });
    }
    void start()
    {
        m_late.clear();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double worstMs() const { return m_late.empty() ? 0 : *std::max_element(m_late.begin(), m_late.end()) / 1e6; }
    double p99Ms() const
    {
        if (m_late.empty())
            return 0;
        std::vector<qint64> v = m_late;
        std::sort(v.begin(), v.end());
        return v[v.size() * 99 / 100] / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<qint64> m_late;
};

struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<TAppForm> form;
    QString big, small;
    Probe probe;

    Bench()
    {
        {
            QFile ini(dir.filePath("settings.ini"));
            ini.open(QIODevice::WriteOnly);
            ini.write("[Settings]\r\nAutoSave=True\r\nAutoRefreshFile=True\r\n");
        }
        big = dir.filePath("big.txt");
        {
            QFile f(big);
            f.open(QIODevice::WriteOnly);
            QByteArray chunk;
            for (int i = 0; i < 1000000; ++i) {
                chunk += "Lorem ipsum dolor sit amet, consectetur adipisci " + QByteArray::number(i).rightJustified(7, '0')
                         + "\r\n";
                if (chunk.size() > (1 << 20)) {
                    f.write(chunk);
                    chunk.clear();
                }
            }
            f.write(chunk);
        }
        small = dir.filePath("small.txt");
        {
            QFile f(small);
            f.open(QIODevice::WriteOnly);
            f.write("a small file\r\n");
        }
        AppFormOptions o;
        o.dataFolder = dir.path();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        for (int i = 0; i < 100; ++i)
            dialogs->answerButton(DialogButton::Yes);
        o.dialogs = std::move(dialogs);
        o.platform = std::make_unique<RecordingPlatform>();
        o.arguments = {small};
        form = std::make_unique<TAppForm>(std::move(o));
        form->show();
        // Start-up as a launch runs it, the timers of the services included.
        QElapsedTimer wait;
        wait.start();
        while (!form->readyFlag() && wait.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The big document in a second tab, the active one.
        form->DosyayiGuzelAc(big);
        settle(500);
    }

    static void settle(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Runs the event loop, probe on, until done() says the case is over.
    // keys: shown per key; probing false: the probe's own wake-ups stay out
    // of the CPU figure (the idle case).
    void measure(const char *name, const std::function<void()> &begin, const std::function<bool()> &done,
                 int keys = 0, bool probing = true)
    {
        settle(300);
        if (probing)
            probe.start();
        const double cpu0 = cpuSeconds();
        const double window0 = cpuSeconds(RUSAGE_THREAD);
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(0, begin);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done())
                loop.quit();
        });
        // Seldom while measuring an idle editor: the poll's own wake-ups count.
        poll.start(probing ? 10 : 1000);
        loop.exec();
        // What the last step left for the event loop (painting) counts too.
        settle(200);
        probe.stop();
        const double cpu = cpuSeconds() - cpu0;
        const double window = cpuSeconds(RUSAGE_THREAD) - window0;
        if (probing)
            std::printf("%-44s %9.1f %9.1f %9.2f %9.2f %9.2f", name, probe.worstMs(), probe.p99Ms(), wall.elapsed() / 1e3,
                        window, cpu);
        else
            std::printf("%-44s %9s %9s %9.2f %9.2f %9.2f", name, "-", "-", wall.elapsed() / 1e3, window, cpu);
        if (keys)
            std::printf("   %.2f ms window CPU per key", window * 1e3 / keys);
        std::printf("\n");
        std::fflush(stdout);
    }

    QWidget *editorWidget() { return form->MemoHandle(); }

    // Keys through the X server into the focused editor.
    bool xdotool(const QStringList &args, QProcess &p)
    {
        p.start(QStringLiteral("xdotool"), args);
        return p.waitForStarted(5000);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Bench b;
    TAppForm &f = *b.form;
    AutoServices &services = AutoServices::of(f);
    const QString wid = QString::number(f.winId());
    {
        QProcess focus;
        focus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), wid});
        if (!focus.waitForFinished(5000) || focus.exitCode() != 0) {
            std::fprintf(stderr, "xdotool cannot focus the window: run under an X server with xdotool installed\n");
            return 2;
        }
    }
    f.MemoHandle()->setFocus();
    std::printf("%d lines, %lld characters\n", f.MemoLinesCount(), qint64(f.MemoLinesTextGet().size()));
    std::printf("%-44s %9s %9s %9s %9s %9s\n", "case", "worst ms", "p99 ms", "wall s", "window s", "all s");

    QProcess xdo;
    const auto xdoDone = [&] { return xdo.state() == QProcess::NotRunning; };
    f.MemoCaretXYSet(10, 500000);
    const qint64 before = f.MemoLinesTextGet().size();
    b.measure("typing 200 keys, middle of the file", [&] {
        b.xdotool({"type", "--delay", "15", QString(200, u'x')}, xdo);
    }, xdoDone, 200);
    if (f.MemoLinesTextGet().size() != before + 200)
        std::printf("  (only %lld of 200 keys arrived)\n", f.MemoLinesTextGet().size() - before);
    b.measure("scrolling 100 x Page Down", [&] {
        b.xdotool({"key", "--delay", "15", "--repeat", "100", "Next"}, xdo);
    }, xdoDone);
    b.measure("Ctrl+End, Ctrl+Home", [&] {
        b.xdotool({"key", "--delay", "100", "ctrl+End", "ctrl+Home", "ctrl+End"}, xdo);
    }, xdoDone);
    b.measure("switching tabs 20 x Ctrl+Tab", [&] {
        b.xdotool({"key", "--delay", "50", "--repeat", "20", "ctrl+Tab"}, xdo);
    }, xdoDone);

    const auto writesDone = [&] { return !f.backgroundWriter().busy(); };
    f.MemoSelTextSet(QStringLiteral("y"));
    b.measure("auto recover tick, modified document", [&] { services.TimerAutoRecoverTimer(); }, writesDone);
    b.measure("auto recover tick, text unchanged", [&] { services.TimerAutoRecoverTimer(); }, writesDone);
    f.MemoSelTextSet(QStringLiteral("z"));
    b.measure("auto save tick", [&] { services.TimerAutoSaveTimer(); }, writesDone);
    b.measure("auto refresh tick, file unchanged", [&] { services.TimerAutoRefreshTimer(); }, [] { return true; });
    b.measure("change monitor tick", [&] { services.TimerFileMonitorTimer(); }, [] { return true; });

    // Left alone, modified, the caret at the end, with the default settings
    // (auto save off): after the recovery copy of the last change is written,
    // nothing is left to do.
    f.action(QStringLiteral("AutoSave1"))->trigger();
    f.action(QStringLiteral("AutoRefreshFile1"))->trigger();
    f.MemoSelTextSet(QStringLiteral("w"));
    b.xdotool({"key", "ctrl+End"}, xdo);
    xdo.waitForFinished(5000);
    services.waitForWrites();
    Bench::settle(500);
    services.TimerAutoRecoverTimer();
    services.waitForWrites();
    Bench::settle(1000);
    QElapsedTimer idle;
    b.measure(qPrintable(QStringLiteral("left alone %1 s, modified, caret at the end").arg(idleSeconds)),
              [&] { idle.start(); }, [&] { return idle.isValid() && idle.elapsed() >= idleSeconds * 1000; }, 0,
              false);
    services.waitForWrites();
    return 0;
}
