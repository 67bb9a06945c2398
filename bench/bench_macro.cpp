// Macros: playing a long macro (100,000 events of typing, line breaks and
// caret moves) into an editor of each engine through the recorder, and
// reading and writing its macro file. Also the computer's typing of a
// 10,000-character text, tick by tick.
//   bench_macro [--benchmark_filter=...]
#include "BenchWindow.h"
#include "aids/MacroFile.h"
#include "aids/gui/KeyPressSimulator.h"
#include "aids/gui/MacroMenu.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
// Each cycle of 20 events holds 16 typed letters chosen by i % 26, three basic events and one
// insertion of "word ", so 100,000 events type 80,000 letters and insert 5,000 words.
Macro longMacro(int events)
{
    Macro m;
    m.reserve(events);
    for (int i = 0; i < events; ++i) {
        switch (i % 20) {
        case 9: m << MacroEvent::basic(509); break;                      // Enter
        case 14: m << MacroEvent::basic(1); break;                       // Left
        case 15: m << MacroEvent::basic(2); break;                       // Right
        case 19: m << MacroEvent::inserted(QStringLiteral("word ")); break;
        default: m << MacroEvent::typed(QChar(u'a' + i % 26)); break;
        }
    }
    return m;
}

void BM_Macro_Play(benchmark::State &state)
{
    // range(0) chooses the engine through the settings text, 1 for syn and 0 for memo; range(1) is
    // the number of events.
    BenchWindow w(state.range(0) ? "TextEngine=syn\r\n" : "TextEngine=memo\r\n");
    TAppForm &f = w.form();
    MacroRecorder &r = MacroRecorder::of(f);
    r.setMacro(longMacro(int(state.range(1))));
    for (auto _ : state) {
        // Clearing first makes every play start from an empty editor instead of typing on top of
        // the last play's text.
        f.MemoClear();
        r.play(f.currentEditor(), 1);
        benchmark::DoNotOptimize(f.currentEditor()->textLength());
    }
    // Items are macro events, so the rate is events played per second.
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
// Three iterations are fixed, because one play of 100,000 events is long and the library's own
// choice of iteration count would repeat it many times.
BENCHMARK(BM_Macro_Play)->Args({1, 100000})->Args({0, 100000})->Args({0, 5000})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Macro_FileRoundTrip(benchmark::State &state)
{
    const Macro m = longMacro(100000);
    for (auto _ : state) {
        const QByteArray bytes = writeMacroFile(m);
        // The size of the parsed events is consumed so that neither the write nor the read can be
        // dropped as unused.
        benchmark::DoNotOptimize(readMacroFile(bytes).events.size());
    }
}
BENCHMARK(BM_Macro_FileRoundTrip)->Unit(benchmark::kMillisecond);

void BM_KeyPress_ComputerTyping(benchmark::State &state)
{
    BenchWindow w;
    TAppForm &f = w.form();
    // 46 characters repeated 220 times gives a text of 10,120 characters.
    const QString text = QString(QStringLiteral("The quick brown fox jumps over the lazy dog.\r\n")).repeated(220);
    KeyPressSimulator &s = KeyPressSimulator::of(f);
    for (auto _ : state) {
        f.MemoLinesTextSet(text);
        s.startComputer();
        // tick() is called back to back until it returns a negative value, which ends the typing,
        // so the time spent between ticks is left out.
        while (s.tick() >= 0) {
        }
        benchmark::DoNotOptimize(f.currentEditor()->textLength());
    }
}
BENCHMARK(BM_KeyPress_ComputerTyping)->Unit(benchmark::kMillisecond)->Iterations(3);
}

int main(int argc, char **argv)
{
    // The offscreen platform lets the windows be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
