// The Extract commands on big inputs: word list and URL list over the 100 MB
// analyzer file, and decoding an encoded 1,000,000-line file, as text logic and
// through the programmer's engine as the Decode window does it.
#include "core/gui/ProgrammersEngine.h"
#include "extract/TextCipher.h"
#include "extract/WordLists.h"
#include "files/TextEncoding.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

const QLocale kEn(QLocale::English, QLocale::UnitedStates);

// bench/out/analyze100m.txt, generated once by bench/gen_analyze.py.
const QString &analyzerFile()
{
    static const QString text = [] {
        const QString path = QStringLiteral(SCRIVORA_BENCH_OUT "/analyze100m.txt");
        if (!QFile::exists(path))
            QProcess::execute(QStringLiteral("python3"),
                              {QStringLiteral(SCRIVORA_BENCH_OUT "/../gen_analyze.py"), path, QStringLiteral("100")});
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return convertLineBreaks(decodeDocument(f.readAll()).text, LineBreakStyle::CrLf);
    }();
    return text;
}

// 1,000,000 lines of mixed text encoded under a 12-unit key.
const QString kKey = QStringLiteral("s3cr\u00E9t key!");
const QString &encodedMillionLines()
{
    static const QString text = [] {
        QString plain;
        plain.reserve(40 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            plain += QStringLiteral("line %1 \u00FCber caf\u00E9 \u4E2D text\r\n").arg(i);
        return encodeText(plain, kKey).text;
    }();
    return text;
}

void BM_Extract_WordList(benchmark::State &state)
{
    const QString &text = analyzerFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(generateWordList(text, kEn).text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_Extract_WordList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Extract_UrlList(benchmark::State &state)
{
    const QString &text = analyzerFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(generateUrlList(text).kind);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_Extract_UrlList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Extract_Decode(benchmark::State &state)
{
    const QString &text = encodedMillionLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(text, kKey).text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_Extract_Decode)->Unit(benchmark::kMillisecond)->Iterations(3);

// Read every unit from the engine, decode, write back as one edit.
void BM_Extract_DecodeInEngine(benchmark::State &state)
{
    const QString &text = encodedMillionLines();
    ProgrammersEngine e(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        e.storage()->replaceAllExact(text);
        state.ResumeTiming();
        e.storage()->replaceAllExact(decodeText(e.storage()->textExact(), kKey).text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_Extract_DecodeInEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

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
