// The line diff engines and the line hash in-process: a million-line text
// with 1% of its lines changed, and the worst case of two unrelated texts
// (with and without skipping the steps of ranges that share no item).
// Whole-process timings against GNU diff are rows of bench/run.sh.
#include "textdiff/Diff.h"
#include "textdiff/HashUnit.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using Seq = std::vector<quint32>;

// A text of n line hashes where about a third of the lines repeat earlier ones.
Seq makeText(size_t n, quint32 seed)
{
    std::mt19937 rng(seed);
    Seq s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i)
        s.push_back(i > 0 && rng() % 3 == 0 ? s[rng() % i] : rng());
    return s;
}

// percent % of the lines changed: replaced, new lines inserted, lines deleted.
Seq edit(const Seq &s, double percent, quint32 seed)
{
    std::mt19937 rng(seed);
    Seq out;
    out.reserve(s.size() + s.size() / 50);
    const quint32 every = quint32(100.0 / percent);
    for (size_t i = 0; i < s.size(); ++i) {
        if (rng() % every != 0) {
            out.push_back(s[i]);
            continue;
        }
        switch (rng() % 3) {
        case 0: out.push_back(rng()); break;
        case 1: out.push_back(rng()); out.push_back(s[i]); break;
        default: break;
        }
    }
    return out;
}

enum class Mode { Gathered, Plain, Streamed };

// Gathered: the rows kept in the list (the window's way); Plain: the same with
// every search step run; Streamed: rows handed to a sink as they become final
// (compare's way on the command line).
void runEngine(benchmark::State &state, TDiffAlgorithm alg, const Seq &a, const Seq &b,
               Mode mode = Mode::Gathered)
{
    TDiff diff;
    diff.SetSkipSnakelessSteps(mode != Mode::Plain);
    size_t rows = 0;
    if (mode == Mode::Streamed)
        diff.SetRowSink([&](std::span<const TCompareRec> r) { rows += r.size(); });
    for (auto _ : state) {
        rows = 0;
        diff.Execute(a, b, alg);
        benchmark::DoNotOptimize(diff.Count());
    }
    state.counters["rows"] = double(mode == Mode::Streamed ? rows : size_t(diff.Count()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(a.size() + b.size()));
}

const Seq &million() { static const Seq s = makeText(1000000, 1); return s; }
const Seq &millionEdited() { static const Seq s = edit(million(), 1.0, 2); return s; }
const Seq &unrelatedLeft() { static const Seq s = makeText(20000, 3); return s; }
const Seq &unrelatedRight() { static const Seq s = makeText(20000, 4); return s; }

void BM_NP_Million1Percent(benchmark::State &s) { runEngine(s, algNP, million(), millionEdited()); }
void BM_ND_Million1Percent(benchmark::State &s) { runEngine(s, algND, million(), millionEdited()); }
void BM_NP_Unrelated20k(benchmark::State &s) { runEngine(s, algNP, unrelatedLeft(), unrelatedRight()); }
void BM_ND_Unrelated20k(benchmark::State &s) { runEngine(s, algND, unrelatedLeft(), unrelatedRight()); }
void BM_NP_Equal1M(benchmark::State &s) { runEngine(s, algNP, million(), million()); }
void BM_NP_Million1PercentStreamed(benchmark::State &s)
{
    runEngine(s, algNP, million(), millionEdited(), Mode::Streamed);
}
void BM_ND_Million1PercentStreamed(benchmark::State &s)
{
    runEngine(s, algND, million(), millionEdited(), Mode::Streamed);
}
void BM_NP_Unrelated20kEveryStep(benchmark::State &s)
{
    runEngine(s, algNP, unrelatedLeft(), unrelatedRight(), Mode::Plain);
}
void BM_ND_Unrelated20kEveryStep(benchmark::State &s)
{
    runEngine(s, algND, unrelatedLeft(), unrelatedRight(), Mode::Plain);
}

QStringList sampleLines()
{
    QStringList lines;
    std::mt19937 rng(5);
    const QString words[] = {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("  GAMMA"),
                             QStringLiteral("delta\t"), QStringLiteral("Straße"), QStringLiteral("epsilon")};
    for (int i = 0; i < 100000; ++i) {
        QString l;
        for (int w = 0; w < 6; ++w)
            l += words[rng() % 6] + QLatin1Char(' ');
        lines << l;
    }
    return lines;
}

void runHash(benchmark::State &state, bool ignoreCase, bool ignoreWhiteSpace)
{
    static const QStringList lines = sampleLines();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    qint64 chars = 0;
    for (const QString &l : lines)
        chars += l.size();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeLineHashes(lines, ignoreCase, ignoreWhiteSpace, locale));
    state.SetBytesProcessed(int64_t(state.iterations()) * chars * 2);
}

void BM_LineHash(benchmark::State &s) { runHash(s, false, false); }
// The same lines hashed from their UTF-8 bytes, as compare does for UTF-8 files.
void BM_LineHashUtf8(benchmark::State &state)
{
    std::vector<QByteArray> lines;
    qint64 bytes = 0;
    for (const QString &l : sampleLines()) {
        lines.push_back(l.toUtf8());
        bytes += lines.back().size();
    }
    for (auto _ : state)
        for (const QByteArray &l : lines)
            benchmark::DoNotOptimize(Utf8TextCrc32(l.constData(), l.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
void BM_LineHashIgnoreWhiteSpace(benchmark::State &s) { runHash(s, false, true); }
void BM_LineHashIgnoreCase(benchmark::State &s) { runHash(s, true, false); }

} // namespace

BENCHMARK(BM_NP_Million1Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ND_Million1Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NP_Unrelated20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ND_Unrelated20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NP_Equal1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NP_Million1PercentStreamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ND_Million1PercentStreamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NP_Unrelated20kEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ND_Unrelated20kEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineHashUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineHashIgnoreWhiteSpace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineHashIgnoreCase)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
