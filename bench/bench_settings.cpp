// settings.ini with many distinct keys: parse (what start-up does), one
// UpdateFile (read, merge, write), and whole-file writes of a 50 MB document
// by atomic replace and in place (a hard-linked file).
#include "core/FileWrite.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// Builds a [Settings] section with keys Key0 to Key(keys-1), each line "KeyN=value N" ended by CR
// LF, then a one-key [Other] section; keys=2 gives "Key0=value 0" and "Key1=value 1" before
// [Other].
QString manyKeys(int keys)
{
    QString text = QStringLiteral("[Settings]\r\n");
    for (int i = 0; i < keys; ++i)
        text += QStringLiteral("Key%1=value %1\r\n").arg(i);
    text += QStringLiteral("[Other]\r\nA=1\r\n");
    return text;
}

void BM_SettingsParse(benchmark::State &state)
{
    // The text is built once, outside the loop, so only parsing is timed.
    const QString text = manyKeys(int(state.range(0)));
    for (auto _ : state) {
        // A new store on each iteration, so every parse starts empty.
        SettingsStore s;
        s.parse(text);
        // Using a lookup result keeps the compiler from dropping the parse as unused.
        benchmark::DoNotOptimize(s.ValueExists(QStringLiteral("Settings"), QStringLiteral("Key0")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsParse)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SettingsUpdateFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        // The file starts with the UTF-8 byte order mark, then the keys as UTF-8.
        f.write("\xEF\xBB\xBF" + manyKeys(int(state.range(0))).toUtf8());
    }
    SettingsStore s;
    s.open(file);
    int n = 0;
    for (auto _ : state) {
        // The value changes on every iteration, so each UpdateFile has a new value to merge and
        // write.
        s.WriteInteger(QStringLiteral("Settings"), QStringLiteral("Left"), ++n);
        if (!s.UpdateFile())
            state.SkipWithError("UpdateFile failed");
    }
}
BENCHMARK(BM_SettingsUpdateFile)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_WriteFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.txt"));
    // 50 * 1024 * 1024 = 52,428,800 bytes of 'x'.
    const QByteArray bytes(50 * 1024 * 1024, 'x');
    writeFileSafely(file, "old");
    // Arg 1 gives the file a second hard link, and the loop then expects InPlace; Arg 0 leaves a
    // single name and expects Replaced.
    const bool inPlace = state.range(0) == 1;
    if (inPlace)
        ::link(QFile::encodeName(file).constData(), QFile::encodeName(file + QStringLiteral(".link")).constData());
    for (auto _ : state)
        if (writeFileSafely(file, bytes) != (inPlace ? WriteMethod::InPlace : WriteMethod::Replaced))
            state.SkipWithError("unexpected write method");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
