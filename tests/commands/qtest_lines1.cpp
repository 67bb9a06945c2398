// The ordering, deleting and filtering commands driven through the main
// window's menu actions, answering dialogs through the scripted seam.
#include "commands/gui/Lines1Windows.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Adds shortcuts to the last asked dialog's text and title; both give an empty string when nothing
// has been asked yet.
struct Fixture : AppFixture {
    using AppFixture::AppFixture;
    QString lastMessage() { return dialogs->asked.isEmpty() ? QString() : dialogs->asked.last().text; }
    QString lastTitle() { return dialogs->asked.isEmpty() ? QString() : dialogs->asked.last().title; }
};
}

class Lines1Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Two rows: "memo" for the classic engine and "syn" for the programmers' engine, fetched as
    // engine.
    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    void sortsSwitchWordWrapOff_data() { engines_data(); }
    void sortsSwitchWordWrapOff()
    {
        QFETCH(QString, engine);
        // The second argument starts the settings with word wrap on, as the QVERIFY confirms.
        Fixture fx(engine, "WordWrap=True\r\n");
        QVERIFY(fx.form->wordWrapOn());
        fx.form->MemoLinesTextSet("b\r\na10\r\na2");
        // The plain sort compares character by character, so "a10" comes before "a2"; it also
        // turns word wrap off and stores WordWrap=False.
        fx.trigger("SortLines1");
        QCOMPARE(fx.text(), QString("a10\r\na2\r\nb\r\n"));
        QVERIFY(!fx.form->wordWrapOn());
        QVERIFY(fx.settings().contains("WordWrap=False"));
        // The natural sort compares digit runs as numbers, so 2 comes before 10.
        fx.trigger("NaturalSort1");
        QCOMPARE(fx.text(), QString("a2\r\na10\r\nb\r\n"));
        // Sorting by length orders 1, 2 and 3 characters; none of the three sorts asks any dialog.
        fx.trigger("LineLength1");
        QCOMPARE(fx.text(), QString("b\r\na2\r\na10\r\n"));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    void reverseAndCounts()
    {
        Fixture fx;
        // On empty text the warning's title is "Warning", while the window commands below use
        // "WARNING".
        fx.trigger("ReverseLines1");
        QCOMPARE(fx.lastMessage(), QString("The text contains no lines!"));
        QCOMPARE(fx.lastTitle(), QString("Warning"));
        QVERIFY(fx.text().isEmpty());

        fx.form->MemoLinesTextSet("abc\r\n\r\nx\r\n \t");
        // Each line is reversed in place, " \t" becoming "\t ", and a final CR LF is added.
        fx.trigger("ReverseLineContents1");
        QCOMPARE(fx.text(), QString("cba\r\n\r\nx\r\n\t \r\n"));
        // The empty line and "\t " are deleted, giving a count of 2.
        fx.trigger("DeleteEmptyLines1");
        QCOMPARE(fx.text(), QString("cba\r\nx\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 2"));
        QCOMPARE(fx.lastTitle(), QString("Information"));

        fx.form->MemoLinesTextSet("Apple\r\napple\r\nApple");
        // This command compares case, so only the third "Apple" repeats and one line goes.
        fx.trigger("DeleteSameLines1");
        QCOMPARE(fx.text(), QString("Apple\r\napple\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 1"));
        fx.form->MemoLinesTextSet("Apple\r\napple\r\nApple");
        // This one ignores case, so both later lines are duplicates of "Apple" and two go.
        fx.trigger("DuplicateLinesQuickSort1");
        QCOMPARE(fx.text(), QString("Apple\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 2"));

        fx.form->MemoLinesTextSet("a1\tb2");
        // The digits and the tab are removed.
        fx.trigger("DeleteNonAlphabetic1");
        QCOMPARE(fx.text(), QString("ab"));   // whole text: no line break added
    }

    void moveUpAndDown_data() { engines_data(); }
    void moveUpAndDown()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("a\r\nb\r\nc");
        // Caret lines count from 1, so 2 is "b".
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
        // Empty parts are skipped because of the final CR LF; sorting the lines checks only that
        // the shuffle kept every line exactly once.
        QStringList lines = fx.text().split("\r\n", Qt::SkipEmptyParts);
        lines.sort();
        QCOMPARE(lines, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        fx.form->MemoLinesTextSet("only");
        // A single line comes back unchanged but with a CR LF added.
        fx.trigger("RandomizeLines1");
        QCOMPARE(fx.text(), QString("only\r\n"));
    }

    void deleteStringWindowStaysOpen()
    {
        Fixture fx;
        fx.trigger("DeleteFirstChar1");
        // The window opens even on empty text, set to delete a leading "-".
        auto *w = fx.window<TDeleteCharForm>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Delete String"));
        QCOMPARE(w->explanation()->text(), QString("\"-\" will be deleted if line is starting with \"-\""));
        // OK on empty text warns and keeps the window.
        w->ok();
        QCOMPARE(fx.lastTitle(), QString("WARNING"));
        QCOMPARE(fx.lastMessage(), QString("The text contains no lines!"));

        fx.form->MemoLinesTextSet("a;\r\n;b;\r\nc");
        w->string()->setText(";");
        // Switching to the ending option rewrites the explanation with the current string.
        w->ending()->click();
        QCOMPARE(w->explanation()->text(), QString("\";\" will be deleted if line is ending with \";\""));
        // "a;" and ";b;" each lose their final ";" while "c" is untouched: 2 affected lines, and
        // the text ends in CR LF.
        w->ok();
        QCOMPARE(fx.text(), QString("a\r\n;b\r\nc\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of affected lines: 2"));
        // Nothing ends in ";" any more, so the second OK warns; the window is still visible.
        w->ok();
        QCOMPARE(fx.lastMessage(), QString("No lines were affected!"));
        QCOMPARE(fx.lastTitle(), QString("WARNING"));
        QVERIFY(w->isVisible());
    }

    void deleteAfterAndBefore()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("key=value");
        fx.trigger("DeleteBefore1");
        // QPointer turns null if the window is deleted, so the check after OK passes whether it
        // was hidden or destroyed.
        QPointer<TFormDeleteAfterBefore> w = fx.window<TFormDeleteAfterBefore>();
        QVERIFY(w);
        QCOMPARE(w->label()->text(), QString("Delete all characters before:"));
        w->ok();   // empty input: a beep, the window stays
        // The beep for the empty input is counted on fx.platform.
        QCOMPARE(fx.platform->beeps, 1);
        QVERIFY(w->isVisible());
        w->text()->setText("=");
        // With alsoDelete checked the "=" is removed as well, leaving "value".
        w->alsoDelete()->setChecked(true);
        w->ok();
        QCOMPARE(fx.text(), QString("value\r\n"));
        QVERIFY(!w || !w->isVisible());

        fx.form->MemoLinesTextSet("key=value");
        fx.trigger("DeleteAfter1");
        auto *a = fx.window<TFormDeleteAfterBefore>();
        QCOMPARE(a->label()->text(), QString("Delete all characters after:"));
        a->text()->setText("=");
        // Without alsoDelete the "=" is kept, leaving "key=".
        a->ok();
        QCOMPARE(fx.text(), QString("key=\r\n"));
    }

    void evenAndOddLines()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("a\r\nb\r\nc\r\nd");
        fx.trigger("CopyEvenLines1");
        QCOMPARE(fx.platform->clipboard, QString("b\r\nd\r\n"));
        QCOMPARE(fx.text(), QString("a\r\nb\r\nc\r\nd"));
        fx.trigger("DeleteOddLines1");
        QCOMPARE(fx.text(), QString("b\r\nd"));
        // The classic engine hides the four commands.
        Fixture classic(QStringLiteral("memo"));
        QVERIFY(!classic.form->action("CopyEvenLines1")->isVisible());
    }

    void filterWindows()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("Error 1\r\nfine\r\nerr 2\r\n#x");
        fx.trigger("FilterLines1");
        QPointer<TFilter> t = fx.window<TFilter>();
        QVERIFY(t);
        // Defaults: the unwanted option, the first test, and only the unwanted field enabled.
        QVERIFY(t->unwanted()->isChecked());
        QVERIFY(t->test(0)->isChecked());
        QVERIFY(t->unwantedText()->isEnabled());
        QVERIFY(!t->wantedText()->isEnabled());
        // Choosing wanted enables its field and disables the other.
        t->wanted()->click();
        QVERIFY(t->wantedText()->isEnabled());
        QVERIFY(!t->unwantedText()->isEnabled());
        t->wantedText()->setText("ERR");
        t->test(1)->click();   // Starts With
        // "ERR" matches the start of "Error 1" and "err 2" ignoring case; the other lines are
        // emptied, not removed, and the window closes.
        t->filter();
        QCOMPARE(fx.text(), QString("Error 1\r\n\r\nerr 2\r\n\r\n"));
        QVERIFY(!t || !t->isVisible());

        fx.form->MemoLinesTextSet("a#\r\nb\r\nc;");
        fx.trigger("FilterLinesbyCharacters1");
        auto *c = fx.window<TFilterCharacter>();
        c->unwantedChars()->setText("#;");
        // Lines containing # or ; become empty.
        c->filter();
        QCOMPARE(fx.text(), QString("\r\nb\r\n\r\n"));

        fx.form->MemoLinesTextSet("a\r\nab\r\nabc");
        fx.trigger("FilterLinesbyLength1");
        auto *l = fx.window<TFilterUsingLength>();
        QCOMPARE(l->windowTitle(), QString("using Text Length"));
        QCOMPARE(l->lessValue()->value(), 10);
        // The limit starts at 10; lowered to 3 it empties "a" and "ab" and keeps "abc", and the
        // window stays open.
        l->lessValue()->setValue(3);
        l->filter();
        QCOMPARE(fx.text(), QString("\r\n\r\nabc\r\n"));
        QVERIFY(l->isVisible());   // stays open
    }

    void filterUsingFile()
    {
        Fixture fx;
        const QString path = fx.dir.filePath("unwanted.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file's lines end in LF, unlike the document's CR LF.
        f.write("pear\nplum\n");
        f.close();
        fx.form->MemoLinesTextSet("apple\r\npear\r\nplum\r\nfig");
        // The scripted open dialog hands back this file, so its pear and plum lines are emptied.
        fx.dialogs->answer(QStringList{path});
        fx.trigger("usingFile1");
        QCOMPARE(fx.text(), QString("apple\r\n\r\n\r\nfig\r\n"));
        fx.dialogs->answer(QStringList{});   // cancelled: nothing changes
        fx.trigger("usingFile1");
        QCOMPARE(fx.text(), QString("apple\r\n\r\n\r\nfig\r\n"));
    }

    void findLinesIsLive()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("error 1\r\nfine\r\nErr\r\n");
        fx.trigger("FindLines1");
        auto *w = fx.window<TFormFindLines>();
        QVERIFY(w);
        // Results follow each keystroke, matching case-insensitively and joined with LF.
        w->search()->setText("ERR");
        QCOMPARE(w->results()->toPlainText(), QString("error 1\nErr"));
        // Clearing the field clears the results; the document is never changed.
        w->search()->clear();
        QCOMPARE(w->results()->toPlainText(), QString());
        QCOMPARE(fx.text(), QString("error 1\r\nfine\r\nErr\r\n"));
    }
};

QTEST_MAIN(Lines1Test)
#include "qtest_lines1.moc"
