// The text analyzer on generated prose: the whole analysis, and the longest
// slice a window waits for between two event-loop turns (responsiveness).
#include "tools/Analyzer.h"
#include "tools/AnalyzerLinesUtf8.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Zipf-distributed words from a 20,000-word vocabulary, capitalised sentence
// starts, commas and full stops, lines of about 70 characters.
QString prose(qsizetype megabytes)
{
    QRandomGenerator gen(20261212);
    std::vector<QString> vocab;
    for (int i = 0; i < 20000; ++i) {
        const int n = 1 + int(gen.bounded(10));
        QString w;
        for (int k = 0; k < n; ++k)
            w += QChar(u'a' + gen.bounded(26));
        vocab.push_back(w);
    }
    std::vector<double> cum;
    double s = 0;
    for (size_t i = 0; i < vocab.size(); ++i)
        cum.push_back(s += 1.0 / double(i + 1));
    QString text;
    const qsizetype target = megabytes * 1024 * 1024;
    text.reserve(target + 200);
    qsizetype lineStart = 0;
    bool start = true;
    while (text.size() < target) {
        const double r = gen.generateDouble() * s;
        const size_t i = size_t(std::lower_bound(cum.begin(), cum.end(), r) - cum.begin());
        QString w = vocab[std::min(i, vocab.size() - 1)];
        if (start) {
            w[0] = w[0].toUpper();
            start = false;
        }
        const double p = gen.generateDouble();
        if (p < 0.06) {
            w += u'.';
            start = true;
        } else if (p < 0.12) {
            w += u',';
        }
        text += w;
        if (text.size() - lineStart >= 70) {
            text += u'\n';
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    return text;
}

void BM_AnalyzeWhole(benchmark::State &state)
{
    const QString text = prose(state.range(0));
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) {
        analyzer::AnalysisResult r = analyzer::analyzeText(text, en);
        benchmark::DoNotOptimize(r.totalWords);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_AnalyzeWhole)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// What `scrivora-cli analyze --table phrases4` makes: that one table alone.
void BM_AnalyzePhrases4Only(benchmark::State &state)
{
    const QString text = prose(state.range(0));
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    analyzer::AnalyzerOptions o;
    o.phrasesOnly = true;
    o.phraseTables = 4;
    for (auto _ : state) {
        analyzer::AnalysisResult r = analyzer::analyzeText(text, en, o);
        benchmark::DoNotOptimize(r.phrases[2].size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_AnalyzePhrases4Only)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// What `scrivora-cli analyze --table lines` does with a UTF-8 file: the Line
// table from the bytes, by the collator's keys (below the threshold) or the
// ASCII weights.
void BM_AnalyzeLinesUtf8(benchmark::State &state)
{
    const QByteArray file = prose(state.range(0)).toUtf8();
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Discard : ByteSink {
        qint64 n = 0;
        void write(const char *, qsizetype k) override { n += k; }
    };
    for (auto _ : state) {
        Discard out;
        bool noWords = false;
        analyzer::lineTableCsvUtf8(file, en, u',', out, &noWords, state.range(1) ? 0 : file.size());
        benchmark::DoNotOptimize(out.n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}
BENCHMARK(BM_AnalyzeLinesUtf8)->Args({10, 0})->Args({10, 1})->Args({100, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

// Slices as the window runs them (64 K units each); reports the longest.
void BM_AnalyzeSlices(benchmark::State &state)
{
    const QString text = prose(state.range(0));
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    double longest = 0;
    int longestAt = 0;
    int64_t slices = 0;
    for (auto _ : state) {
        analyzer::TextAnalyzer a(text, en);
        QElapsedTimer t;
        bool more = true;
        while (more) {
            const int before = a.percent();
            t.start();
            more = a.step(1 << 16);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (ms > longest) {
                longest = ms;
                longestAt = before;
            }
            ++slices;
        }
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = double(slices);
    state.counters["longest_at_percent"] = longestAt;
}
BENCHMARK(BM_AnalyzeSlices)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
