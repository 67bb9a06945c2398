// The "Compare Two Texts" statistics window through the main window's menu:
// its tables are the shared counting's, the same words, the CSV export.
#include "support/AppFixture.h"
#include "tools/gui/CompareTwoTexts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using twotext::Table;

namespace {

// Reads every cell of one table through its view's model, row by row, joining cells with '|', so
// tables compare as string lists.
QStringList gridRows(TCompareTwoTexts *w, Table t)
{
    const QAbstractItemModel *m = w->grid(t)->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

bool compare(TCompareTwoTexts *w, const QString &t1, const QString &t2)
{
    // Fills both texts, starts the run and waits up to 30 seconds for running() to turn false. The
    // result tells whether the run finished.
    w->Memo1->setPlainText(t1);
    w->Memo2->setPlainText(t2);
    w->Button4Click();
    return QTest::qWaitFor([w] { return !w->running(); }, 30000);
}

} // namespace

class StatisticsWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void tablesAndSameWords()
    {
        AppFixture fx;
        // The open document gets text only to show the window ignores it: Memo1 keeps its default
        // "Text1".
        fx.form->MemoLinesTextSet("the open document is not looked at");
        fx.trigger("Statistics1");
        auto *w = fx.window<TCompareTwoTexts>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Compare Two Texts"));
        QStringList tabs;
        for (int i = 0; i < w->pageControl()->count(); ++i)
            tabs << w->pageControl()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Texts", "General1", "General2", "Char Frequency1", "Char Frequency2",
                                    "Word Frequency1", "Word Frequency2", "Same Words"}));
        QCOMPARE(w->Memo1->toPlainText(), QString("Text1"));
        // Before any run, the shared-words counter reads "0 / 0".
        QCOMPARE(w->Label1->text(), QString("0 / 0"));

        QVERIFY(compare(w, "a b\nb\ta", "b c\nc c"));
        // Size counts CR LF per line: 6 characters plus two line ends make 10 bytes. Blanks and
        // tabs are not counted, which leaves a, b, b, a as 4 characters.
        QCOMPARE(gridRows(w, Table::General1),
                 (QStringList{"Size:|10 bytes", "Total Chars:|4", "Unique Chars:|2", "Total Words:|4",
                              "Unique Words:|2", "Total Lines:|2", "Unique Lines:|2"}));
        // Characters are listed upper-cased, each as half of the 4.
        QCOMPARE(gridRows(w, Table::Chars1), (QStringList{"A|2|50 %", "B|2|50 %"}));
        // The second text has b once and c three times, out of 4 words.
        QCOMPARE(gridRows(w, Table::Words2), (QStringList{"b|1|25 %", "c|3|75 %"}));
        QCOMPARE(w->grid(Table::Words2)->model()->headerData(1, Qt::Horizontal).toString(), QString("Usage"));
        QCOMPARE(w->Memo3->toPlainText(), QString("b"));
        // b is the one shared word, and 4 is the sum of both texts' unique words (2 + 2). The
        // second run gives 2 shared (y, z) against 3 + 2.
        QCOMPARE(w->Label1->text(), QString("1 / 4"));
        QCOMPARE(w->windowTitle(), QString("Compare Two Texts"));

        // A second run lists the shared words afresh.
        QVERIFY(compare(w, "x y z", "z y"));
        QCOMPARE(w->Memo3->toPlainText(), QString("y\nz"));
        QCOMPARE(w->Label1->text(), QString("2 / 5"));

        // The tables are the shared counting's: the same rows as the text logic gives.
        const twotext::TwoTextResult expected = twotext::compareTexts("x y z", "z y", QLocale());
        for (Table t : {Table::General1, Table::Chars1, Table::Words1, Table::General2, Table::Chars2, Table::Words2}) {
            QStringList rows;
            for (qsizetype r = 0; r < twotext::tableRowCount(expected, t); ++r)
                rows << twotext::tableRow(expected, t, r, QLocale()).join(u'|');
            QCOMPARE(gridRows(w, t), rows);
        }
    }

    void savesATableAsCsv()
    {
        AppFixture fx;
        fx.trigger("Statistics1");
        auto *w = fx.window<TCompareTwoTexts>();
        QVERIFY(compare(w, "one two two", "two"));
        const QString file = fx.path("words.csv");
        // The next save dialog is answered with this file and encoding index -1.
        fx.dialogs->answer(QVariantMap{{"fileName", file}, {"encodingIndex", -1}});
        w->SaveCsv(Table::Words1);
        // The name proposed for the Words1 table.
        QCOMPARE(fx.dialogs->asked.last().proposed, QString("Word1.csv"));
        // The separator follows the default locale, so the expected text swaps its commas for it.
        const QString sep = QString(analyzer::csvSeparatorFor(QLocale()));
        QCOMPARE(AppFixture::read(file),
                 "\xEF\xBB\xBF" + QString("Word,Usage,%\r\none,1,33.33 %\r\ntwo,2,66.67 %\r\n").replace(",", sep).toUtf8());
        // A cancelled dialog writes nothing.
        w->SaveCsv(Table::SameWords);
        QVERIFY(!QFile::exists(fx.path("Same Words.csv")));
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "qtest_statistics.moc"
