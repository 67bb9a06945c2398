// Printing: from the command line, through the print dialog into a PDF file,
// Page Setup and Print Setup.
#include "PdfTools.h"
#include "core/gui/ProgrammersEngine.h"
#include "support/AppFixture.h"

#include <QPrinterInfo>
#include <QtTest>

namespace {
// CRLF breaks and no break after the last line; the test reads the text back after printing and
// requires it unchanged. The comment, include, string and number give the C++ highlighter several
// colours to print.
const QString kCpp = QStringLiteral("// a comment in green\r\n"
                                    "#include <vector>\r\n"
                                    "int main() {\r\n"
                                    "    const char *s = \"a string\";\r\n"
                                    "    return 42;\r\n"
                                    "}");

QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("printed line %1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// Print... answered with "print into this PDF file" (and a page range).
void printIntoPdf(AppFixture &fx, const QString &file, int from = 0, int to = 0)
{
    // The queued answer for the next dialog: "pdf" names the output file, and "from"/"to" are
    // added only when a range is asked for.
    QVariantMap answer{{QStringLiteral("pdf"), file}};
    if (from > 0)
        answer.insert({{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    fx.dialogs->answer(answer);
    // The answer has to be queued before the action fires, because the print dialog takes it when
    // it opens.
    fx.trigger("Print1");
}

// The printed text, each line's runs of spaces made one as text extraction sees them.
QStringList printedText(const QString &file, int page = 0) { return pdf::lines(file, page); }
// QString::simplified trims both ends and collapses inner whitespace. For example, "    return
// 42;" becomes "return 42;", which matches what the PDF text extraction returns.
QStringList simplified(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.simplified();
    return out;
}
}

class PrintingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test function, so every fixture below is built with this variable set
    // empty.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void printWithoutPrinter()
    {
        // The test depends on printing failing, so a machine with a default printer cannot run it.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed");
        AppFixture fx(AppFixture::WindowLater{});
        const QString a = fx.write("a.txt", "alpha");
        TAppForm &f = fx.create({"/p", "/c", a});
        f.show();
        f.TimerFormShowTimer();
        QCOMPARE(fx.dialogs->messages(), QStringList({"Printer not found!"}));
        // The error is the first dialog recorded, so no print dialog came before it.
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // The close request is dropped when printing failed.
        QVERIFY(f.isVisible());
        f.hide();
    }

    void printIntoPdfFile_data()
    {
        // Each row names the editor engine and says whether coloured output is expected.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("classic, plain") << "memo" << false;
        QTest::newRow("programmers, C++ colours") << "syn" << true;
    }
    void printIntoPdfFile()
    {
        QFETCH(QString, engine);
        QFETCH(bool, coloured);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(kCpp);
        f.currentEditor()->view()->setHighlighter(QStringLiteral("cpp"));
        const QString out = fx.path("printed.pdf");
        printIntoPdf(fx, out);

        // On failure, the unexpected messages are shown joined by '|'.
        QVERIFY2(fx.dialogs->messages().isEmpty(), qPrintable(fx.dialogs->messages().join('|')));
        QCOMPARE(fx.dialogs->asked.last().what, QString("print"));
        // The programmer's engine offers the pages its print engine lays out; the classic engine no range.
        QCOMPARE(fx.dialogs->asked.last().maxPage, coloured ? 1 : 0);
        QCOMPARE(pdf::pages(out), 1);
        // The printed text has to match the editor's lines once their whitespace is simplified.
        QCOMPARE(printedText(out), simplified(f.MemoLines()));
        // The plain row must render with no hue at all; the coloured row needs at least two.
        const int hues = pdf::hueCount(pdf::render(out, 1, 100));
        if (coloured)
            QVERIFY2(hues >= 2, qPrintable(QString::number(hues)));
        else
            QCOMPARE(hues, 0);
        // Printing must leave the text as it was, CRLF breaks included.
        QCOMPARE(f.MemoLinesTextGet(), kCpp);
    }

    void pageRangeOfTheProgrammersEngine()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // 300 lines are enough for at least three printed pages.
        const QStringList lines = numberedLines(300);
        f.MemoLinesTextSet(lines.join(QStringLiteral("\r\n")));
        auto *engine = static_cast<ProgrammersEngine *>(f.currentEditor());
        engine->view()->setTabOptions(4, false, false);
        // The gutter width and the tab width of 4 are captured before printing, to check that
        // printing restores them afterwards.
        const int gutter = engine->gutterWidth();
        QVERIFY(gutter > 0);
        const QString all = fx.path("all.pdf");
        printIntoPdf(fx, all);
        // Printing's own look (no line numbers, tabs 8 wide) leaves the view as it was.
        QCOMPARE(engine->gutterWidth(), gutter);
        QCOMPARE(engine->view()->tabWidth(), 4);
        const int pages = pdf::pages(all);
        QVERIFY(pages >= 3);
        // The dialog's highest page equals the number of pages actually written.
        QCOMPARE(fx.dialogs->asked.last().maxPage, pages);
        QCOMPARE(printedText(all), lines);
        // The range chosen in the dialog limits what is printed.
        const QString second = fx.path("second.pdf");
        // A range of 2 to 2 gives a one-page file whose text matches page 2 of the full print.
        printIntoPdf(fx, second, 2, 2);
        QCOMPARE(pdf::pages(second), 1);
        QCOMPARE(printedText(second), printedText(all, 2));
    }

    void whiteTextPrintsBlack()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QStringLiteral("white on black on the screen"));
        f.currentEditor()->view()->setColors(Qt::black, Qt::white);
        const QString out = fx.path("white.pdf");
        printIntoPdf(fx, out);
        const QImage page = pdf::render(out, 1);
        // More than 50 dark pixels means the white screen text was printed dark.
        QVERIFY(pdf::darkPixels(page) > 50);
        // The single line sits near the top, so the centre pixel shows the paper, and it must stay
        // near white.
        QVERIFY(qGray(page.pixel(page.width() / 2, page.height() / 2)) > 250);   // white paper
    }

    void marginsFromTheSettings()
    {
        // The left edge of the text moves with PrintMarginLeft (hundredths of a millimetre).
        auto leftEdge = [](const QByteArray &settings) {
            // Each call builds its own fixture from the given settings text and prints the word
            // "margin". It returns the word's x position, or -1 when the word is not found.
            AppFixture fx(QStringLiteral("syn"), settings);
            fx.f().MemoLinesTextSet(QStringLiteral("margin"));
            const QString out = fx.path("m.pdf");
            printIntoPdf(fx, out);
            for (const pdf::Word &w : pdf::words(out))
                if (w.text == "margin")
                    return w.x;
            return -1.0;
        };
        const double standard = leftEdge({});
        // 4000 hundredths of a millimetre is 40 mm, against the 10 mm default. The 30 mm
        // difference is 30 / 25.4 * 72 ≈ 85.04 points, and it must hold within one point.
        const double wide = leftEdge("PrintMarginLeft=4000\r\n");
        QVERIFY(standard > 0);
        QVERIFY2(qAbs(wide - standard - 30 / 25.4 * 72) < 1.0, qPrintable(QString("%1 %2").arg(standard).arg(wide)));
    }

    void printWithoutPrinterThroughTheMenu()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed");
        AppFixture fx;
        fx.f().MemoLinesTextSet(QStringLiteral("alpha"));
        // No answer is queued, so the dialog is cancelled.
        fx.trigger("Print1");   // Cancel: nothing happens
        QVERIFY(fx.dialogs->messages().isEmpty());
        fx.dialogs->answer(QVariantMap());   // OK on the default printer, which is none
        fx.trigger("Print1");
        QCOMPARE(fx.dialogs->messages(), QStringList({"Printer not found!"}));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        // Only the settings file is in the directory, so the failed print wrote no file.
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));
        QCOMPARE(fx.text(), QString("alpha"));
    }

    void printSetupChoosesThePrinterOfPrint()
    {
        AppFixture fx;
        fx.f().MemoLinesTextSet(QStringLiteral("chosen before"));
        const QString out = fx.path("setup.pdf");
        fx.dialogs->answer(QVariantMap{{"pdf", out}});
        fx.trigger("PrintSetup1");
        // Print Setup only records the PDF target; the later Print with an empty answer writes
        // into it.
        QVERIFY(!QFile::exists(out));   // no printing of its own
        fx.dialogs->answer(QVariantMap());
        fx.trigger("Print1");
        QCOMPARE(printedText(out), QStringList({"chosen before"}));
    }

    void pageSetupKeepsTheMargins()
    {
        AppFixture fx;
        // The margins are in hundredths of a millimetre, in the order left, top, right, bottom.
        fx.dialogs->answer(QVariant::fromValue(QMargins(1500, 2000, 2500, 3000)));
        fx.trigger("PageSetup1");
        QCOMPARE(fx.dialogs->asked.last().what, QString("pagesetup"));
        QCOMPARE(fx.dialogs->asked.last().margins, QMargins(1000, 1000, 1000, 1000));   // 10 mm on a first run
        QCOMPARE(fx.stored("PrintMarginLeft"), QString("1500"));
        QCOMPARE(fx.stored("PrintMarginTop"), QString("2000"));
        QCOMPARE(fx.stored("PrintMarginRight"), QString("2500"));
        QCOMPARE(fx.stored("PrintMarginBottom"), QString("3000"));
        // No answer is queued this time, so the dialog opens with the stored margins and keeps
        // them.
        fx.trigger("PageSetup1");   // Cancel changes nothing
        QCOMPARE(fx.dialogs->asked.last().margins, QMargins(1500, 2000, 2500, 3000));
        QCOMPARE(fx.stored("PrintMarginRight"), QString("2500"));
    }
};

QTEST_MAIN(PrintingTest)
#include "qtest_printing.moc"
