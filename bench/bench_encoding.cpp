// Decoding and encoding a 50 MB document (the programmer's engine's large-file
// limit) in each encoding; bytes per second are the figure to watch.
#include "files/TextEncoding.h"

#include <benchmark/benchmark.h>

namespace {

// Measured in QString units, so the UTF-16 text is about twice this in bytes; makeText grows the
// text until it reaches at least this length.
constexpr qsizetype kSize = 50 * 1024 * 1024;

// Prose with a sprinkling of accented letters, the euro sign and CJK.
QString makeText(bool asciiOnly)
{
    const QString line = asciiOnly
        ? QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.\r\n")
        : QStringLiteral(u"Gr\u00FC\u00DFe aus K\u00F6ln \u2013 5 \u20AC, na\u00EFve caf\u00E9 \u4E2D\u6587.\r\n");
    QString text;
    // The loop can pass kSize by up to one line, so reserving that much more avoids any
    // reallocation while appending.
    text.reserve(kSize + line.size());
    while (text.size() < kSize)
        text += line;
    return text;
}

void setBytes(benchmark::State &state, qsizetype bytes)
{
    // Bytes per iteration times the iteration count lets the library report throughput.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_DecodeDocumentUtf8Ascii(benchmark::State &state)
{
    // Encoding runs once outside the loop; only decoding is timed.
    const QByteArray bytes = encodeDocument(makeText(true), TextEncoding::Utf8, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    setBytes(state, bytes.size());
}

void BM_DecodeDocumentUtf8Mixed(benchmark::State &state)
{
    const QByteArray bytes = encodeDocument(makeText(false), TextEncoding::Utf8, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    setBytes(state, bytes.size());
}

// Strict UTF-8 fails at the very end, then the whole file is read as ANSI.
void BM_DecodeDocumentAnsiFallback(benchmark::State &state)
{
    QByteArray bytes = encodeDocument(makeText(true), TextEncoding::Ansi, false);
    // Since the text before it is pure ASCII, every earlier byte is valid UTF-8.
    bytes.append(char(0xE9));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    setBytes(state, bytes.size());
}

void BM_DecodeDocumentUtf16LE(benchmark::State &state)
{
    // The third argument is the byte order mark, as bench_files passes writeBom() there, so this
    // decode also meets a mark at the start.
    const QByteArray bytes = encodeDocument(makeText(false), TextEncoding::Utf16LE, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    setBytes(state, bytes.size());
}

void BM_EncodeUtf8Mixed(benchmark::State &state)
{
    const QString text = makeText(false);
    qsizetype bad;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(text, TextEncoding::Utf8, false, &bad));
    // Throughput is counted from the UTF-16 input, not from the encoded output.
    setBytes(state, text.size() * 2);
}

void BM_EncodeAnsi(benchmark::State &state)
{
    const QString text = makeText(true);
    qsizetype bad;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(text, TextEncoding::Ansi, false, &bad));
    setBytes(state, text.size() * 2);
}

void BM_FixBrokenUtf8(benchmark::State &state)
{
    // UTF-8 bytes decoded as ANSI give the garbled text that fixBrokenUtf8 is timed on.
    const QString broken = decodeAnsi(encodeDocument(makeText(false), TextEncoding::Utf8, false));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixBrokenUtf8(broken));
    setBytes(state, broken.size() * 2);
}

} // namespace

BENCHMARK(BM_DecodeDocumentUtf8Ascii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDocumentUtf8Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDocumentAnsiFallback)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDocumentUtf16LE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeUtf8Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixBrokenUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
