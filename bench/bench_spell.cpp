// Spell checking a 1,000,000-word document with the en-US dictionary through
// the main window (programmer's engine, shown at 1200x800): the time from
// setting the text until the lines in view are marked, and until the whole
// text is; the longest single stretch the checking held the event loop (what
// a keystroke could have waited); and the marks made. One word in a hundred
// is misspelt.
//   bench_spell
#include "aids/gui/SpellChecker.h"
#include "aids/gui/SpellCommands.h"
#include "BenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>

static QString makeDocument(int words)
{
    static const char *const vocabulary[] = {
        "the", "of", "and", "to", "in", "a", "is", "that", "for", "it", "as", "was", "with", "be", "by", "on",
        "not", "he", "this", "are", "or", "his", "from", "at", "which", "but", "have", "an", "had", "they", "you",
        "were", "their", "one", "all", "we", "can", "her", "has", "there", "been", "if", "more", "when", "will",
        "would", "who", "so", "no", "editor", "window", "language", "checking", "document", "letter", "morning",
        "river", "mountain", "quickly", "beautiful", "important", "government", "information", "development",
        "children", "question", "different", "following", "something", "without", "between", "through", "however",
        "because", "another", "against", "himself", "nothing", "together", "thought", "brought", "country",
        "several", "perhaps", "evening", "yesterday", "tomorrow", "understanding", "remembered", "considered"};
    const int n = int(sizeof vocabulary / sizeof *vocabulary);
    std::mt19937 random(20261213);
    QString text;
    text.reserve(qsizetype(words) * 8);
    for (int i = 0; i < words; ++i) {
        QString word = QString::fromLatin1(vocabulary[random() % n]);
        if (random() % 100 == 0 && word.size() > 3)
            std::swap(word[1], word[2]);   // a typo
        text += word;
        text += (i % 12 == 11) ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return text;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int words = 1000000;
    const QString document = makeDocument(words);

    BenchWindow w("TextEngine=syn\r\nDictionaryCode=en-US\r\n");
    TAppForm &f = w.form();
    f.resize(1200, 800);
    f.show();
    QApplication::processEvents();
    SpellChecker &checker = spellCheckerOf(f);
    if (!checker.checking()) {
        std::fprintf(stderr, "the en-US dictionary is not installed\n");
        return 2;
    }

    QElapsedTimer clock;
    qint64 visibleAt = -1, allAt = -1;
    QObject::connect(&checker, &SpellChecker::visibleChecked, [&] {
        if (visibleAt < 0)
            visibleAt = clock.nsecsElapsed();
    });
    QObject::connect(&checker, &SpellChecker::allChecked, [&] { allAt = clock.nsecsElapsed(); });

    clock.start();
    f.MemoLinesTextSet(document);
    const qint64 setAt = clock.nsecsElapsed();
    qint64 longest = 0;
    while (allAt < 0) {
        QElapsedTimer one;
        one.start();
        QApplication::processEvents();
        longest = qMax(longest, one.nsecsElapsed());
    }
    const int marks = int(f.currentEditor()->marks()->list(MarkKind::Misspelling).size());
    std::printf("spell check, %d words, %d lines (en-US):\n"
                "  text set in the editor      %8.1f ms\n"
                "  lines in view marked after  %8.1f ms\n"
                "  whole text marked after     %8.1f ms\n"
                "  longest event-loop stretch  %8.1f ms\n"
                "  misspellings marked         %8d\n",
                words, f.MemoLinesCount(), setAt / 1e6, visibleAt / 1e6, allAt / 1e6, longest / 1e6, marks);
    return 0;
}
