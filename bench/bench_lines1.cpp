// The ordering, deleting and filtering commands as pure functions on an
// in-memory document of 1,000,000 generated lines (fixed seed): mixed-case
// words, about a third repeated lines, a few blank ones.
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/LineCommands.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Builds the shared input once, on first call, through a static local initialised by a lambda, so
// every benchmark in the process times the same text and the generation cost stays outside each
// timed loop.
const QString &document()
{
    static const QString text = [] {
        // A fixed seed makes the document the same on every run, so timings can be compared
        // between builds.
        std::mt19937 rng(20261212);
        const char *syllables[] = {"ka", "lo", "mi", "ne", "tu", "ra", "si", "vo", "pe", "du", "zan", "qui", "ber"};
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        QStringList lines;
        lines.reserve(1000000);
        for (int i = 0; i < 1000000; ++i) {
            // pick(100) picks the kind of line: 0 to 1 (about 2%) gives a blank line of 0 to 2
            // spaces, 2 to 34 (about 33%) copies an earlier line, and the rest are new lines of
            // words.
            const int r = pick(100);
            if (r < 2) {
                lines << QString(pick(3), u' ');
            } else if (r < 35 && !lines.isEmpty()) {
                // The copy is drawn from the lines made so far, so duplicates can repeat one
                // another; the very first line is never a copy because the list is still empty.
                lines << lines.at(pick(int(lines.size())));
            } else {
                QString line;
                // A new line has 1 to 8 words and each word 1 to 4 syllables, so a word is 2 to 12
                // characters long.
                for (int w = 0, words = 1 + pick(8); w < words; ++w) {
                    QString word;
                    for (int s = 0, n = 1 + pick(4); s < n; ++s)
                        word += QLatin1String(syllables[pick(13)]);
                    // One word in four gets an upper-case first letter, which gives the
                    // locale-aware and natural sorts mixed case to order.
                    if (pick(4) == 0)
                        word[0] = word[0].toUpper();
                    line += (w ? QStringLiteral(" ") : QString()) + word;
                }
                lines << line;
            }
        }
        // The list is joined back into one text because each command takes and returns the whole
        // document as a single string.
        return joinLines(lines);
    }();
    return text;
}

const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

template <typename F>
void run(benchmark::State &state, F fn)
{
    const QString &text = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(text));
    // Items are lines, so every iteration counts as 1,000,000 items processed, whatever the
    // command does with them.
    state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_SortAlphabetical(benchmark::State &s) { run(s, [](const QString &t) { return sortAlphabetical(t, kEnUs); }); }
void BM_SortNatural(benchmark::State &s) { run(s, [](const QString &t) { return sortNatural(t, kEnUs); }); }
void BM_SortLineLength(benchmark::State &s) { run(s, sortLineLength); }
void BM_ReverseLineSequence(benchmark::State &s) { run(s, reverseLineSequence); }
void BM_RandomizeLineOrder(benchmark::State &s)
{
    // The engine is made once, before the loop, so each iteration shuffles from the state the
    // previous one left and the orders differ.
    RandomEngine rng(1);
    run(s, [&](const QString &t) { return randomizeLineOrder(t, rng); });
}
void BM_DeleteEmptyLines(benchmark::State &s) { run(s, deleteEmptyLines); }
void BM_DeleteDuplicateLines(benchmark::State &s) { run(s, deleteDuplicateLines); }
void BM_DeleteDuplicateLinesQuickSort(benchmark::State &s)
{
    run(s, [](const QString &t) { return deleteDuplicateLinesQuickSort(t, kEnUs); });
}
void BM_FilterUsingFile(benchmark::State &s)
{
    // The first 100,000 lines of the same document are the unwanted list, so many lines of the
    // text, repeats included, match an entry.
    const QStringList unwanted = splitLines(document()).mid(0, 100000);
    run(s, [&](const QString &t) { return filterUsingFile(t, unwanted); });
}
void BM_FilterUsingText(benchmark::State &s)
{
    run(s, [](const QString &t) {
        return filterUsingText(t, FilterKind::Unwanted, QStringLiteral("KALO"), TextTest::Contains, false);
    });
}

} // namespace

BENCHMARK(BM_SortAlphabetical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNatural)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortLineLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReverseLineSequence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomizeLineOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDuplicateLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDuplicateLinesQuickSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterUsingFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterUsingText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
