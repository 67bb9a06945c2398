// The Split commands and their windows driven through the main window's menu
// actions, answering dialogs through the scripted seam.
#include "commands/gui/SplitWindows.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {
using Fixture = AppFixture;
}

// Each slot drives a Split command through AppFixture. Answers queued with dialogs->answer are
// handed to the command's next prompt, and dialogs->asked records every prompt and message, so its
// last entry shows what the command said.
class SplitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void inputBoxCommands()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("a,b,,c");
        fx.dialogs->answer(QString(","));
        // Every comma splits the line, so the empty field between two commas becomes an empty
        // line. No CRLF is added after the last line.
        fx.trigger("SeparatebyChar1");
        QCOMPARE(fx.text(), QString("a\r\nb\r\n\r\nc"));
        QCOMPARE(fx.dialogs->asked.last().title, QString("Separate by Char"));

        // A two-character answer is refused with a warning.
        fx.dialogs->answer(QString(",,"));
        fx.trigger("SeparatebyChar1");
        QCOMPARE(fx.dialogs->asked.last().title, QString("WARNING"));
        QCOMPARE(fx.dialogs->asked.last().text, QString("Too long. Char NOT accepted!"));

        fx.form->MemoLinesTextSet("one two three");
        fx.dialogs->answer(QString("5"));
        // Words stay whole within width 5. Since "one two" would be 7 characters, each word takes
        // its own line and keeps its trailing space.
        fx.trigger("SeparateLongLinesKeepWords1");
        QCOMPARE(fx.text(), QString("one \r\ntwo \r\nthree\r\n"));

        fx.dialogs->answer(QVariant());   // Cancel is an empty answer
        fx.trigger("SeparateLongLines1");
        QCOMPARE(fx.dialogs->messages().last(), QString("Empty input NOT accepted!"));
        fx.dialogs->answer(QString("0"));
        fx.trigger("SeparateLongLines1");
        // A width of zero is also refused, and the text from the previous step stays unchanged.
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Warning);
        QCOMPARE(fx.text(), QString("one \r\ntwo \r\nthree\r\n"));
    }

    void combineAndClipWindows()
    {
        Fixture fx;
        fx.trigger("SeparateLines1");
        QCOMPARE(fx.dialogs->messages().last(), QString("The text contains no lines!"));
        // With no lines, only the message appears and no TSeparate window is opened.
        QVERIFY(!fx.window<TSeparate>());

        fx.form->MemoLinesTextSet("a\r\n\r\n b ");
        fx.trigger("SeparateLines1");
        TSeparate *sep = fx.window<TSeparate>();
        QVERIFY(sep);
        QCOMPARE(sep->between()->text(), QString(", "));
        // Tab in the separator field inserts a tab character instead of moving the focus.
        QTest::keyClick(sep->between(), Qt::Key_Tab);
        QCOMPARE(sep->between()->text(), QString(", \t"));
        sep->between()->setText(";");
        sep->ok();
        // The empty line stays as an empty field and the spaces around b are trimmed, which gives
        // a;;b.
        QCOMPARE(fx.text(), QString("a;;b"));

        fx.form->MemoLinesTextSet("ab\r\nabcdef");
        fx.trigger("CropLines1");
        TCroplines *clip = fx.window<TCroplines>();
        QVERIFY(clip);
        clip->choice(3)->setChecked(true);
        clip->count()->setValue(3);
        clip->clip();
        // The result keeps at most the last three characters of each line, so abcdef becomes def
        // and ab stays whole.
        QCOMPARE(fx.text(), QString("ab\r\ndef\r\n"));
        QVERIFY(clip->isVisible());   // stays open for further clipping
    }

    // Numbers to new lines: the caret after them; the programmer's engine shows
    // the last line at the top of the view.
    void numbersToNewLinesShowsTheEnd_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }
    void numbersToNewLinesShowsTheEnd()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        // A shown, exposed window gives the view a real height, so firstVisibleLine reflects the
        // scrolling.
        f.resize(800, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.MemoLinesTextSet("head");
        fx.trigger("InsertNumbers1");
        TNumberform *w = fx.window<TNumberform>();
        QVERIFY(w);
        w->start()->setValue(1);
        w->stop()->setValue(300);
        w->ok();
        QVERIFY(f.MemoLinesTextGet().endsWith("299\r\n300\r\n"));
        if (engine == "syn")
            QCOMPARE(f.currentEditor()->view()->firstVisibleLine(), f.MemoLinesCount());
        else
            QVERIFY(f.currentEditor()->view()->firstVisibleLine() > 250);
        f.hide();
    }

    void insertTextWindowKeepsSettings()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("x\r\ny");
        fx.trigger("BeginningOfLines1");
        TFormInsertText *w = fx.window<TFormInsertText>();
        QVERIFY(w);
        w->beginning()->setText("<");
        w->end()->setText(">");
        // Typing into the fields stores both values in the settings before ok is pressed.
        QVERIFY(fx.settings().contains("InsertTextBeginning=<"));
        QVERIFY(fx.settings().contains("InsertTextEnd=>"));
        w->ok();
        // Every line is wrapped in the two strings and gets a trailing CRLF.
        QCOMPARE(fx.text(), QString("<x>\r\n<y>\r\n"));
    }

    // Word wrap goes off first; the block lands at the caret, the window stays open.
    void sameTextMultipleTimesAtTheCaret()
    {
        Fixture fx("syn", "WordWrap=True\r\n");
        fx.form->show();
        fx.form->MemoLinesTextSet("ab\r\ncd");
        // Selection start 1 puts the caret between a and b.
        fx.form->MemoSelStartSet(1);
        fx.trigger("Insertsametextmultipletimes1");
        TFormSameTextMultiple *w = fx.window<TFormSameTextMultiple>();
        QVERIFY(w);
        w->text()->setPlainText("x\ny");
        w->times()->setValue(2);
        w->insert();
        // The copies of the block are joined with no break between them, the block's LF becomes
        // CRLF, and a break separates the block from the rest of the line.
        QCOMPARE(fx.text(), QString("ax\r\nyx\r\ny\r\nb\r\ncd"));
        QVERIFY(!fx.form->wordWrapOn());
        QVERIFY(w->isVisible());
        fx.form->hide();
    }
};

QTEST_MAIN(SplitTest)
#include "qtest_split.moc"
