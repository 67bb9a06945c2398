// The compare windows, the two-text statistics, the unified diff and picture
// to text in-process. Whole-process timings: bench/rows.d/75-statistics.sh
// (statistics on two 50 MB files) and bench/compare_unified.sh (compare
// --unified against diff -u, time and peak memory).
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"
#include "textdiff/Diff.h"
#include "textdiff/UnifiedDiff.h"
#include "tools/TwoTextStatistics.h"
#include "tools/gui/FormAscii.h"
#include "tools/gui/FormTextCompare.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// One temporary directory for the whole process, created on first call, that holds the generated
// texts, the picture and the settings file; QTemporaryDir removes it when the static is destroyed
// at exit.
QTemporaryDir &scratch()
{
    static QTemporaryDir d;
    return d;
}

// A million lines and the same with 1% of them changed.
const std::pair<QByteArray, QByteArray> &millionLines()
{
    // Built once on first call; the fixed seed makes both texts the same on every run, and the
    // order of the rng() draws below decides them, so reordering the draws changes the data.
    static const std::pair<QByteArray, QByteArray> texts = [] {
        std::mt19937 rng(20261213);
        QByteArray a, b;
        for (int i = 0; i < 1'000'000; ++i) {
            // The number is drawn from 0 to 299999 over a million lines, so many lines repeat,
            // which the diff has to match correctly.
            const QByteArray line = "line " + QByteArray::number(rng() % 300000) + " of the text\n";
            a += line;
            // About one line in 100 takes this branch, and half of those are replaced while the
            // other half are left out of b, so b ends up roughly 0.5% shorter than a.
            if (rng() % 100 == 0) {
                if (rng() % 2)
                    b += "changed " + QByteArray::number(i) + '\n';
            } else {
                b += line;
            }
        }
        return std::make_pair(a, b);
    }();
    return texts;
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    // Overwrites any earlier file of the same name, so each benchmark rewrites a.txt and b.txt
    // with the same bytes.
    const QString path = scratch().filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Starts the comparison and waits for its result.
void compareAndWait(TFormTextCompare *w)
{
    QEventLoop loop;
    // Connected before CompareNow so a signal sent during that call still quits the loop; if the
    // comparison already finished inside CompareNow, comparing() is false and exec() is skipped,
    // since it would wait for a signal already sent.
    QObject::connect(w, &TFormTextCompare::compared, &loop, &QEventLoop::quit);
    w->CompareNow();
    if (w->comparing())
        loop.exec();
}

TAppForm &form()
{
    // One main window for the process, allocated on first use and kept to the end; the settings
    // file is written first so that the form starts with TextEngine=syn and reads its data from
    // the scratch folder.
    static TAppForm *f = [] {
        QFile ini(scratch().filePath("settings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Settings]\r\nTextEngine=syn\r\n");
        ini.close();
        AppFormOptions o;
        o.dataFolder = scratch().path();
        o.dialogs = std::make_unique<ScriptedDialogs>();
        o.platform = std::make_unique<RecordingPlatform>();
        return new TAppForm(std::move(o));
    }();
    return *f;
}

// Loading, comparing and showing the last screen of two million-line texts.
void BM_Compare_TextCompareWindow_1M(benchmark::State &state)
{
    // The files are written outside the timed loop; each iteration builds, loads, compares,
    // scrolls, paints and deletes a fresh window, so the whole path is timed.
    const QString a = writeFile("a.txt", millionLines().first);
    const QString b = writeFile("b.txt", millionLines().second);
    for (auto _ : state) {
        auto *w = new TFormTextCompare(&form());
        w->resize(1000, 700);
        w->show();
        w->OpenFile1(a);
        w->OpenFile2(b);
        compareAndWait(w);
        w->grid()->scrollToBottom();
        benchmark::DoNotOptimize(w->grab());
        state.counters["rows"] = w->grid()->model()->rowCount();
        delete w;
    }
}

// One screenful of rows at random places of a compared million-line grid.
void BM_Compare_GridScreen(benchmark::State &state)
{
    // Set up once, outside the timing: only scrolling to a position and painting the grid are
    // measured.
    auto *w = new TFormTextCompare(&form());
    w->resize(1000, 700);
    w->show();
    w->OpenFile1(writeFile("a.txt", millionLines().first));
    w->OpenFile2(writeFile("b.txt", millionLines().second));
    compareAndWait(w);
    // Seed 1 gives the same sequence of scroll positions on every run, spread over the whole row
    // range by the modulo.
    std::mt19937 rng(1);
    const int rows = w->grid()->model()->rowCount();
    for (auto _ : state) {
        w->grid()->verticalScrollBar()->setValue(int(rng() % unsigned(rows)));
        benchmark::DoNotOptimize(w->grid()->grab());
    }
    delete w;
}

void BM_Compare_UnifiedDiff_1M(benchmark::State &state)
{
    const PatchLines a = splitPatchLines(millionLines().first);
    const PatchLines b = splitPatchLines(millionLines().second);
    TDiff diff;
    // Splitting, hashing and the diff itself run once; the loop times only matching the lines and
    // formatting the unified diff with 3 lines of context under the names a and b.
    diff.Execute(patchLineHashes(a), patchLineHashes(b), algNP);
    for (auto _ : state) {
        const QByteArray out = unifiedDiff(a, b, matchedLines(diff.CompareList(), a, b, true), 3, "a", "b");
        benchmark::DoNotOptimize(out.size());
        state.counters["bytes"] = double(out.size());
    }
}

QString prose(size_t bytes, unsigned seed)
{
    std::mt19937 rng(seed);
    const char *words[] = {"the", "Text", "compare", "Word", "line", "zeta", "café", "alpha", "beta", "x1"};
    QString s;
    // The size is counted in QString units, and the loop stops at the first length at or above it,
    // so the text can run one word longer.
    while (size_t(s.size()) < bytes) {
        s += QString::fromUtf8(words[rng() % 10]) + QString::number(rng() % 5000);
        s += (rng() % 12 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return s;
}

void BM_Compare_Statistics_2x5MB(benchmark::State &state)
{
    // Different seeds give two different texts from the same word list.
    const QString a = prose(5'000'000, 1), b = prose(5'000'000, 2);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) {
        const twotext::TwoTextResult r = twotext::compareTexts(a, b, en);
        benchmark::DoNotOptimize(r.sameWords.size());
    }
    // QString size times two gives the UTF-16 bytes in memory for both texts.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size() + b.size()) * 2);
}

// A 4000 x 3000 photo-like picture to text at the default settings.
void BM_Compare_PictureText_4000x3000(benchmark::State &state)
{
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString file = scratch().filePath("photo.png");
    // Saved once; each iteration reads and converts the file, so decoding the PNG is part of the
    // time.
    img.save(file);
    for (auto _ : state) {
        const PictureTextResult r = convertPictureFile(file, 100, picturetext::Depth::Bits4, 32);
        benchmark::DoNotOptimize(r.lines.size());
    }
}

} // namespace

// Fixed at three iterations because each one loads and compares two million-line texts.
BENCHMARK(BM_Compare_TextCompareWindow_1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compare_GridScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_UnifiedDiff_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_Statistics_2x5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_PictureText_4000x3000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Set before QApplication is built so windows can be shown and grabbed without a display;
    // QApplication takes its own arguments from argv before the benchmark library parses the rest.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
