// The keypress simulator and the clipboard automations, their timers driven
// by hand: the computer's typing ends on the stored text, typos included;
// Escape restores at once; the user's keys type the stored text and the mode
// ends with its last character; the mouse selection goes to the clipboard;
// new clipboard text is appended once.
#include "aids/gui/ClipboardAuto.h"
#include "aids/gui/KeyPressSimulator.h"
#include "support/AppFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

namespace {
// Runs the computer's typing to its end, one tick at a time.
int typeToTheEnd(KeyPressSimulator &s)
{
    // Counts finished ticks; the loop stops once tick() returns a negative value, and the 100000
    // cap keeps a run that never ends from hanging the test.
    int ticks = 0;
    while (s.tick() >= 0 && ticks < 100000)
        ++ticks;
    return ticks;
}

void moveMouseOver(EditorEngine *e)
{
    // When the editor widget is a scroll area, the move goes to its viewport, the widget that
    // receives a scroll area's mouse events.
    QWidget *target = e->view()->widget();
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
        target = area->viewport();
    // Local and window positions are both (5, 5) and no button is held, so this is a plain hover;
    // autoCopyNeedsTheMouse expects no copy before it and a copy after it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}
}

class KeyPressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void computerTypesTheStoredText_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("typoEvery");   // the first and every n-th draw after it is a typo; 0: none
        // Each row gives the engine, the stored text, and how often the typo draw fires.
        QTest::newRow("two lines") << "syn" << "ab\r\ncd" << 0;
        QTest::newRow("empty line kept") << "syn" << "a\r\n\r\nb" << 0;
        QTest::newRow("typos corrected") << "syn" << "hello world\r\nsecond line" << 3;
        // With typoEvery 2, draw 0 makes a typo, so the very first character typed is a wrong one.
        QTest::newRow("typo on first character") << "syn" << "xy" << 2;
        QTest::newRow("break at the end") << "syn" << "ab\r\n" << 2;
        // The emoji is a surrogate pair, two UTF-16 units in the QString, so the typing has to end
        // on both halves.
        QTest::newRow("beyond the basic plane") << "syn" << QString("a\U0001F600b") << 2;
        // Same check on the classic engine, with an empty line between two lines and typos on
        // draws 0, 2, 4 and so on.
        QTest::newRow("classic with typos") << "memo" << "ab\r\n\r\ncd" << 2;
    }
    void computerTypesTheStoredText()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(int, typoEvery);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(text);
        KeyPressSimulator &s = KeyPressSimulator::of(f);
        int draws = 0;
        int typos = 0;
        // The typo draw is the one with bound 99; its 0 makes a typo.
        s.setRandom([&](quint32 bound) -> quint32 {
            if (bound != 99)
                return bound / 2;
            // draws counts only typo draws: with typoEvery 3, draws 0, 3, 6 and so on make typos.
            const bool typo = typoEvery > 0 && draws++ % typoEvery == 0;
            typos += typo;
            return typo ? 0 : 1;
        });
        // Turning the mode on checks the action and empties the editor; the ticks then type the
        // stored text back.
        fx.trigger("Computerwillpresskeys1");
        QVERIFY(f.action("Computerwillpresskeys1")->isChecked());
        QCOMPARE(f.MemoLinesTextGet(), QString());
        typeToTheEnd(s);
        // Every typo has been corrected along the way, so the result equals the stored text
        // exactly.
        QCOMPARE(f.MemoLinesTextGet(), text);
        QVERIFY(!s.computerRunning());
        QVERIFY(!f.action("Computerwillpresskeys1")->isChecked());
        QCOMPARE(f.statusText(StatusPanel::Hint), QString());
        // A typo happened exactly when the row asked for them, so the typo path really ran.
        QCOMPARE(typos > 0, typoEvery > 0);
    }

    // A typo shows, then goes, then the right character comes.
    void typoIsShownThenCorrected()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("ab");
        KeyPressSimulator &s = KeyPressSimulator::of(f);
        int typoDraws = 0;
        // Typo draws return 5 except the second, which returns 0; every other draw returns 0. So
        // "a" is typed cleanly, the next character starts as a typo, and under these draws that
        // typo is "A".
        s.setRandom([&](quint32 bound) -> quint32 { return bound == 99 ? (typoDraws++ == 1 ? 0 : 5) : 0; });
        fx.trigger("Computerwillpresskeys1");
        QStringList seen;
        // One snapshot per tick, until tick() reports the end with a negative value.
        while (s.tick() >= 0)
            seen << f.MemoLinesTextGet();
        // "aA" shows the typo, "a" its removal, and "ab" the right character.
        QCOMPARE(seen, QStringList({"a", "aA", "a", "ab"}));
        QCOMPARE(f.statusText(StatusPanel::Hint), QString());
    }

    void escapeRestoresAtOnce()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("first\r\nsecond");
        KeyPressSimulator &s = KeyPressSimulator::of(f);
        fx.trigger("Computerwillpresskeys1");
        // Two ticks put the computer's typing under way, with the Escape hint showing.
        s.tick();
        s.tick();
        QCOMPARE(f.statusText(StatusPanel::Hint), QString(" Press ESC to stop"));
        QTest::keyClick(f.currentEditor()->view()->widget(), Qt::Key_Escape);
        QCOMPARE(f.MemoLinesTextGet(), QString("first\r\nsecond"));
        QVERIFY(!s.computerRunning());
        QVERIFY(!f.action("Computerwillpresskeys1")->isChecked());
        QCOMPARE(f.statusText(StatusPanel::Hint), QString());
        // Once stopped, a further tick reports -1 and types nothing more.
        QCOMPARE(s.tick(), -1);
        QCOMPARE(f.MemoLinesTextGet(), QString("first\r\nsecond"));
    }

    void blankDocumentIsRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("computer") << "Computerwillpresskeys1";
        QTest::newRow("user") << "KeyPressSimulator1";
    }
    void blankDocumentIsRefused()
    {
        QFETCH(QString, item);
        AppFixture fx;
        TAppForm &f = fx.f();
        // Only spaces, a tab and a line break, which counts as blank; both actions must refuse it
        // with one warning.
        f.MemoLinesTextSet("  \r\n\t ");
        f.action(item)->trigger();
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("KeyPress Simulator"));
        QCOMPARE(fx.dialogs->asked[0].text, QString("Open a text file first.\rThen click KeyPress Simulator."));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Warning);
        QVERIFY(!f.action(item)->isChecked());
        // The refusal leaves the text as it was and the action unchecked.
        QCOMPARE(f.MemoLinesTextGet(), QString("  \r\n\t "));
    }

    void userKeysTypeTheStoredText_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmers") << "syn";
        QTest::newRow("classic") << "memo";
    }
    void userKeysTypeTheStoredText()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        QWidget *w = f.currentEditor()->view()->widget();
        f.MemoLinesTextSet("a\r\nbc");
        fx.trigger("KeyPressSimulator1");
        QVERIFY(f.action("KeyPressSimulator1")->isChecked());
        QCOMPARE(f.MemoLinesTextGet(), QString());
        // Any key types the next stored character whatever it is; the CRLF pair is typed by one
        // key, so two keys give "a" and the break.
        QTest::keyClicks(w, "xx");
        QCOMPARE(f.MemoLinesTextGet(), QString("a\r\n"));
        // Return is just another key here: it types "b", and the mode stays on because "c" is
        // still to come.
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY(f.action("KeyPressSimulator1")->isChecked());
        // "q" types the last stored character, "c", which ends the mode.
        QTest::keyClicks(w, "q");
        QCOMPARE(f.MemoLinesTextGet(), QString("a\r\nbc"));
        // The last stored character ends the mode: later keys and Escape are the user's own.
        QVERIFY(!KeyPressSimulator::of(f).userOn());
        QVERIFY(!f.action("KeyPressSimulator1")->isChecked());
        QTest::keyClicks(w, "x");
        QCOMPARE(f.MemoLinesTextGet(), QString("a\r\nbcx"));
        // With the mode off, Escape no longer restores the stored text.
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(f.MemoLinesTextGet(), QString("a\r\nbcx"));
    }

    void userTypingStopsFromTheMenu()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("abc");
        fx.trigger("KeyPressSimulator1");
        QTest::keyClicks(f.currentEditor()->view()->widget(), "x");
        // One key has typed only the first stored character.
        QCOMPARE(f.MemoLinesTextGet(), QString("a"));
        // Choosing the menu item again stops the mode and puts the whole stored text back.
        fx.trigger("KeyPressSimulator1");
        QCOMPARE(f.MemoLinesTextGet(), QString("abc"));
        QVERIFY(!KeyPressSimulator::of(f).userOn());
    }

    // Only a selection the mouse has been over is copied.
    void autoCopyNeedsTheMouse()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // Turning auto-copy on stores "True" and starts the copy timer.
        fx.trigger("AutoCopyHighlightedText1");
        QCOMPARE(fx.stored("AutoCopyHighlightedText"), QString("True"));
        QVERIFY(ClipboardAuto::of(f).copyTimer.isActive());
        f.MemoLinesTextSet("one\r\ntwo");
        // Resetting the flag makes the coming selection count as one the mouse has not been over.
        ClipboardAuto::of(f).mouseMoved = false;
        f.MemoSelectAll();
        // The timer slot is called directly, so no real time has to pass.
        TimerAutoCopyTimer(f);
        QCOMPARE(fx.platform->clipboard, QString());
        moveMouseOver(f.currentEditor());
        TimerAutoCopyTimer(f);
        // The document's CRLF arrives in the clipboard as a bare LF.
        QCOMPARE(fx.platform->clipboard, QString("one\ntwo"));
        fx.platform->clipboard.clear();
        // The selection is unchanged, so a second tick copies nothing.
        TimerAutoCopyTimer(f);
        QCOMPARE(fx.platform->clipboard, QString());
        fx.trigger("AutoCopyHighlightedText1");
        QCOMPARE(fx.stored("AutoCopyHighlightedText"), QString("False"));
        QVERIFY(!ClipboardAuto::of(f).copyTimer.isActive());
    }

    void autoPasteAppendsNewText()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Ready);
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("start");
        // Marking the tab saved means the Modified state checked later can come only from pasting.
        f.markSaved(f.currentTag());
        fx.platform->clipboard = "already there";
        fx.trigger("AutoPasteWhenClipboardChanges1");
        QVERIFY(ClipboardAuto::of(f).pasteTimer.isActive());
        // Text already in the clipboard when auto-paste is turned on counts as seen and is not
        // pasted.
        TimerAutoPasteTimer(f);
        QCOMPARE(f.MemoLinesTextGet(), QString("start"));
        // "hello" twice is appended once, "world" once, and the empty clipboard adds nothing; each
        // piece goes on its own new line.
        for (const char *copied : {"hello", "hello", "world", ""}) {
            fx.platform->clipboard = copied;
            TimerAutoPasteTimer(f);
        }
        QCOMPARE(f.MemoLinesTextGet(), QString("start\r\nhello\r\nworld"));
        // Pasting marks the tab modified, shows it in the status bar and stores UnsavedChanges as
        // "Yes".
        QVERIFY(f.tabs()[f.currentTag()].modified);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        fx.trigger("AutoPasteWhenClipboardChanges1");
        QVERIFY(!ClipboardAuto::of(f).pasteTimer.isActive());
        // Turning auto-paste off stops its timer and stores "False".
        QCOMPARE(f.settings().storedText(Setting::AutoPasteWhenClipboardChanges), QString("False"));
    }

    // Stored on: the timers run from the first editor, and what the clipboard
    // already holds is not pasted.
    void storedSettingsStartTheTimers()
    {
        // The settings text is in place before create() builds the window, so both automations
        // start on.
        AppFixture fx(AppFixture::WindowLater{}, "syn",
                      "AutoCopyHighlightedText=True\r\nAutoPasteWhenClipboardChanges=True\r\n");
        TAppForm &f = fx.create();
        QVERIFY(f.action("AutoCopyHighlightedText1")->isChecked());
        QVERIFY(f.action("AutoPasteWhenClipboardChanges1")->isChecked());
        QVERIFY(ClipboardAuto::of(f).copyTimer.isActive());
        QVERIFY(ClipboardAuto::of(f).pasteTimer.isActive());
        // Copying is polled every 100 ms and pasting every 500 ms.
        QCOMPARE(ClipboardAuto::of(f).copyTimer.interval(), 100);
        QCOMPARE(ClipboardAuto::of(f).pasteTimer.interval(), 500);
    }
};

QTEST_MAIN(KeyPressTest)
#include "qtest_keypress.moc"
