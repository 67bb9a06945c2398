// The four periodic services on a document of 100,000 lines (about 6.5 MB)
// in the main window (offscreen), each engine: one auto-recover tick after an
// edit and one with nothing changed, one auto-save tick after an edit (for
// both, whole/0 is what the window thread pays, the snapshot; whole/1 adds
// the write on the worker), one auto-refresh reload, one change-monitor
// check; and the choice of the copy's encoding alone.
//   bench_backup [--benchmark_filter=...]
#include "backup/RecoveryEncoding.h"
#include "backup/gui/AutoServices.h"
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

QByteArray documentBytes()
{
    QByteArray out;
    for (int i = 0; i < 100000; ++i)
        out += "line " + QByteArray::number(i) + " caf\xC3\xA9 alpha beta gamma delta epsilon zeta\r\n";
    return out;
}

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<TAppForm> form;
    QString file;

    // recover: auto recover on (off, an edit after each save would write the copy too).
    explicit Window(const char *engine, bool recover = false)
    {
        QFile ini(dir.filePath("settings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QByteArray("[Settings]\r\nTextEngine=") + engine + "\r\nAutoSave=True\r\nAutoRecover="
                  + (recover ? "True" : "False") + "\r\n");
        ini.close();
        file = dir.filePath("doc.txt");
        QFile doc(file);
        doc.open(QIODevice::WriteOnly);
        doc.write(documentBytes());
        doc.close();
        AppFormOptions o;
        o.dataFolder = dir.path();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // The classic engine asks before files above 1 MiB.
        for (int i = 0; i < 1000; ++i)
            dialogs->answerButton(DialogButton::Yes);
        o.dialogs = std::move(dialogs);
        o.platform = std::make_unique<RecordingPlatform>();
        o.deferredStart = false;
        o.arguments = {file};
        form = std::make_unique<TAppForm>(std::move(o));
        form->TimerFormShowTimer();
    }
    AutoServices &services() { return AutoServices::of(*form); }
    void edit()
    {
        form->MemoSelStartSet(0);
        form->MemoSelTextSet(QStringLiteral("x"));
    }
};

const char *engineOf(const benchmark::State &state) { return state.range(0) == 0 ? "memo" : "syn"; }

// One tick after each edit, timed alone (whole:0, the window thread's part)
// or with the write on the worker (whole:1).
void ticksAfterEdits(benchmark::State &state, Window &w, void (AutoServices::*tick)())
{
    for (auto _ : state) {
        state.PauseTiming();
        w.edit();
        w.services().waitForWrites();
        state.ResumeTiming();
        (w.services().*tick)();
        if (state.range(1))
            w.services().waitForWrites();
    }
    w.services().waitForWrites();
}

// A recovery tick after an edit: what the window thread pays (the snapshot),
// and the whole write on the worker.
void BM_Backup_AutoRecoverTick(benchmark::State &state)
{
    Window w(engineOf(state), true);
    ticksAfterEdits(state, w, &AutoServices::TimerAutoRecoverTimer);
    state.SetBytesProcessed(state.iterations() * QFile(w.dir.filePath("AutoRecover.tmp")).size());
}
BENCHMARK(BM_Backup_AutoRecoverTick)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"syn", "whole"})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A tick with nothing changed since the last copy: writes nothing.
void BM_Backup_AutoRecoverTickUnchanged(benchmark::State &state)
{
    Window w(engineOf(state), true);
    w.edit();
    w.services().TimerAutoRecoverTimer();
    w.services().waitForWrites();
    for (auto _ : state)
        w.services().TimerAutoRecoverTimer();
}
BENCHMARK(BM_Backup_AutoRecoverTickUnchanged)->Arg(0)->Arg(1)->ArgName("syn")->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Backup_AutoSaveTick(benchmark::State &state)
{
    Window w(engineOf(state));
    ticksAfterEdits(state, w, &AutoServices::TimerAutoSaveTimer);
    state.SetBytesProcessed(state.iterations() * QFile(w.file).size());
}
BENCHMARK(BM_Backup_AutoSaveTick)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"syn", "whole"})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_Backup_AutoRefreshTick(benchmark::State &state)
{
    Window w(engineOf(state));
    for (auto _ : state)
        w.services().TimerAutoRefreshTimer();
    state.SetBytesProcessed(state.iterations() * QFile(w.file).size());
}
BENCHMARK(BM_Backup_AutoRefreshTick)->Arg(0)->Arg(1)->ArgName("syn")->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Backup_MonitorTick(benchmark::State &state)
{
    Window w("syn");
    for (auto _ : state)
        w.services().TimerFileMonitorTimer();
}
BENCHMARK(BM_Backup_MonitorTick)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The encoding check alone: ANSI needs a trial decode, UTF-8 a scan.
void BM_Backup_RecoveryEncoding(benchmark::State &state)
{
    const QString text = QString::fromUtf8(documentBytes());
    const TextEncoding checked = state.range(0) == 0 ? TextEncoding::Ansi : TextEncoding::Utf8;
    for (auto _ : state)
        benchmark::DoNotOptimize(recoveryEncodingIndex(text, checked));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Backup_RecoveryEncoding)->Arg(0)->Arg(1)->ArgName("utf8")->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
