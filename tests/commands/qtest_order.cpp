// The Order commands driven through the main window's menu actions,
// answering dialogs through the scripted seam.
#include "commands/CommandFixture.h"
#include "core/RandomSource.h"

#include <QtTest>

namespace {
using Fixture = CommandFixture;
}

// Each slot builds its own fixture, sets the editor text, fires a menu action by its object name
// and checks the text. Most expected texts end every line with CRLF, so these commands add a break
// after the last line even when the input had none.
class OrderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void sortsSwitchWordWrapOff_data() { addEngineRows(); }
    void sortsSwitchWordWrapOff()
    {
        QFETCH(QString, engine);
        // The settings text turns word wrap on, so the test can see the sort switch it off and
        // store WordWrap=False.
        Fixture fx(engine, "WordWrap=True\r\n");
        QVERIFY(fx.form->wordWrapOn());
        fx.form->MemoLinesTextSet("b\r\na10\r\na2");
        // A plain sort compares characters, so a10 comes before a2 because '1' is below '2'.
        fx.trigger("SortLines1");
        QCOMPARE(fx.text(), QString("a10\r\na2\r\nb\r\n"));
        QVERIFY(!fx.form->wordWrapOn());
        QVERIFY(fx.settings().contains("WordWrap=False"));
        // Natural sort compares digit runs as numbers; 2 is below 10, so a2 moves ahead of a10.
        fx.trigger("NaturalSort1");
        QCOMPARE(fx.text(), QString("a2\r\na10\r\nb\r\n"));
        // Sorting by length puts b (1 character) before a2 (2) and a10 (3).
        fx.trigger("LineLength1");
        QCOMPARE(fx.text(), QString("b\r\na2\r\na10\r\n"));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    void reverseLines()
    {
        Fixture fx;
        fx.trigger("ReverseLines1");
        QCOMPARE(fx.lastMessage(), QString("The text contains no lines!"));
        QCOMPARE(fx.lastTitle(), QString("Warning"));
        QVERIFY(fx.text().isEmpty());

        fx.form->MemoLinesTextSet("abc\r\n\r\nx\r\n \t");
        // Characters are reversed within each line while the lines keep their order. The empty
        // line stays empty and the space-tab line becomes tab-space.
        fx.trigger("ReverseLineContents1");
        QCOMPARE(fx.text(), QString("cba\r\n\r\nx\r\n\t \r\n"));
    }

    void moveUpAndDown_data() { addEngineRows(); }
    void moveUpAndDown()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("a\r\nb\r\nc");
        // Caret rows count from 1, so row 2 is b. After the move the caret follows b to row 1.
        f.MemoCaretYSet(2);
        fx.trigger("MoveUp1");
        QCOMPARE(fx.text(), QString("b\r\na\r\nc\r\n"));
        QCOMPARE(f.MemoCaretY(), 1);
        fx.trigger("MoveUp1");   // first line: unchanged, caret stays
        QCOMPARE(fx.text(), QString("b\r\na\r\nc\r\n"));
        QCOMPARE(f.MemoCaretY(), 1);
        fx.trigger("MoveDown1");
        QCOMPARE(fx.text(), QString("a\r\nb\r\nc\r\n"));
        QCOMPARE(f.MemoCaretY(), 2);
        f.MemoCaretYSet(3);
        fx.trigger("MoveDown1");   // last line: nothing
        QCOMPARE(fx.text(), QString("a\r\nb\r\nc\r\n"));
    }

    void randomizeKeepsLines()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
        fx.trigger("RandomizeLines1");
        // The shuffle is unpredictable, so sorting the result only proves that no line was lost or
        // doubled. SkipEmptyParts drops the empty piece after the final CRLF.
        QStringList lines = fx.text().split("\r\n", Qt::SkipEmptyParts);
        lines.sort();
        QCOMPARE(lines, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        fx.form->MemoLinesTextSet("only");
        fx.trigger("RandomizeLines1");
        QCOMPARE(fx.text(), QString("only\r\n"));
    }

    void lineContentsDrawFromTheProgramsGenerator()
    {
        Fixture fx;
        const QString text = "abcdefghijklmnopqrstuvwxyz\r\n0123456789\r\n";
        fx.form->MemoLinesTextSet(text);
        // Reseeding with the same value before each run must repeat the result, which ties the
        // command's output to seedRandomSource.
        seedRandomSource(11);
        fx.trigger("RandomizeLineContents1");
        const QString first = fx.text();
        QVERIFY(first != text);
        fx.form->MemoLinesTextSet(text);
        seedRandomSource(11);
        fx.trigger("RandomizeLineContents1");
        QCOMPARE(fx.text(), first);
    }
};

QTEST_MAIN(OrderTest)
#include "qtest_order.moc"
