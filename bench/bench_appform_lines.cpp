// Every ordering, deleting and filtering command through the main window, in
// the programmer's engine, on a generated 1,000,000-line document: menu action
// in (answering its window where it has one), whole-text result out.
//   bench_appform_lines [FILTER]
#include "commands/gui/DeleteWindows.h"
#include "commands/gui/FilterWindows.h"
#include "core/gui/AppForm.h"
#include "BenchWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>

// Builds the same 1,000,000-line CRLF document on every run, so each row's timing and line count
// can be compared across runs.
static QString makeDocument()
{
    std::mt19937 rng(20261212);
    // Two of the thirteen syllables start with a capital, so generated lines differ in case as
    // well as in letters.
    const char *syllables[] = {"ka", "Lo", "mi", "ne", "Tu", "ra", "si", "vo", "pe", "du", "zan", "qui", "ber"};
    QStringList lines;
    lines.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
        // r picks one of three kinds of line: under 2 (about 2%) is blank or spaces only, 2 to 34
        // (about a third) repeats an earlier line, and the rest are new words.
        const unsigned r = rng() % 100;
        if (r < 2) {
            // rng() % 3 gives 0, 1 or 2 spaces; a count of 0 yields a truly empty line.
            lines << QString(int(rng() % 3), u' ');
        } else if (r < 35 && !lines.isEmpty()) {
            // The isEmpty guard in the branch above keeps this modulus from being zero on the very
            // first line; a repeat chosen then falls through to new words instead.
            lines << lines.at(int(rng() % unsigned(lines.size())));
        } else {
            QString line;
            // A line has 1 to 8 words of 1 to 3 syllables, and a fifth of the words end in a
            // number below 1000, as in "kaLo417".
            for (unsigned w = 0, words = 1 + rng() % 8; w < words; ++w) {
                if (w) line += u' ';
                for (unsigned s = 0, n = 1 + rng() % 3; s < n; ++s)
                    line += QLatin1String(syllables[rng() % 13]);
                if (rng() % 5 == 0) line += QString::number(rng() % 1000);
            }
            lines << line;
        }
    }
    // The join leaves the last line without a break, so one more CRLF is appended to make every
    // line end the same way.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An optional first argument keeps only the rows whose id contains it, ignoring case; with no
    // argument every row runs.
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    BenchWindow bench;
    QTemporaryDir &data = bench.data;
    ScriptedDialogs *scripted = bench.dialogs;
    TAppForm &form = bench.form();
    // 1000 lines "kaloka0" to "kaloka999", handed to the usingFile1 command as the answer to its
    // file dialog.
    const QString unwantedFile = data.filePath("unwanted.txt");
    {
        QFile f(unwantedFile);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 1000; ++i)
            f.write("kaloka" + QByteArray::number(i) + "\n");
    }

    const QString document = makeDocument();
    // The pointer argument only carries the type W; the lambda returns the last window of that
    // type that findChildren lists, so the command just triggered must have opened one.
    auto window = [&form]<typename W>(W *) { return form.findChildren<W *>().last(); };

    struct Row {
        const char *id;
        std::function<void()> answer;   // drives the command's window, if any
    };
    // Each id is the object name of a menu action; an empty answer means the command finishes
    // without a window of its own.
    const std::vector<Row> rows = {
        {"SortLines1", {}}, {"LineLength1", {}}, {"NaturalSort1", {}}, {"ReverseLines1", {}},
        {"ReverseLineContents1", {}}, {"DeleteEmptyLines1", {}}, {"rulyEmptyLines1", {}},
        {"DeleteSameLines1", {}}, {"DuplicateLinesQuickSort1", {}}, {"DeleteAllSpaces1", {}},
        {"DeleteExtraSpaces1", {}},
        {"DeleteFirstChar1", [&] { auto *w = window((TDeleteCharForm *)nullptr); w->string()->setText("ka"); w->ok(); }},
        {"DeleteNumbers1", {}}, {"DeleteAlphabetic1", {}}, {"DeleteNonAlphabetic1", {}}, {"DeleteAlphanumeric1", {}},
        {"Deletenonalphanumeric1", {}},
        {"DeleteAfter1", [&] { auto *w = window((TFormDeleteAfterBefore *)nullptr); w->text()->setText("mi"); w->ok(); }},
        {"DeleteBefore1", [&] { auto *w = window((TFormDeleteAfterBefore *)nullptr); w->text()->setText("mi"); w->ok(); }},
        {"usingFile1", {}},
        {"FilterLines1", [&] { auto *w = window((TFilter *)nullptr); w->unwantedText()->setText("zan"); w->filter(); }},
        {"FilterLinesbyCharacters1", [&] { auto *w = window((TFilterCharacter *)nullptr); w->unwantedChars()->setText("qx"); w->filter(); }},
        {"FilterLinesbyLength1", [&] { auto *w = window((TFilterUsingLength *)nullptr); w->lessValue()->setValue(12); w->filter(); }},
        {"RandomizeLines1", {}}, {"MoveUp1", {}}, {"MoveDown1", {}}, {"RandomizeLineContents1", {}},
        {"CopyEvenLines1", {}}, {"DeleteEvenLines1", {}}, {"CopyOddLines1", {}}, {"DeleteOddLines1", {}},
        {"FindLines1", [&] { auto *w = window((TFormFindLines *)nullptr); w->search()->setText("quiber"); w->refresh(); }},
    };
    std::printf("%-26s %9s %9s\n", "command", "seconds", "lines");
    double total = 0;
    for (const Row &row : rows) {
        const QString id = QString::fromLatin1(row.id);
        if (!filter.isEmpty() && !id.contains(filter, Qt::CaseInsensitive))
            continue;
        // Ids with no matching action are reported and skipped, and the remaining rows still run.
        QAction *a = form.action(id);
        if (!a) {
            std::printf("%-26s  (no such menu item)\n", row.id);
            continue;
        }
        form.MemoLinesTextSet(document);
        form.MemoCaretXYSet(1, 500000);
        // The file answer must be queued before trigger, because the command asks for its file
        // while it runs.
        if (id == QLatin1String("usingFile1"))
            scripted->answer(QStringList{unwantedFile});
        QElapsedTimer t;
        t.start();
        // The timer covers both trigger and answer, so for windowed commands the work done by ok,
        // filter or refresh is counted too.
        a->trigger();
        if (row.answer)
            row.answer();
        const double s = t.nsecsElapsed() / 1e9;
        total += s;
        std::printf("%-26s %9.3f %9d\n", row.id, s, form.MemoLinesCount());
        // Dialogs are deleted and unused scripted answers dropped, so the next row's window lookup
        // cannot find a stale window and no answer carries over.
        for (QDialog *d : form.findChildren<QDialog *>())
            delete d;
        scripted->answers.clear();
    }
    std::printf("%-26s %9.3f\n", "total", total);
    return 0;
}
