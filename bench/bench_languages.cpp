// The interface-language work at start and while running: reading the shipped
// German file into the lookup (once per start), and looking up every one of
// its keys plus as many misses (the texts a window sets when it is built).
#include "core/Languages.h"
#include "core/Translate.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {
QByteArray germanFile()
{
    QFile f(QStringLiteral(SCRIVORA_BENCH_OUT "/../../data/share/Languages/German.lang.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped German file");
    return f.readAll();
}

void BM_LoadGerman(benchmark::State &state)
{
    const QByteArray bytes = germanFile();
    for (auto _ : state) {
        setTranslationEntries(QStringLiteral("German.lang.txt"), parseLanguageFile(bytes));
        benchmark::DoNotOptimize(Translate("OK"));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadGerman);

void BM_TranslateEveryText(benchmark::State &state)
{
    const QStringList entries = parseLanguageFile(germanFile());
    setTranslationEntries(QStringLiteral("German.lang.txt"), entries);
    QStringList texts;
    for (const QString &e : entries)
        if (const qsizetype close = e.indexOf(u'}'); e.startsWith(u'{') && close > 0)
            texts << e.mid(1, close - 1) << e.mid(1, close - 1) + QStringLiteral(" (missing)");
    for (auto _ : state)
        for (const QString &t : texts)
            benchmark::DoNotOptimize(Translate(t));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_TranslateEveryText);
}

BENCHMARK_MAIN();
