// The tool bar layout: reading a hand-edited toolbar.txt of 100,000 lines
// (names, unknown names, repeats) into the shown items and the customize
// window's rows; a main window's start with a toolbar.txt (window creation
// and LoadToolBar); opening the Customize Tool Bar window and writing the
// layout as Save does.
//   bench_toolbar [--benchmark_filter=...]
#include "appearance/ToolBarFile.h"
#include "appearance/gui/FormCustomizeToolBar.h"
#include "appearance/gui/ToolBarCommands.h"
#include "BenchWindow.h"
#include "files/StateFiles.h"

#include <QApplication>
#include <QToolBar>
#include <benchmark/benchmark.h>

namespace {

QByteArray handEdited(int lines)
{
    QStringList names;
    for (const ToolBarItem &item : defaultToolBarLayout())
        names << item.name;
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        // The index cycles through names.size() + 4 values, so names repeat and four of every
        // names.size() + 4 values give an "Unknown i" line; i * 7919u stays below the unsigned
        // limit up to i = 100000 (791,900,000).
        const int k = int((i * 7919u) % (names.size() + 4));
        out += k < names.size() ? names[k].toLatin1() : QByteArray("Unknown ") + QByteArray::number(i);
        out += "\r\n";
    }
    return out;
}

void BM_ToolBar_ReadHandEditedFile(benchmark::State &state)
{
    // The bytes are built once, so the loop times only decoding, picking the shown items and
    // building the rows.
    const QByteArray bytes = handEdited(int(state.range(0)));
    for (auto _ : state) {
        const QStringList shown = shownToolBarItems(decodeToolBarFile(bytes));
        benchmark::DoNotOptimize(toolBarRows(shown).size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ToolBar_ReadHandEditedFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ToolBar_StartWithLayout(benchmark::State &state)
{
    std::vector<std::pair<QString, QByteArray>> files;
    // Arg 0 starts with no toolbar.txt; Arg 1 gives a short layout file.
    if (state.range(0))
        files.push_back({"toolbar.txt", "Find\r\nNew\r\nSplitter 1\r\nSort Lines\r\nBogus\r\n"});
    for (auto _ : state) {
        // A whole window is created and destroyed on each iteration, so the time includes window
        // creation as well as loading the layout.
        BenchWindow w("TextEngine=syn\r\n", files);
        benchmark::DoNotOptimize(w.form().toolBar()->actions().size());
    }
}
BENCHMARK(BM_ToolBar_StartWithLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ToolBar_CustomizeWindow(benchmark::State &state)
{
    BenchWindow bench("TextEngine=syn\r\n", {{"toolbar.txt", handEdited(36)}});
    const QString path = bench.data.filePath("toolbar.txt");
    for (auto _ : state) {
        CustomizeToolbar1Click(bench.form());
        // The newest customize window is the last child found; deleting it below keeps the next
        // iteration from picking up an old one.
        auto *w = bench.form().findChildren<TFormCustomizeToolBar *>().last();
        for (int i = 0; i < 36; ++i) {
            w->MoveBottomClick();
            w->MoveTopClick();
        }
        // The rows are turned into visible names and written whole, as Save does.
        writeFileWhole(path, encodeToolBarFile(visibleToolBarNames(w->rows())));
        delete w;
    }
}
BENCHMARK(BM_ToolBar_CustomizeWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform must be set before QApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Initialize takes the benchmark's own flags, such as --benchmark_filter, out of argc and
    // argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
