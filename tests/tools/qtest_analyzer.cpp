// The analyzer window driven through the main window's menu action.
#include "support/AppFixture.h"
#include "tools/Analyzer.h"
#include "tools/gui/AnalyzeChart.h"
#include "tools/gui/AnalyzeText.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using analyzer::Table;

namespace {
// form, dialogs, platform, dir and read are taken from AppFixture; dialogs records each dialog
// asked and plays back queued answers.
struct Fixture : AppFixture {
    // Runs Analyze... on `text` and waits for the analysis to finish.
    TAnalyzetext *analyze(const QString &text)
    {
        form->MemoLinesTextSet(text);
        // The windows already open are counted first, so the run counts as opened only if exactly
        // one new TAnalyzetext appears.
        const int before = int(form->findChildren<TAnalyzetext *>().size());
        form->action("Analyze1")->trigger();
        const auto windows = form->findChildren<TAnalyzetext *>();
        // Returns null when no new window appears or the analysis does not finish within 20
        // seconds, so callers only need QVERIFY(w).
        if (windows.size() != before + 1)
            return nullptr;
        TAnalyzetext *w = windows.last();
        if (!QTest::qWaitFor([w] { return w->analysisFinished(); }, 20000))
            return nullptr;
        return w;
    }

    // Reads the cell through the model's data() with its default role, that is, the text the table
    // displays.
    static QString cell(TAnalyzetext *w, Table t, int row, int col)
    {
        const QAbstractItemModel *m = w->view(t)->model();
        return m->data(m->index(row, col)).toString();
    }


    // Shows and raises the widget, waits half a second so it can paint, then grabs it and saves
    // the picture under dir. Returns whether saving worked.
    static bool screenshot(QWidget *w, const QString &dir, const char *name)
    {
        w->show();
        w->raise();
        QTest::qWait(500);
        return w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
};
} // namespace

class AnalyzerWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Text of white space only opens no window and asks one warning dialog, with the same message
    // the CLI prints.
    void blankDocumentOpensNoWindow()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet(" \t\r\n  \r\n");
        fx.form->action("Analyze1")->trigger();
        QCOMPARE(fx.form->findChildren<TAnalyzetext *>().size(), 0);
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("Warning"));
        QCOMPARE(fx.dialogs->asked[0].text, QString("The file is empty!"));
    }

    void tablesStatusAndTabs()
    {
        Fixture fx;
        TAnalyzetext *w = fx.analyze("Cat cat CAT\nsame line\nsame line\nsame line\n");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Analysis Results"));
        QStringList tabs;
        for (int i = 0; i < w->pageControl()->count(); ++i)
            tabs << w->pageControl()->tabText(i);
        QCOMPARE(tabs, (QStringList{"General", "Char Frequency", "Word Frequency", "Line Frequency",
                                    "2-Word Phrases", "3-Word Phrases", "4-Word Phrases"}));
        QVERIFY(w->statusText().startsWith("Elapsed time: "));
        QVERIFY(w->statusText().endsWith(" (sec)"));
        QVERIFY(fx.dialogs->asked.isEmpty());

        // General has the same seven rows as the CLI table. Total Words is 9 (3 cats plus 3 ×
        // "same line"), and Unique Lines, in row 6, is 2.
        QCOMPARE(w->view(Table::General)->model()->rowCount(), 7);
        QCOMPARE(Fixture::cell(w, Table::General, 3, 0), QString("Total Words:"));
        QCOMPARE(Fixture::cell(w, Table::General, 3, 1), QString("9"));
        QCOMPARE(Fixture::cell(w, Table::General, 6, 1), QString("2"));
        QCOMPARE(w->view(Table::Words)->model()->headerData(1, Qt::Horizontal).toString(), QString("Occurrence"));
        QCOMPARE(w->view(Table::Words)->model()->rowCount(), 3);
        QCOMPARE(Fixture::cell(w, Table::Words, 0, 0), QString("cat"));
        // "cat" occurs 3 times among 9 words, so 33.33 %; "same line" is 3 of 4 lines, so 75 %.
        QCOMPARE(Fixture::cell(w, Table::Words, 0, 2), QString("33.33"));
        QCOMPARE(Fixture::cell(w, Table::Lines, 1, 0), QString("same line"));
        QCOMPARE(Fixture::cell(w, Table::Lines, 1, 2), QString("75"));
        // Runs cross line ends: "Cat cat", "cat CAT" are one phrase; "line same" twice.
        QCOMPARE(Fixture::cell(w, Table::Phrases2, 0, 0), QString("Cat cat"));
        QCOMPARE(Fixture::cell(w, Table::Phrases2, 0, 1), QString("2"));
        // In the nine words "Cat cat CAT same line same line same line", the phrase "same line
        // same line" starts at the 4th and the 6th word.
        QCOMPARE(w->view(Table::Phrases4)->model()->rowCount(), 1);
        QCOMPARE(Fixture::cell(w, Table::Phrases4, 0, 0), QString("same line same line"));

        // The analysis works on a copy: editing the document changes nothing.
        fx.form->MemoLinesTextSet("other");
        QCOMPARE(Fixture::cell(w, Table::Words, 0, 0), QString("cat"));

        // Each use opens a further window.
        QVERIFY(fx.analyze("x y"));
        QCOMPARE(fx.form->findChildren<TAnalyzetext *>().size(), 2);
    }

    // "..,,\n.," holds no letters: the warning is asked once, the Words table stays empty, and the
    // Chars table still lists '.' and ','.
    void noWordWarningStillFillsTables()
    {
        Fixture fx;
        TAnalyzetext *w = fx.analyze("..,,\n.,");
        QVERIFY(w);
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("Warning"));
        // The message joins the text and the letter list with two CR characters, unlike the single
        // line the CLI prints.
        QCOMPARE(fx.dialogs->asked[0].text,
                 QString("No word recognized using letters:\r\r") + analyzer::defaultAnalyzeLetters());
        QCOMPARE(w->view(Table::Words)->model()->rowCount(), 0);
        QCOMPARE(w->view(Table::Chars)->model()->rowCount(), 2);
    }

    void exportThroughTheSaveDialog()
    {
        Fixture fx;
        TAnalyzetext *w = fx.analyze("a;b\n\"q\" a;b\n");
        QVERIFY(w);
        // Unnamed document: the table name alone.
        const QString target = fx.dir.filePath("words");
        // The answered name has no extension; the export adds ".csv", which is why the file is
        // read at target + ".csv".
        fx.dialogs->answer(QVariantMap{{"fileName", target}});
        w->exportButton(Table::Words)->click();
        QCOMPARE(fx.dialogs->asked.last().what, QString("save"));
        QCOMPARE(fx.dialogs->asked.last().proposed, QString("Word.csv"));
        const QByteArray bytes = fx.read(target + ".csv");
        const QChar sep = w->csvSeparator();
        // The exported file starts with a UTF-8 byte-order mark; the rest must equal exportCsv for
        // the window's result with the default locale and the window's separator.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 analyzer::exportCsv(w->result(), Table::Words, QLocale(), sep));
        QVERIFY(bytes.endsWith("\r\n"));

        // Lines export quotes the cells holding the separator or a quote.
        const QString lines = fx.dir.filePath("lines.csv");
        fx.dialogs->answer(QVariantMap{{"fileName", lines}});
        w->exportButton(Table::Lines)->click();
        const QString text = QString::fromUtf8(fx.read(lines).mid(3));
        // The separator follows the locale. With ',' the cell "a;b" needs no quotes, and with ';'
        // it does; the cell with quotes is quoted either way.
        if (sep == u',')
            QCOMPARE(text, QString("Line,Occurrence,%\r\n\"\"\"q\"\" a;b\",1,50\r\na;b,1,50\r\n"));
        else
            QCOMPARE(text, QString("Line;Occurrence;%\r\n\"\"\"q\"\" a;b\";1;50\r\n\"a;b\";1;50\r\n"));

        // A cancelled dialog writes nothing.
        const int files = int(QDir(fx.dir.path()).entryList(QDir::Files).size());
        w->exportButton(Table::General)->click();
        QCOMPARE(int(QDir(fx.dir.path()).entryList(QDir::Files).size()), files);

        // A document with a file: its base name leads the suggestion.
        const QString doc = fx.dir.filePath("notes.txt");
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Once the tab has a file name, the suggestion becomes its base name plus "_" and the
        // table name, here "notes_3-Phrase.csv".
        fx.form->tabs().setFileName(fx.form->currentTag(), doc);
        TAnalyzetext *named = fx.analyze("one two");
        QVERIFY(named);
        named->exportButton(Table::Phrases3)->click();
        QCOMPARE(fx.dialogs->asked.last().proposed, QString("notes_3-Phrase.csv"));
    }

    void pieChartHasOneSlicePerRow()
    {
        Fixture fx;
        // Three distinct words give three slices, and apple, with 3 uses, is the first.
        TAnalyzetext *w = fx.analyze("apple pear apple fig apple pear\n");
        QVERIFY(w);
        w->chartButton(Table::Words)->click();
        const auto charts = fx.form->findChildren<TFormAnalyzeChart *>();
        QCOMPARE(charts.size(), 1);
        TFormAnalyzeChart *c = charts[0];
        QCOMPARE(c->windowTitle(), QString("Chart"));
        QPieSeries *s = c->series();
        QCOMPARE(s->count(), 3);
        QCOMPARE(s->slices()[0]->label(), QString("apple"));
        QCOMPARE(s->slices()[0]->value(), 3.0);
        QCOMPARE(s->slices()[2]->label(), QString("pear"));
        QVERIFY(s->slices()[2]->isLabelVisible());

        w->chartButton(Table::Chars)->click();
        // Each chart click opens another chart window, and the Chars chart has one slice per table
        // row.
        QCOMPARE(fx.form->findChildren<TFormAnalyzeChart *>().size(), 2);
        QCOMPARE(fx.form->findChildren<TFormAnalyzeChart *>().last()->series()->count(),
                 w->view(Table::Chars)->model()->rowCount());
        // The General and phrase tables have no chart button, so the lookup returns null.
        QVERIFY(!w->chartButton(Table::General));
        QVERIFY(!w->chartButton(Table::Phrases2));
    }

    void chartOfAHugeTableStaysDrawable()
    {
        Fixture fx;
        // One 100-character line plus 2000 distinct "line i" lines gives 2001 rows, far more than
        // a pie can show.
        QString text = QString(100, u'a') + "\n";
        for (int i = 0; i < 2000; ++i)
            text += QString("line %1\n").arg(i);
        TAnalyzetext *w = fx.analyze(text);
        QVERIFY(w);
        TFormAnalyzeChart *c = w->ChartOlustur("line");
        QVERIFY(c);
        // The pie is capped at kMaxSlices, with an "Others" slice last. Its sum is still 2001, so
        // the rows folded into "Others" keep their counts.
        QCOMPARE(c->series()->count(), TFormAnalyzeChart::kMaxSlices);
        QCOMPARE(c->series()->slices().last()->label(), QString("Others"));
        QCOMPARE(c->series()->sum(), 2001.0);
        const QString longLabel = c->series()->slices().first()->label();
        // The 100-character label is cut to kMaxLabel characters, and the last one is the ellipsis
        // U+2026.
        QCOMPARE(longLabel.size(), TFormAnalyzeChart::kMaxLabel);
        QVERIFY(longLabel.startsWith("aaaa"));
        QVERIFY(longLabel.endsWith(QChar(0x2026)));
    }

    void synonymsOpensTheWordOfTheRowClicked()
    {
        Fixture fx;
        TAnalyzetext *w = fx.analyze("zebra apple mango");
        QVERIFY(w);
        // Tab index 2 is Word Frequency, whose rows run apple, mango, zebra, so row 1 is "mango".
        w->pageControl()->setCurrentIndex(2);
        w->show();
        QTableView *v = w->view(Table::Words);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect r = v->visualRect(v->model()->index(1, 1));
        // The right click makes the row under the pointer current, then the menu opens.
        QTimer::singleShot(0, w, [w] { w->wordGridMenu()->close(); });
        QContextMenuEvent ev(QContextMenuEvent::Mouse, r.center(), v->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(v->viewport(), &ev);
        QCOMPARE(v->currentIndex().row(), 1);
        w->wordGridMenu()->actions().first()->trigger();
        // The platform stub records the URL instead of opening it; the clicked row's word ends the
        // synonym address.
        QCOMPARE(fx.platform->calls, QStringList{"openUrl https://www.synonym.com/synonyms/mango"});
    }

    // Not a check: pictures for the documentation, taken when
    // SCRIVORA_SCREENSHOT_DIR names a folder (run under a real display).
    void screenshots()
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("SCRIVORA_SCREENSHOT_DIR"));
        // Without the variable the test is skipped, so ordinary runs save no files.
        if (dir.isEmpty())
            QSKIP("SCRIVORA_SCREENSHOT_DIR not set");
        Fixture fx;
        TAnalyzetext *w = fx.analyze(
                "The quick brown fox jumps over the lazy dog. The dog sleeps; the fox runs.\n"
                "A quick brown fox is quick, and the lazy dog is lazy.\n"
                "The quick brown fox jumps over the lazy dog again.\n"
                "Foxes and dogs: the quick brown fox jumps over the lazy dog.\n");
        QVERIFY(w);
        w->pageControl()->setCurrentIndex(2);
        w->resize(800, 460);
        QVERIFY(Fixture::screenshot(w, dir, "analyzer.png"));
        TFormAnalyzeChart *c = w->ChartOlustur("word");
        QVERIFY(c);
        c->resize(760, 520);
        QVERIFY(Fixture::screenshot(c, dir, "analyzer-chart.png"));
    }

    void longRunShowsProgressAndCanBeClosed()
    {
        Fixture fx;
        QString text;
        text.reserve(12'000'000);
        // 400000 lines make a run long enough for the "Loading... (" status to be seen before the
        // analysis finishes.
        for (int i = 0; i < 400000; ++i)
            text += QStringLiteral("Word%1 and more words, line %2 of the text\n").arg(i % 5000).arg(i);
        fx.form->MemoLinesTextSet(text);
        fx.form->action("Analyze1")->trigger();
        QPointer<TAnalyzetext> w = fx.form->findChildren<TAnalyzetext *>().last();
        QVERIFY(QTest::qWaitFor([&] { return w->statusText().startsWith("Loading... ("); }, 20000));
        QVERIFY(!w->analysisFinished());
        // Closing the window during the run must destroy it; the QPointer turns null then, and
        // QTRY_VERIFY waits for that.
        w->close();
        QTRY_VERIFY(w.isNull());
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(AnalyzerWindowTest)
#include "qtest_analyzer.moc"
