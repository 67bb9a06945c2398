// The Delete commands and their windows driven through the main window's menu
// actions, answering dialogs through the scripted seam.
#include "commands/CommandFixture.h"
#include "commands/gui/DeleteWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

namespace {
using Fixture = CommandFixture;
}

class DeleteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void deletedLineCounts()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("cba\r\n\r\nx\r\n\t \r\n");
        // The empty line and the tab-and-space line both go, so two are counted; the kept lines
        // keep their CR LF endings.
        fx.trigger("DeleteEmptyLines1");
        QCOMPARE(fx.text(), QString("cba\r\nx\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 2"));
        QCOMPARE(fx.lastTitle(), QString("Information"));

        fx.form->MemoLinesTextSet("Apple\r\napple\r\nApple");
        // DeleteSameLines1 compares case, so only the third "Apple" repeats and one line goes.
        fx.trigger("DeleteSameLines1");
        QCOMPARE(fx.text(), QString("Apple\r\napple\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 1"));
        fx.form->MemoLinesTextSet("Apple\r\napple\r\nApple");
        // DuplicateLinesQuickSort1 ignores case, so both later lines match "Apple" and two go.
        fx.trigger("DuplicateLinesQuickSort1");
        QCOMPARE(fx.text(), QString("Apple\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of deleted lines: 2"));

        fx.form->MemoLinesTextSet("a1\tb2");
        // The digits and the tab are removed.
        fx.trigger("DeleteNonAlphabetic1");
        QCOMPARE(fx.text(), QString("ab"));   // whole text: no line break added
    }

    void deleteStringWindowStaysOpen()
    {
        Fixture fx;
        // The window opens even on empty text; its defaults delete a leading "-".
        fx.trigger("DeleteFirstChar1");
        auto *w = fx.window<TDeleteCharForm>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Delete String"));
        QCOMPARE(w->explanation()->text(), QString("\"-\" will be deleted if line is starting with \"-\""));
        // OK on empty text warns instead of closing the window.
        w->ok();
        QCOMPARE(fx.lastTitle(), QString("WARNING"));
        QCOMPARE(fx.lastMessage(), QString("The text contains no lines!"));

        fx.form->MemoLinesTextSet("a;\r\n;b;\r\nc");
        w->string()->setText(";");
        // Choosing the ending option rewrites the explanation with the current string.
        w->ending()->click();
        QCOMPARE(w->explanation()->text(), QString("\";\" will be deleted if line is ending with \";\""));
        // "a;" and ";b;" lose their final ";" and "c" is untouched, so 2 lines are affected and
        // the text gains a final CR LF.
        w->ok();
        QCOMPARE(fx.text(), QString("a\r\n;b\r\nc\r\n"));
        QCOMPARE(fx.lastMessage(), QString("Number of affected lines: 2"));
        // A second OK finds no line ending in ";" and warns, yet the window stays visible.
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
        // QPointer becomes null if the window is deleted, so the later check accepts a window that
        // was either hidden or destroyed.
        QPointer<TFormDeleteAfterBefore> w = fx.window<TFormDeleteAfterBefore>();
        QVERIFY(w);
        QCOMPARE(w->label()->text(), QString("Delete all characters before:"));
        w->ok();   // empty input: a beep, the window stays
        // The beep is counted on fx.platform.
        QCOMPARE(fx.platform->beeps, 1);
        QVERIFY(w->isVisible());
        w->text()->setText("=");
        // With alsoDelete checked the "=" goes too, leaving "value".
        w->alsoDelete()->setChecked(true);
        w->ok();
        QCOMPARE(fx.text(), QString("value\r\n"));
        QVERIFY(!w || !w->isVisible());

        fx.form->MemoLinesTextSet("key=value");
        fx.trigger("DeleteAfter1");
        auto *a = fx.window<TFormDeleteAfterBefore>();
        QCOMPARE(a->label()->text(), QString("Delete all characters after:"));
        a->text()->setText("=");
        // Without alsoDelete the "=" stays, leaving "key=".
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
        // Deleting odd lines keeps "b" and "d" and adds no break at the end.
        fx.trigger("DeleteOddLines1");
        QCOMPARE(fx.text(), QString("b\r\nd"));
        // The classic engine hides the four commands.
        Fixture classic(QStringLiteral("memo"));
        QVERIFY(!classic.form->action("CopyEvenLines1")->isVisible());
    }
};

QTEST_MAIN(DeleteTest)
#include "qtest_delete.moc"
