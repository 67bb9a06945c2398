// In-process timings of the split, case and codec commands on a 1,000,000-line
// text (about 32 MB), without the file decoding and encoding of scrivora-cli.
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/SplitCommands.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// One text is shared by all rows and is built on first use, outside every timed loop.
const QString &text()
{
    static const QString t = [] {
        std::mt19937 rng(20261212);
        // The twelve words mix case, carry leading spaces, a tab, escaped UTF-8 bytes and signed
        // and unsigned digit runs, so the case, trim, codec and number commands all find work on
        // most lines.
        const char *words[] = {"kalo", "Mine", "tura", "SIVO", "pedu", "zanqui", "  berost", "ell\t",
                               "\xC3\xA7" "al\xC4\xB1\xC5\x9F" "ma", "caf\xC3\xA9", "1234567", "-98765"};
        QString s;
        // Reserved up front so that the million appends do not reallocate; a line averages 4.5
        // words plus a two-character line end.
        s.reserve(34 * 1000 * 1000);
        for (int i = 0; i < 1000000; ++i) {
            // Each line has 1 to 8 words, joined by single spaces.
            const int n = 1 + int(rng() % 8);
            for (int k = 0; k < n; ++k) {
                if (k)
                    s += u' ';
                s += QString::fromUtf8(words[rng() % 12]);
            }
            // CRLF ends every line, including the last one.
            s += QLatin1String("\r\n");
        }
        return s;
    }();
    return t;
}

template <typename Fn>
void run(benchmark::State &state, Fn fn)
{
    const QString &t = text();
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(t));
    // Bytes are counted as UTF-16, two per QChar of the input, so the rate ignores how large the
    // output is.
    state.SetBytesProcessed(int64_t(state.iterations()) * t.size() * 2);
}

void BM_UppercaseAscii(benchmark::State &s) { run(s, [](const QString &t) { return asciiUpperCase(t); }); }
void BM_UppercaseLocaleTr(benchmark::State &s)
{
    // The Turkish locale is built once, outside the loop, so the row times only the upper-casing.
    const QLocale tr(QStringLiteral("tr_TR"));
    run(s, [&](const QString &t) { return LocaleUpperCase(t, tr); });
}
void BM_CapitalizeLocale(benchmark::State &s)
{
    const QLocale en(QStringLiteral("en_US"));
    run(s, [&](const QString &t) { return CapitalizeLocale(t, en); });
}
void BM_ToPlainAscii(benchmark::State &s) { run(s, [](const QString &t) { return ToPlainAscii(t); }); }
void BM_TrimBoth(benchmark::State &s) { run(s, [](const QString &t) { return trimLines(t, TrimMode::Both); }); }
void BM_CombineLines(benchmark::State &s) { run(s, [](const QString &t) { return combineLines(t, QStringLiteral(", ")); }); }
void BM_SeparateLongLinesKeepWords(benchmark::State &s)
{
    // The length is passed as the text "7" and the true argument is the keep-words setting this
    // row is named for.
    run(s, [](const QString &t) { return separateLongLines(t, QStringLiteral("7"), true); });
}
void BM_AddThousandSeparator(benchmark::State &s) { run(s, [](const QString &t) { return addThousandSeparator(t, QStringLiteral(",")); }); }
void BM_Base64Encode(benchmark::State &s) { run(s, [](const QString &t) { return base64Encode(t); }); }
void BM_Base64Decode(benchmark::State &s)
{
    // The decoder's input is made once, by encoding the same text outside the timing; its rate
    // counts the encoded text's UTF-16 bytes, not the decoded output.
    const QString encoded = base64Encode(text()).text;
    for (auto _ : s)
        benchmark::DoNotOptimize(base64Decode(encoded));
    s.SetBytesProcessed(int64_t(s.iterations()) * encoded.size() * 2);
}
void BM_UrlEncode(benchmark::State &s) { run(s, [](const QString &t) { return urlEncode(t); }); }
void BM_HtmlDecode(benchmark::State &s) { run(s, [](const QString &t) { return htmlDecodeCommand(t); }); }
void BM_ConvertNumbersToText(benchmark::State &s) { run(s, [](const QString &t) { return convertNumbersToText(t); }); }

} // namespace

BENCHMARK(BM_UppercaseAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UppercaseLocaleTr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapitalizeLocale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToPlainAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparateLongLinesKeepWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddThousandSeparator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrlEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertNumbersToText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
