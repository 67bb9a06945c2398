// The line and text commands as pure functions, one row per command named
// BM_<Topic>_<Command>, on in-memory documents of 1,000,000 generated lines
// (fixed seeds), without the file decoding and encoding of scrivora-cli.
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/OrderCommands.h"
#include "commands/SplitCommands.h"
#include "commands/Utf8LineCommands.h"
#include "search/RegexUtf8.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Mixed-case words of syllables, about a third repeated lines, a few blank
// ones: the Order, Delete and Filter rows.
const QString &repeatedLines()
{
    // The static lambda runs once on first use, so every row shares one text and only the first
    // caller pays for building it, before its timed loop.
    static const QString text = [] {
        // Fixed seed: the text is identical on every run.
        std::mt19937 rng(20261212);
        const char *syllables[] = {"ka", "lo", "mi", "ne", "tu", "ra", "si", "vo", "pe", "du", "zan", "qui", "ber"};
        // pick(n) returns 0 to n-1, so n must be positive.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        QStringList lines;
        lines.reserve(1000000);
        for (int i = 0; i < 1000000; ++i) {
            // Same three-way split as the lines of the other generator: 2% blank or spaces only,
            // about a third repeats, the rest new words.
            const int r = pick(100);
            if (r < 2) {
                lines << QString(pick(3), u' ');
            } else if (r < 35 && !lines.isEmpty()) {
                // A repeat copies a uniformly chosen earlier line; the isEmpty check keeps the
                // first line from asking pick for a value below zero.
                lines << lines.at(pick(int(lines.size())));
            } else {
                QString line;
                // 1 to 8 words per line, each of 1 to 4 syllables; a quarter of the words get a
                // capital first letter, as "kalo" becoming "Kalo".
                for (int w = 0, words = 1 + pick(8); w < words; ++w) {
                    QString word;
                    for (int s = 0, n = 1 + pick(4); s < n; ++s)
                        word += QLatin1String(syllables[pick(13)]);
                    if (pick(4) == 0)
                        word[0] = word[0].toUpper();
                    // Words are separated by one space, with none before the first word.
                    line += (w ? QStringLiteral(" ") : QString()) + word;
                }
                lines << line;
            }
        }
        // joinLines decides the line separator, so the Order, Delete and Filter rows see the same
        // line breaks as the commands' own output.
        return joinLines(lines);
    }();
    return text;
}

// Words with non-ASCII letters, tabs, padding and numbers (about 32 MB): the
// Case, Split and Codec rows.
const QString &wordLines()
{
    // Also built once; reserving 34 million units up front keeps the million appends from
    // reallocating.
    static const QString t = [] {
        std::mt19937 rng(20261212);
        // Twelve entries, matching rng() % 12 below: mixed case, a leading-space and a
        // trailing-tab word, two escaped UTF-8 entries decoded by fromUtf8, and two numbers, one
        // negative.
        const char *words[] = {"kalo", "Mine", "tura", "SIVO", "pedu", "zanqui", "  berost", "ell\t",
                               "\xC3\xA7" "al\xC4\xB1\xC5\x9F" "ma", "caf\xC3\xA9", "1234567", "-98765"};
        QString s;
        s.reserve(34 * 1000 * 1000);
        for (int i = 0; i < 1000000; ++i) {
            // Each line has 1 to 8 words separated by single spaces and ends in CRLF.
            const int n = 1 + int(rng() % 8);
            for (int k = 0; k < n; ++k) {
                if (k)
                    s += u' ';
                s += QString::fromUtf8(words[rng() % 12]);
            }
            s += QLatin1String("\r\n");
        }
        return s;
    }();
    return t;
}

// One shared locale for every row that sorts or collates.
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// Rows over repeatedLines() count lines; rows over wordLines() count bytes.
template <typename F>
void runOnRepeatedLines(benchmark::State &state, F fn)
{
    const QString &text = repeatedLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(text));
    // Items are lines: 1,000,000 per iteration, the count repeatedLines() generates.
    state.SetItemsProcessed(state.iterations() * 1000000);
}

template <typename Fn>
void runOnWordLines(benchmark::State &state, Fn fn)
{
    const QString &t = wordLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(t));
    // Bytes are counted as UTF-16 units times two, the in-memory size of the QString, not its
    // UTF-8 size.
    state.SetBytesProcessed(int64_t(state.iterations()) * t.size() * 2);
}

// Functions that take a locale are wrapped in lambdas binding kEnUs; the rest are passed directly.
void BM_Order_SortAlphabetical(benchmark::State &s) { runOnRepeatedLines(s, [](const QString &t) { return sortAlphabetical(t, kEnUs); }); }
void BM_Order_SortNatural(benchmark::State &s) { runOnRepeatedLines(s, [](const QString &t) { return sortNatural(t, kEnUs); }); }
void BM_Order_SortLineLength(benchmark::State &s) { runOnRepeatedLines(s, sortLineLength); }
void BM_Order_ReverseLineSequence(benchmark::State &s) { runOnRepeatedLines(s, reverseLineSequence); }
void BM_Order_RandomizeLineOrder(benchmark::State &s)
{
    // One engine serves all iterations, so each iteration shuffles differently, while seed 1 keeps
    // the whole sequence repeatable.
    RandomEngine rng(1);
    runOnRepeatedLines(s, [&](const QString &t) { return randomizeLineOrder(t, rng); });
}

void BM_Delete_EmptyLines(benchmark::State &s) { runOnRepeatedLines(s, deleteEmptyLines); }
void BM_Delete_DuplicateLines(benchmark::State &s) { runOnRepeatedLines(s, deleteDuplicateLines); }
void BM_Delete_DuplicateLinesQuickSort(benchmark::State &s)
{
    runOnRepeatedLines(s, [](const QString &t) { return deleteDuplicateLinesQuickSort(t, kEnUs); });
}

void BM_Filter_UsingFile(benchmark::State &s)
{
    // The unwanted list is the first 100,000 lines of the same text, built outside the timing;
    // since about a third of the lines repeat, many later lines match it.
    const QStringList unwanted = splitLines(repeatedLines()).mid(0, 100000);
    runOnRepeatedLines(s, [&](const QString &t) { return filterUsingFile(t, unwanted); });
}
void BM_Filter_UsingText(benchmark::State &s)
{
    runOnRepeatedLines(s, [](const QString &t) {
        return filterUsingText(t, FilterKind::Unwanted, QStringLiteral("KALO"), TextTest::Contains, false);
    });
}

void BM_Case_UppercaseAscii(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return asciiUpperCase(t); }); }
void BM_Case_UppercaseLocaleTr(benchmark::State &s)
{
    const QLocale tr(QStringLiteral("tr_TR"));
    runOnWordLines(s, [&](const QString &t) { return LocaleUpperCase(t, tr); });
}
void BM_Case_CapitalizeLocale(benchmark::State &s)
{
    const QLocale en(QStringLiteral("en_US"));
    runOnWordLines(s, [&](const QString &t) { return CapitalizeLocale(t, en); });
}
void BM_Case_ToPlainAscii(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return ToPlainAscii(t); }); }

void BM_Split_TrimBoth(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return trimLines(t, TrimMode::Both); }); }
void BM_Split_CombineLines(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return combineLines(t, QStringLiteral(", ")); }); }
void BM_Split_SeparateLongLinesKeepWords(benchmark::State &s)
{
    runOnWordLines(s, [](const QString &t) { return separateLongLines(t, QStringLiteral("7"), true); });
}
void BM_Split_AddThousandSeparator(benchmark::State &s)
{
    runOnWordLines(s, [](const QString &t) { return addThousandSeparator(t, QStringLiteral(",")); });
}

void BM_Codec_Base64Encode(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return base64Encode(t); }); }
void BM_Codec_Base64Decode(benchmark::State &s)
{
    // The input is encoded once, outside the loop; bytes are counted on the encoded text, not on
    // the original.
    const QString encoded = base64Encode(wordLines()).text;
    for (auto _ : s)
        benchmark::DoNotOptimize(base64Decode(encoded));
    s.SetBytesProcessed(int64_t(s.iterations()) * encoded.size() * 2);
}
void BM_Codec_UrlEncode(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return urlEncode(t); }); }
void BM_Codec_HtmlDecode(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return htmlDecodeCommand(t); }); }
void BM_Codec_ConvertNumbersToText(benchmark::State &s) { runOnWordLines(s, [](const QString &t) { return convertNumbersToText(t); }); }

} // namespace

// The byte-level twins scrivora-cli runs on UTF-8 files, over the UTF-8 bytes
// of the same documents, into a sink that only counts.
struct CountingSink : ByteSink {
    // Only the byte count is kept, so the rows time the producing of the output rather than
    // storing it.
    qsizetype bytes = 0;
    void write(const char *, qsizetype n) override { bytes += n; }
};

template <typename Twin>
void runTwin(benchmark::State &state, const QString &text, Twin twin)
{
    // The UTF-8 conversion happens once, untimed; unlike runOnWordLines, bytes here are UTF-8
    // bytes of the file.
    const QByteArray file = text.toUtf8();
    for (auto _ : state) {
        // A fresh sink per iteration, so its count reflects one run.
        CountingSink sink;
        // Both the return value and the sink's count go through DoNotOptimize, so neither output
        // can be dropped.
        benchmark::DoNotOptimize(twin(QByteArrayView(file), sink));
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void BM_Utf8_ReverseLineSequence(benchmark::State &s)
{
    runTwin(s, repeatedLines(), [](QByteArrayView f, ByteSink &o) { return reverseLineSequenceUtf8(f, o); });
}
void BM_Utf8_FilterUsingText(benchmark::State &s)
{
    runTwin(s, repeatedLines(), [](QByteArrayView f, ByteSink &o) {
        // Unlike the QString filter row, the needle is lower case and the flag is true.
        return filterUsingTextUtf8(f, FilterKind::Unwanted, QStringLiteral("kalo"), TextTest::Contains, true, o);
    });
}
void BM_Utf8_Uppercase(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) { return asciiCaseUtf8(f, true, o); });
}
void BM_Utf8_Base64Encode(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) { return base64EncodeUtf8(f, o); });
}
void BM_Utf8_CombineLines(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) { return combineLinesUtf8(f, QStringLiteral(", "), o); });
}
void BM_Utf8_RegexReplaceGroups(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) {
        // The two groups swap places: "kalo" becomes "loka".
        return regexReplaceUtf8(f, QStringLiteral("([Kk]a)(lo)"), QStringLiteral("$2$1"), o);
    });
}
void BM_Utf8_DeleteEmptyLines(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) {
        // The deleted-line count is filled on each call and then thrown away.
        qint64 deleted = 0;
        return deleteEmptyLinesUtf8(f, false, o, &deleted);
    });
}
void BM_Utf8_RegexReplaceAlternation(benchmark::State &s)
{
    runTwin(s, wordLines(), [](QByteArrayView f, ByteSink &o) {
        // A run of the two alternatives becomes a single "-", so "mine" becomes "-".
        return regexReplaceUtf8(f, QStringLiteral("(mi|ne)+"), QStringLiteral("-"), o);
    });
}

// Rows run in the order they are registered here, each reported in milliseconds with the iteration
// count left to the library.
BENCHMARK(BM_Order_SortAlphabetical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Order_SortNatural)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Order_SortLineLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Order_ReverseLineSequence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Order_RandomizeLineOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete_EmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete_DuplicateLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete_DuplicateLinesQuickSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_UsingFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_UsingText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Case_UppercaseAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Case_UppercaseLocaleTr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Case_CapitalizeLocale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Case_ToPlainAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split_TrimBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split_CombineLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split_SeparateLongLinesKeepWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split_AddThousandSeparator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_Base64Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_UrlEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_HtmlDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codec_ConvertNumbersToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_ReverseLineSequence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_FilterUsingText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_Uppercase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_CombineLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_RegexReplaceGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_RegexReplaceAlternation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8_DeleteEmptyLines)->Unit(benchmark::kMillisecond);
// The library's own main runs every row; no QApplication is created, so these rows run without
// one.
BENCHMARK_MAIN();
