// The Generator commands and their windows driven through the main window's
// menu actions, answering dialogs through the scripted seam.
#include "commands/gui/GeneratorCommands.h"
#include "commands/gui/GeneratorWindows.h"
#include "core/RandomSource.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Fixture = AppFixture;
}

class GeneratorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void insertAtCaretCommands()
    {
        Fixture fx;
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("abcd");
        f.MemoSelStartSet(2);
        // Numbers1 inserts at the caret: after "ab" it puts a line break, then the digits 0 to 9,
        // before "cd".
        fx.trigger("Numbers1");
        QCOMPARE(fx.text(), QString("ab\r\n0123456789cd"));

        f.MemoLinesTextSet("");
        fx.trigger("RandomNumberGenerator1");
        TFormRandomNumber *rn = fx.window<TFormRandomNumber>();
        QVERIFY(rn);
        // Minimum and maximum are both 5, so the three lines can only be "5".
        rn->minimum()->setValue(5);
        rn->maximum()->setValue(5);
        rn->numbers()->setValue(3);
        rn->generate();
        QCOMPARE(fx.text(), QString("5\r\n5\r\n5\r\n"));

        f.MemoLinesTextSet("");
        fx.trigger("RandomTextGenerator1");
        TFormRandomText *rt = fx.window<TFormRandomText>();
        QVERIFY(rt);
        // Turning all four character sets off gives a warning and no text.
        for (int i = 0; i < 4; ++i)
            rt->set(i)->setChecked(false);
        rt->generate();
        QCOMPARE(fx.dialogs->messages().last(), QString("Character set cannot be empty!"));
        QCOMPARE(fx.text(), QString());
        // With only set 0 on, all 12 generated characters are digits.
        rt->set(0)->setChecked(true);
        rt->length()->setValue(12);
        rt->generate();
        QCOMPARE(fx.text().size(), 12);
        QVERIFY(QRegularExpression("^[0-9]{12}$").match(fx.text()).hasMatch());
    }

    void windowsDrawFromTheProgramsGenerator()
    {
        Fixture fx;
        fx.trigger("RandomTextGenerator1");
        TFormRandomText *rt = fx.window<TFormRandomText>();
        QVERIFY(rt);
        rt->length()->setValue(40);
        // Seeding the shared generator with 7 before each run makes the window give the same 40
        // characters twice; the text is cleared in between so the second result is compared on its
        // own.
        seedRandomSource(7);
        rt->generate();
        const QString first = fx.text();
        QCOMPARE(first.size(), 40);
        fx.form->MemoLinesTextSet("");
        seedRandomSource(7);
        rt->generate();
        QCOMPARE(fx.text(), first);
    }

    void exportLinesToFiles()
    {
        Fixture fx;
        QTemporaryDir out;
        // A 2.txt already exists, so saving must pick another name for the second line.
        QFile existing(out.filePath("2.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();

        // With no text the command warns before any window opens.
        fx.trigger("LinestoFiles1");
        QCOMPARE(fx.dialogs->messages().last(), QString("The text contains no lines!"));

        fx.form->MemoLinesTextSet("one\r\ntwo\r\nthree");
        fx.trigger("LinestoFiles1");
        TFormLinesToFiles *w = fx.window<TFormLinesToFiles>();
        QVERIFY(w);
        // Three lines give three files.
        QCOMPARE(w->numberOfFiles()->value(), 3);
        // The scripted folder dialog returns out, and browse writes it into the folder field with
        // native separators.
        fx.dialogs->answer(out.path());
        w->browse();
        QCOMPARE(QDir::fromNativeSeparators(w->folder()->text()), out.path());

        // Answering No to the confirmation writes no file; the question ends with the file count.
        fx.dialogs->answerButton(DialogButton::No);
        w->save();
        QVERIFY(!QFile::exists(out.filePath("1.txt")));
        QVERIFY(fx.dialogs->asked.last().text.endsWith("Number of Files: 3"));

        // Answering Yes writes 1.txt and 3.txt and puts the second line in "2 (2).txt", leaving
        // the old 2.txt holding "old".
        fx.dialogs->answerButton(DialogButton::Yes);
        w->save();
        QVERIFY(QFile::exists(out.filePath("1.txt")));
        QVERIFY(QFile::exists(out.filePath("2 (2).txt")));
        QVERIFY(QFile::exists(out.filePath("3.txt")));
        QFile old(out.filePath("2.txt"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    void dateSubmenuCaptions()
    {
        Fixture fx;
        // Opening the submenu sets N30's caption to the current moment as yyyy-MM-dd HH:mm:ss.
        AddDate1Click(*fx.form);
        const QString fixed = fx.form->action("N30")->text();
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(fixed).hasMatch(),
                 qPrintable(fixed));
        fx.trigger("N30");
        // That format is 19 characters long, and triggering N30 inserts exactly that many.
        QCOMPARE(fx.text().size(), 19);
    }

    // The tool button shows its own name, not a time frozen at start-up, and
    // inserts the moment it is pressed.
    void dateAndTimeButton()
    {
        Fixture fx;
        QAction *button = fx.form->action("ToolButtonDateandTime");
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Date and Time"));
        QCOMPARE(button->toolTip(), QString("Add date and time"));
        AddDate1Click(*fx.form);   // the submenu opened: its captions change, the button's does not
        QCOMPARE(button->text(), QString("Date and Time"));
        button->trigger();
        // The inserted text must hold the current year, proving it was taken when the button was
        // pressed.
        QVERIFY2(fx.text().contains(QString::number(QDate::currentDate().year())), qPrintable(fx.text()));
    }
};

QTEST_MAIN(GeneratorTest)
#include "qtest_generator.moc"
