// Send Feedback's own work before the network: checking the address and
// encoding the form, for the largest message the window takes (10000
// characters, many of them needing escapes). The post itself is bound by the
// network and its time-out.
#include "online/FeedbackPost.h"

#include <benchmark/benchmark.h>

namespace {

QString largestMessage()
{
    const QString piece = QString::fromUtf8("a+b&c=d%e \xC3\xA4\xF0\x9F\x98\x80\n");
    QString m;
    while (m.size() + piece.size() <= 10000)
        m += piece;
    return m;
}

void BM_EncodeFeedbackForm(benchmark::State &state)
{
    const QString message = largestMessage();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray body = encodeForm(feedbackFields(QStringLiteral("TESSARY - Scrivora"), QStringLiteral("1.0"),
                                                          composeFeedbackText(true, false, QStringLiteral("I like it!"),
                                                                              QStringLiteral("I dislike it!"), message),
                                                          QStringLiteral("someone@example.com")));
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_EncodeFeedbackForm);

void BM_CheckEmailAddress(benchmark::State &state)
{
    // The longest address the box takes, with a tail the pattern must reject.
    const QString address = QString(90, u'a') + QStringLiteral("@b.c.d.e-");
    for (auto _ : state)
        benchmark::DoNotOptimize(isPlausibleEmail(address));
}
BENCHMARK(BM_CheckEmailAddress);

} // namespace

BENCHMARK_MAIN();
