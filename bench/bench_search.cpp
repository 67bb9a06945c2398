// The Search rows, BM_Search_<Command>, on 1,000,000 generated lines (fixed
// seed): the regular-expression commands and the plain Replace All as pure
// functions, and Replace All of a common word through the Replace window of the
// main window (programmer's engine), answer box included.
#include "core/gui/AppForm.h"
#include "search/FindText.h"
#include "search/SearchRegex.h"
#include "search/gui/FindReplace.h"
#include "BenchWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

// English-like lines of 1 to 12 words, some quoted, some capitalised (~45 MB as UTF-16).
const QString &wordLines()
{
    // Built once on first use and shared by every row, so no row pays for generating the text.
    static const QString text = [] {
        std::mt19937 rng(20261213);
        const char *words[] = {"the", "of", "and", "to", "in", "is", "that", "for", "it", "as", "was", "with",
                               "be", "by", "on", "not", "he", "this", "are", "or", "his", "from", "at", "which",
                               "but", "have", "an", "had", "they", "you", "were", "their", "one", "all"};
        // The word count is taken from the array's size, so adding a word needs no other change.
        constexpr unsigned kWords = sizeof words / sizeof *words;
        QString s;
        // Reserves about 23 million QChars, the roughly 46 MB that the text takes as UTF-16.
        s.reserve(46 * 1000 * 1000 / 2);
        for (int i = 0; i < 1000000; ++i) {
            // Each line has 1 to 12 words separated by single spaces.
            for (unsigned w = 0, n = 1 + rng() % 12; w < n; ++w) {
                if (w)
                    s += u' ';
                QString word = QLatin1String(words[rng() % kWords]);
                // One word in 20 is wrapped in double quotes and another one in 20 gets an
                // upper-case first letter, so the quoted and the capitalised patterns both have
                // matches.
                const unsigned r = rng() % 20;
                if (r == 0)
                    word = u'"' + word + u'"';
                else if (r == 1)
                    word[0] = word[0].toUpper();
                s += word;
            }
            s += QLatin1String("\r\n");
        }
        return s;
    }();
    return text;
}

void BM_Search_RegexReplaceGroups(benchmark::State &state)
{
    const QString &t = wordLines();
    for (auto _ : state) {
        // The two groups swap places, so "the" becomes "eth" and "this" becomes "isth".
        const RegexOutcome r = regexReplace(t, QStringLiteral("(th)(e|is)"), QStringLiteral("$2$1"));
        benchmark::DoNotOptimize(r.text.size());
    }
}

void BM_Search_RegexReplaceQuoted(benchmark::State &state)
{
    const QString &t = wordLines();
    for (auto _ : state) {
        // The lazy .*? stops at the next quote, so each quoted word is unwrapped on its own
        // instead of one match running from a line's first quote to its last.
        const RegexOutcome r = regexReplace(t, QStringLiteral("\"(.*?)\""), QStringLiteral("$1"));
        benchmark::DoNotOptimize(r.text.size());
    }
}

void BM_Search_RegexList(benchmark::State &state)
{
    const QString &t = wordLines();
    for (auto _ : state) {
        // Only words that start with a capital letter match, which is about one word in twenty.
        const RegexOutcome r = regexList(t, QStringLiteral("[A-Z][a-z]+"));
        benchmark::DoNotOptimize(r.text.size());
    }
}

void BM_Search_ReplaceAllFrom(benchmark::State &state)
{
    const QString &t = wordLines();
    for (auto _ : state) {
        // Replaces every "the" from position 0 onward; capitalised "The" words are matched only if
        // the last argument allows it.
        const ReplaceAllResult r = replaceAllFrom(t, 0, u"the", u"THE", true);
        benchmark::DoNotOptimize(r.replaced.size());
    }
}

// The whole window path: the text in the editor, Replace All clicked, the
// count box answered.
void BM_Search_ReplaceAllWindow(benchmark::State &state)
{
    BenchWindow bench;
    ScriptedDialogs *scripted = bench.dialogs;
    TAppForm &form = bench.form();
    form.action(QStringLiteral("Replace1"))->trigger();
    // Triggering Replace1 creates the window, and existingDialog(true) then returns it so that its
    // fields can be filled once before the loop.
    TFindReplaceDialog *d = SearchState::of(form).existingDialog(true);
    d->findText()->setText(QStringLiteral("the"));
    d->replaceText()->setText(QStringLiteral("THE"));
    d->matchCase()->setChecked(true);
    for (auto _ : state) {
        // Loading the text, resetting the search position and caret and clearing earlier answers
        // happen with the timer paused; without the reset a later iteration would start where the
        // previous Replace All stopped.
        state.PauseTiming();
        form.MemoLinesTextSet(wordLines());
        SearchState::of(form).position = 0;
        form.MemoSelStartSet(0);
        scripted->asked.clear();
        state.ResumeTiming();
        d->replaceAllButton()->click();
    }
    // The label shows the first message the scripted dialogs recorded, so the report shows what
    // the answer box said.
    state.SetLabel(scripted->messages().value(0).toStdString());
}

} // namespace

BENCHMARK(BM_Search_RegexReplaceGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_RegexReplaceQuoted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_RegexList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_ReplaceAllFrom)->Unit(benchmark::kMillisecond);
// Three iterations are fixed, because each one loads 1,000,000 lines into the editor and replaces
// across all of them.
BENCHMARK(BM_Search_ReplaceAllWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
