// Getting files in and the remembered session, through the main window
// (offscreen): adding a recent file (list, reopen.txt, submenu), a drop of
// 200 files, the Add Folder search over 20,000 files, Insert > Multiple Files
// with 20 files of 50,000 lines, and writing and restoring a session of 20
// tabs of 50,000 lines with snapshots. Pure rows: the session file of 10,000
// entries and reading a damaged list file.
//   bench_session [--benchmark_filter=...]
#include "backup/SessionFile.h"
#include "backup/gui/Session.h"
#include "core/gui/AppForm.h"
#include "files/StateFiles.h"
#include "files/gui/DroppedFiles.h"
#include "files/gui/RecentFiles.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Missing parent folders are created first, so a nested path such as d3/f7.txt can be written in
// one call.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray lines(int n, int seed)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += "line " + QByteArray::number(i * 7919 + seed) + " of a generated text\r\n";
    return out;
}

// Each Window owns its temporary data folder; dialogs points into the ScriptedDialogs owned by
// form, so it is valid only while that form lives.
struct Window {
    QTemporaryDir data;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<TAppForm> form;

    explicit Window(const QByteArray &settings = {})
    {
        // The settings bytes follow the section header as they are, so callers must pass complete
        // lines, each ending in CRLF.
        writeFile(data.filePath("settings.ini"), "[Settings]\r\n" + settings);
    }
    // Calling create() again replaces the form and re-points dialogs at the new one, and both
    // forms use the same data folder.
    TAppForm &create()
    {
        AppFormOptions o;
        o.dataFolder = data.path();
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        o.dialogs = std::move(d);
        o.platform = std::make_unique<RecordingPlatform>();
        o.deferredStart = false;
        form = std::make_unique<TAppForm>(std::move(o));
        return *form;
    }
};

void BM_Files_ReopenEkle(benchmark::State &state)
{
    Window w;
    TAppForm &f = w.create();
    int i = 0;
    // i % 15 cycles through 15 paths, so after the first 15 calls each add repeats a path that is
    // already in the recent list.
    for (auto _ : state)
        ReopenEkle(f, QStringLiteral("/some/folder/file%1.txt").arg(i++ % 15));
}
BENCHMARK(BM_Files_ReopenEkle)->Unit(benchmark::kMicrosecond);

void BM_Files_WMDropFiles(benchmark::State &state)
{
    QTemporaryDir files;
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        paths << files.filePath(QStringLiteral("f%1.txt").arg(i));
        writeFile(paths.last(), "text\r\n");
    }
    // A fresh window is made in each iteration because the dropped files stay open as tabs.
    for (auto _ : state) {
        Window w;
        TAppForm &f = w.create();
        WMDropFiles(f, paths);
        benchmark::DoNotOptimize(f.tabBar()->count());
    }
}
// One iteration, because each one opens 200 tabs in a new window.
BENCHMARK(BM_Files_WMDropFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Files_AddFolderSearch(benchmark::State &state)
{
    QTemporaryDir tree;
    // 100 folders of 200 files each gives 20,000 one-byte files to search.
    for (int d = 0; d < 100; ++d)
        for (int i = 0; i < 200; ++i)
            writeFile(tree.filePath(QStringLiteral("d%1/f%2.txt").arg(d).arg(i)), "x");
    Window w;
    TAppForm &f = w.create();
    // The folder is given with a trailing slash.
    TFormAddFolder window(f, tree.path() + u'/');
    for (auto _ : state) {
        window.Search1Click();
        benchmark::DoNotOptimize(window.listedFiles().size());
    }
}
BENCHMARK(BM_Files_AddFolderSearch)->Unit(benchmark::kMillisecond);

void BM_Files_MultipleFiles(benchmark::State &state)
{
    QTemporaryDir files;
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        paths << files.filePath(QStringLiteral("f%1.txt").arg(i));
        writeFile(paths.last(), lines(50000, i));
    }
    for (auto _ : state) {
        // range(0) set to 1 selects the memo engine; 0 leaves the settings empty and the default
        // engine.
        Window w(state.range(0) ? "TextEngine=memo\r\n" : "");
        TAppForm &f = w.create();
        // The scripted dialog answers the file question with all 20 paths at once.
        w.dialogs->answer(paths);
        f.action(QStringLiteral("MultipleFiles1"))->trigger();
        benchmark::DoNotOptimize(f.MemoLinesCount());
    }
}
BENCHMARK(BM_Files_MultipleFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// arg 0: the programmer's engine, 1: the classic one.
void BM_Backup_SessionWriteAndRestore(benchmark::State &state)
{
    for (auto _ : state) {
        Window w(QByteArray(state.range(0) ? "TextEngine=memo\r\n" : "")
                 + "RememberCurrentSessionForNextLaunch=True\r\nEnableSessionSnapshot=True\r\n");
        TAppForm &f = w.create();
        // The first tab already exists, so 19 more are made, and each tab gets its own 50,000
        // lines.
        for (int i = 0; i < 20; ++i) {
            if (i > 0)
                f.YeniSekmeOlustur();
            f.MemoLinesTextSet(QString::fromLatin1(lines(50000, i)));
        }
        if (!writeSession(f))
            state.SkipWithError("the session was not written");
        // create() replaces the form, so the restore runs in a second window over the same data
        // folder in which the session was written.
        TAppForm &again = w.create();
        // The classic engine asks before each text above 1 MiB.
        for (int i = 0; i < 20; ++i)
            w.dialogs->answerButton(DialogButton::Yes);
        restoreSession(again);
        // Fewer than 20 tabs marks the row as an error instead of reporting a time for a partial
        // restore.
        if (again.tabBar()->count() != 20)
            state.SkipWithError("not every tab came back");
    }
}
BENCHMARK(BM_Backup_SessionWriteAndRestore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Backup_SessionFile(benchmark::State &state)
{
    QList<SessionEntry> entries;
    // Every third entry is an unsaved one and the paths repeat over 50 folders, so 10,000 entries
    // hold many duplicates.
    for (int i = 0; i < 10000; ++i)
        entries << SessionEntry{i % 3 == 2 ? SessionEntry::Kind::Unsaved : SessionEntry::Kind::Path,
                                QStringLiteral("/home/user/folder%1/a.txt").arg(i % 50)};
    for (auto _ : state) {
        const QList<SessionEntry> back = decodeSession(encodeSession(entries));
        benchmark::DoNotOptimize(snapshotNames(back).size());
    }
}
BENCHMARK(BM_Backup_SessionFile)->Unit(benchmark::kMillisecond);

void BM_Files_DamagedListFile(benchmark::State &state)
{
    // 10,000 copies of one path, encoded the way the list files are stored.
    QByteArray bytes = encodeStateLines(QStringList(10000, QStringLiteral("/home/user/some folder/file.txt")));
    // A 0xFF byte is put 20 bytes before the end, so the decoder reads almost the whole list
    // before it meets the bad byte.
    bytes.insert(bytes.size() - 20, '\xFF');
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeStateLines(bytes).size());
}
BENCHMARK(BM_Files_DamagedListFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the main windows be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
