// The compare windows driven through the main window: the chooser, the Text
// Compare grid over its row model, the options and the algorithm list.
#include "support/AppFixture.h"
#include "tools/gui/CompareTwoTexts.h"
#include "tools/gui/FormAscii.h"
#include "tools/gui/FormSideBySide.h"
#include "tools/gui/FormTextCompare.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

// Adds to the application fixture (its form, write, trigger and window helpers) a way to open a
// Text Compare window over two fresh files and wait for the result.
struct Fixture : AppFixture {
    // A Text Compare window over two files, compared.
    TFormTextCompare *compare(const QByteArray &text1, const QByteArray &text2)
    {
        // The window's parent is the fixture's main form, so it goes away with the form unless a
        // test deletes it first.
        auto *w = new TFormTextCompare(form.get());
        w->OpenFile1(write(QStringLiteral("a.txt"), text1));
        w->OpenFile2(write(QStringLiteral("b.txt"), text2));
        // A comparison that has not finished within 60 seconds yields nullptr. The tests'
        // QVERIFY(w) then fails instead of reading a half-filled grid.
        return run(w) ? w : nullptr;
    }
    static bool run(TFormTextCompare *w)
    {
        // comparing() stays true until the grid and totals are filled. Every check after a compare
        // or an option change therefore waits on it.
        w->CompareNow();
        return QTest::qWaitFor([w] { return !w->comparing(); }, 60000);
    }
};

// Row r as the grid shows it: "kind|num1|line1|num2|line2".
QString row(TFormTextCompare *w, int r)
{
    const QAbstractItemModel *m = w->grid()->model();
    static const char *kinds[] = {"match", "add", "delete", "modify"};
    // The row kind is stored in column 0 under KindRole, and the array maps 0 to 3 onto the names
    // used in the expected strings. A negative kind, found on rows listed without any comparison,
    // prints as "-".
    const int kind = m->index(r, 0).data(CompareGridModel::KindRole).toInt();
    QStringList cells{kind < 0 ? QStringLiteral("-") : QString::fromLatin1(kinds[kind])};
    for (int c = 0; c < 4; ++c)
        cells << m->index(r, c).data().toString();
    return cells.join(u'|');
}

QStringList rows(TFormTextCompare *w)
{
    QStringList out;
    for (int r = 0; r < w->grid()->model()->rowCount(); ++r)
        out << row(w, r);
    return out;
}

// The status bar shows four panels in this order, and each text starts with a blank.
QStringList totals(int matches, int modifies, int adds, int deletes)
{
    return {QStringLiteral(" Matches: %1").arg(matches), QStringLiteral(" Modifies: %1").arg(modifies),
            QStringLiteral(" Adds: %1").arg(adds), QStringLiteral(" Deletes: %1").arg(deletes)};
}

} // namespace

class CompareWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the slots, so every fixture in this class starts with SCRIVORA_DATA_DIR set
    // to an empty value.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // One tab from a UTF-16 file, one never saved: both reach the comparison
    // through private scratch files in UTF-8 with a mark.
    void chooserComparesTwoTabs()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // The first tab comes from a file that starts with the UTF-16 mark and then holds the
        // text's code units.
        QByteArray utf16("\xFF\xFE", 2);
        const QString t = QStringLiteral("alpha\r\nbéta\r\ngamma\r\n");
        // Every character here fits in one UTF-16 code unit, so size() * 2 bytes cover the whole
        // text.
        utf16.append(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
        f.DosyayiGuzelAc(fx.write("wide.txt", utf16));
        // The second tab is a new tab that is never saved, with four lines and no final line
        // break.
        f.YeniSekmeOlustur();
        f.MemoLinesTextSet(QStringLiteral("alpha\r\nbéta\r\ndelta\r\nomega"));
        QCOMPARE(f.tabBar()->count(), 2);

        fx.trigger("SidebySide1");
        auto *chooser = fx.window<TFormSideBySide>();
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QString("Compare Side by Side"));
        // Each list offers both tabs. They start on the first and second tab, so Compare pairs the
        // two texts with no choice made.
        QCOMPARE(chooser->ComboBox1->count(), 2);
        QCOMPARE(chooser->ComboBox1->currentIndex(), 0);
        QCOMPARE(chooser->ComboBox2->currentIndex(), 1);

        // The chooser's Compare returns the window it opened. The guarded pointer turns null if
        // that window is deleted elsewhere.
        QPointer<TFormTextCompare> w = chooser->Button1Click();
        QVERIFY(w);
        QVERIFY(QTest::qWaitFor([&] { return !w->comparing(); }, 20000));
        // gamma against delta pairs as a modify, and omega, which only the second text has, is an
        // add. That gives 2 matches, 1 modify, 1 add and 0 deletes, as the totals confirm.
        QCOMPARE(rows(w), (QStringList{"match|1|alpha|1|alpha", QString::fromUtf8("match|2|béta|2|béta"),
                                       "modify|3|gamma|3|delta", "add|||4|omega"}));
        QCOMPARE(w->statusPanels(), totals(2, 1, 1, 0));
        // Both scratch files sit in the data folder. Each starts with the UTF-8 mark and the first
        // two lines with CR LF, whatever the source's encoding or saved state was.
        for (const char *name : {"temp1.txt", "temp2.txt"}) {
            const QString path = f.dataFolder() + QString::fromLatin1(name);
            QVERIFY(Fixture::read(path).startsWith("\xEF\xBB\xBF" "alpha\r\nb\xC3\xA9ta\r\n"));
            const QFileDevice::Permissions p = QFile::permissions(path);
            // The owner must be able to read and write the file.
            QVERIFY(p & QFileDevice::ReadOwner && p & QFileDevice::WriteOwner);
            QCOMPARE(int(p & 0x0077), 0);   // nothing for group and others
        }
        // The chooser closes itself once the compare window is open, and QTRY_VERIFY polls until
        // it is gone.
        QTRY_VERIFY(!fx.window<TFormSideBySide>());
        delete w;
    }

    // With a single tab both lists pick it; the lists follow a renamed tab.
    void chooserWithOneTab()
    {
        Fixture fx;
        fx.trigger("SidebySide1");
        auto *chooser = fx.window<TFormSideBySide>();
        // With one tab, both lists hold it and both select index 0.
        QCOMPARE(chooser->ComboBox1->count(), 1);
        QCOMPARE(chooser->ComboBox1->currentIndex(), 0);
        QCOMPARE(chooser->ComboBox2->currentIndex(), 0);
        fx.f().YeniSekmeOlustur();
        // Calls the chooser's refresh slot directly, so the new tab is picked up without waiting
        // for the timer.
        chooser->TimerRefreshTimer();
        QCOMPARE(chooser->ComboBox2->count(), 2);
        QCOMPARE(chooser->ComboBox1->currentIndex(), 0);
        QCOMPARE(chooser->ComboBox2->currentIndex(), 0);   // the tab chosen before
    }

    void gridRowsColoursAndTotals()
    {
        Fixture fx;
        // The second text changes b to B and adds e and f after the common end.
        TFormTextCompare *w = fx.compare("a\nb\nc\nd\n", "a\nB\nc\nd\ne\nf\n");
        QVERIFY(w);
        QCOMPARE(rows(w), (QStringList{"match|1|a|1|a", "modify|2|b|2|B", "match|3|c|3|c", "match|4|d|4|d",
                                       "add|||5|e", "add|||6|f"}));
        // 3 matches (a, c, d), 1 modify and 2 adds.
        QCOMPARE(w->statusPanels(), totals(3, 1, 2, 0));
        const QAbstractItemModel *m = w->grid()->model();
        QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0xAA, 0xFF, 0xAA));
        QCOMPARE(m->index(4, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xAA, 0xAA, 0xFF));
        QVERIFY(!m->index(4, 0).data(Qt::BackgroundRole).isValid());   // number columns keep theirs

        TFormTextCompare *d = fx.compare("x\ny\nz\n", "x\n");
        // y and z in the first text have no partner, so they become deletes with empty cells on
        // side 2.
        QCOMPARE(rows(d), (QStringList{"match|1|x|1|x", "delete|2|y||", "delete|3|z||"}));
        QCOMPARE(d->grid()->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xAA, 0xAA));
        QCOMPARE(d->statusPanels(), totals(1, 0, 0, 2));
    }

    // Either option and the algorithm list run the comparison again.
    void optionsAndAlgorithmRecompute()
    {
        Fixture fx;
        // "Alpha"/"ALPHA" differ only in case and "b  c"/"bc" only in blanks, so each option alone
        // turns one modify into a match.
        TFormTextCompare *w = fx.compare("Alpha\nb  c\n", "ALPHA\nbc\n");
        QVERIFY(w);
        QCOMPARE(w->statusPanels(), totals(0, 2, 0, 0));
        // Each click starts a new comparison by itself, so the wait is needed before the totals
        // are read.
        w->ignoreCaseBox()->click();
        QVERIFY(QTest::qWaitFor([w] { return !w->comparing(); }, 20000));
        QCOMPARE(w->statusPanels(), totals(1, 1, 0, 0));
        w->ignoreWhiteSpaceBox()->click();
        QVERIFY(QTest::qWaitFor([w] { return !w->comparing(); }, 20000));
        // With both options on, both lines match.
        QCOMPARE(w->statusPanels(), totals(2, 0, 0, 0));
        // Turning case off again leaves only blanks ignored, so Alpha against ALPHA is back to a
        // modify.
        w->ignoreCaseBox()->click();
        QVERIFY(QTest::qWaitFor([w] { return !w->comparing(); }, 20000));
        QCOMPARE(w->statusPanels(), totals(1, 1, 0, 0));

        TFormTextCompare *a = fx.compare("a\nb\na\n", "b\na\nb\n");
        QCOMPARE(a->diffAlgorithm(), algNP);
        QCOMPARE(rows(a), (QStringList{"add|||1|b", "match|1|a|2|a", "match|2|b|3|b", "delete|3|a||"}));
        // After the index is set, the change handler is called directly; it records the algorithm
        // and recomputes.
        a->algorithmList()->setCurrentIndex(1);
        a->ComboBox1Change();
        QVERIFY(QTest::qWaitFor([a] { return !a->comparing(); }, 20000));
        QCOMPARE(a->diffAlgorithm(), algND);
        // algND pairs "b a" instead, deleting the first a and adding the last b. There are still 2
        // matches.
        QCOMPARE(rows(a), (QStringList{"delete|1|a||", "match|2|b|1|b", "match|3|a|2|a", "add|||3|b"}));
    }

    // An empty side: no comparison, the other text listed unaligned.
    void oneSidedEmptyText()
    {
        Fixture fx;
        // Built by hand rather than with fx.compare, since compare() would wait for a comparison
        // that never starts here.
        auto *w = new TFormTextCompare(fx.form.get());
        w->OpenFile1(fx.write("empty.txt", ""));
        w->OpenFile2(fx.write("b.txt", "one\ntwo\n"));
        w->OpenFile1(fx.path("missing.txt"));   // leaves the side as it was
        // With the first text empty, CompareNow starts nothing, so comparing() is already false on
        // return.
        w->CompareNow();
        QVERIFY(!w->comparing());
        // The second text's lines are listed with kind -1 and no cells on side 1, and all four
        // status panels stay empty.
        QCOMPARE(rows(w), (QStringList{"-|||1|one", "-|||2|two"}));
        QCOMPARE(w->statusPanels(), (QStringList{"", "", "", ""}));
    }

    // "Next" skips the rest of a block and the matches after it; "Previous"
    // lands on the last row of the block before; "Copy" takes one row.
    void nextPreviousAndCopy()
    {
        Fixture fx;
        TFormTextCompare *w = fx.compare("a\nb\nc\nd\n", "a\nx\ny\nz\nb\nc\nq\n");
        QVERIFY(w);
        // match, add, add, add, match, match, modify
        w->grid()->selectRow(2);
        w->grid()->setCurrentIndex(w->grid()->model()->index(2, 0));
        w->Button2Click();
        // From row 2, Next passes row 3 in the same block and the matches at rows 4 and 5, then
        // lands on the modify at row 6.
        QCOMPARE(w->grid()->currentIndex().row(), 6);
        w->Button2Click();
        // No block follows row 6, so Next leaves the row where it is.
        QCOMPARE(w->grid()->currentIndex().row(), 6);
        w->Button1Click();
        // From row 6, Previous skips the matches and stops on row 3, the last added row.
        QCOMPARE(w->grid()->currentIndex().row(), 3);
        w->Button1Click();
        // From row 3, inside the first difference block, Previous reaches row 0.
        QCOMPARE(w->grid()->currentIndex().row(), 0);
        w->Copy1Click();
        // Copy joins the selected row's four cells with single blanks. The fixture's platform
        // records the clipboard text.
        QCOMPARE(fx.platform->clipboard, QString("1 a 1 a"));
        w->grid()->selectRow(1);
        w->Copy1Click();
        QCOMPARE(fx.platform->clipboard, QString("  2 x"));   // the empty cells of text 1 lead
    }

    // Two texts of a million lines: rows come from the model on demand (no
    // item per cell), and the last row reads right.
    void millionLinesListedWithoutItems()
    {
        Fixture fx;
        QByteArray a, b;
        a.reserve(12'000'000);
        b.reserve(12'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            const QByteArray line = "line " + QByteArray::number(i) + '\n';
            a += line;
            // Lines with i % 100 == 7 differ, which gives 10,000 modifies and 990,000 matches.
            // Both texts have the same line count, so there are no adds or deletes.
            b += (i % 100 == 7) ? "changed\n" : line;
        }
        TFormTextCompare *w = fx.compare(a, b);
        QVERIFY(w);
        w->resize(800, 600);
        w->show();
        QCOMPARE(w->grid()->model()->rowCount(), 1'000'000);
        // The grid's model is CompareGridModel, not a QStandardItemModel, so no item object exists
        // per cell.
        QVERIFY(qobject_cast<CompareGridModel *>(w->grid()->model()));
        QVERIFY(!qobject_cast<QStandardItemModel *>(w->grid()->model()));
        QCOMPARE(w->statusPanels(), totals(990'000, 10'000, 0, 0));
        w->grid()->scrollToBottom();
        // Row 999,999 is the last line, numbered 1,000,000. Row 999,907 has i % 100 == 7, so it is
        // a modify numbered 999908 on both sides.
        QCOMPARE(row(w, 999'999), QString("match|1000000|line 999999|1000000|line 999999"));
        QCOMPARE(row(w, 999'907), QString("modify|999908|line 999907|999908|changed"));
        // The number columns widen for seven digits.
        QVERIFY(w->grid()->columnWidth(0) >= w->grid()->fontMetrics().horizontalAdvance("1000000"));
        // A million listed rows still leave fewer than 20 child widgets, because rows are painted
        // rather than built as widgets.
        QVERIFY(w->grid()->findChildren<QWidget *>().size() < 20);
    }

    // Not a check: pictures for the documentation, taken when
    // SCRIVORA_SCREENSHOT_DIR names a folder (run under a real display).
    void screenshots()
    {
        // An unset or empty variable skips the slot, so normal runs never open windows for
        // pictures.
        const QString dir = QString::fromLocal8Bit(qgetenv("SCRIVORA_SCREENSHOT_DIR"));
        if (dir.isEmpty())
            QSKIP("SCRIVORA_SCREENSHOT_DIR not set");
        // Shows and raises the window and gives it half a second to paint. It then saves a grab
        // into dir and returns whether the save succeeded.
        const auto shoot = [&dir](QWidget *w, const char *name) {
            w->show();
            w->raise();
            QTest::qWait(500);
            return w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
        };
        Fixture fx;
        // The second C source adds an include, changes two lines and drops "static int a", so the
        // picture shows every row kind.
        TFormTextCompare *w = fx.compare(
                "#include <stdio.h>\n\nint main(void)\n{\n    printf(\"hello\\n\");\n    return 0;\n}\n"
                "/* unchanged tail */\nstatic int a;\nstatic int b;\n",
                "#include <stdio.h>\n#include <stdlib.h>\n\nint main(void)\n{\n    puts(\"hello\");\n"
                "    return EXIT_SUCCESS;\n}\n/* unchanged tail */\nstatic int b;\n");
        QVERIFY(w);
        w->resize(900, 330);
        w->grid()->selectRow(5);
        QVERIFY(shoot(w, "compare-text-compare.png"));
        // A second tab gives the side-by-side chooser two entries.
        fx.f().YeniSekmeOlustur();
        fx.trigger("SidebySide1");
        QVERIFY(shoot(fx.window<TFormSideBySide>(), "compare-side-by-side.png"));
        fx.trigger("Statistics1");
        auto *st = fx.window<TCompareTwoTexts>();
        st->Memo1->setPlainText("The quick brown fox jumps over the lazy dog.");
        st->Memo2->setPlainText("A lazy dog sleeps; the quick fox runs.");
        // Starts the statistics run; running() turns false once the tables are filled.
        st->Button4Click();
        QVERIFY(QTest::qWaitFor([st] { return !st->running(); }, 20000));
        // Index 5 is the "Word Frequency1" tab in the window's tab order.
        st->pageControl()->setCurrentIndex(5);
        st->resize(640, 400);
        QVERIFY(shoot(st, "compare-statistics.png"));
        fx.trigger("ASCIIArt1");
        QVERIFY(shoot(fx.window<TFormAscii>(), "compare-ascii-art.png"));
    }
};

QTEST_MAIN(CompareWindowTest)
#include "qtest_compare.moc"
