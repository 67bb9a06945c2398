// Tabs: naming, activation and the marker, closing paths and the
// save-before-close question, Clear, window placement, window close.
#include "support/AppFixture.h"

#include <QAction>
#include <QFile>
#include <QStringDecoder>
#include <QTabBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Uses the programmer's engine ("syn") by default. Any extra settings lines go to AppFixture for
// settings.ini.
struct Fixture : AppFixture {
    explicit Fixture(const QString &engine = QStringLiteral("syn"), const QByteArray &extraSettings = {})
        : AppFixture(engine, extraSettings)
    {
    }
    // Returns the tab texts in their current order on the tab strip, which can differ from tag
    // order once tabs are moved.
    QStringList captions()
    {
        QStringList out;
        for (int i = 0; i < form->tabBar()->count(); ++i)
            out << form->tabBar()->tabText(i);
        return out;
    }
    // Replaces the whole text by selecting all and typing over the selection, which marks the tab
    // as modified.
    void modify(const QString &text)
    {
        form->MemoSelectAll();
        form->MemoSelTextSet(text);
    }
};
}

class TabsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Same reset as in the other test classes: the variable is set but empty for every test here.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // A shared data table. Each `_data` slot that calls it makes its test run once with the
    // classic engine "memo" and once with "syn".
    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    void newTabNaming_data() { engines_data(); }
    void newTabNaming()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        QCOMPARE(fx.captions(), QStringList({"New 1"}));
        // The title is the active tab's caption followed by " - TESSARY - Scrivora".
        QCOMPARE(f.windowTitle(), QString("New 1 - TESSARY - Scrivora"));
        f.action("New1")->trigger();
        f.action("New1")->trigger();
        QCOMPARE(fx.captions(), QStringList({"New 1", "New 2", "New 3"}));
        // Tags start at 1 and here match the number in the caption.
        QCOMPARE(f.currentTag(), 3);
        QCOMPARE(f.windowTitle(), QString("New 3 - TESSARY - Scrivora"));

        // Close New 2: the counter never goes back.
        f.activateTab(1);
        f.action("CloseTab1")->trigger();
        QCOMPARE(fx.captions(), QStringList({"New 1", "New 3"}));
        // `tabs()` is indexed by tag. The entry for tag 2 stays after the close, but its editor is
        // gone.
        QVERIFY(f.tabs()[2].editor == nullptr);
        f.action("New1")->trigger();
        QCOMPARE(fx.captions(), QStringList({"New 1", "New 3", "New 4"}));
        QCOMPARE(f.currentTag(), 4);   // tags are never reused either

        // A tab showing "New 5" because of its file name is skipped.
        f.activateTab(0);
        // The active tab is the unused New 1, so opening the file named "New 5" loads it into that
        // tab instead of adding one.
        const QString path = fx.write("New 5", "text of the file named New 5");
        f.DosyayiGuzelAc(path);
        QCOMPARE(fx.captions(), QStringList({"New 5", "New 3", "New 4"}));
        f.action("New1")->trigger();
        // The counter stood at 4. "New 5" is already shown as a caption, so the next name is "New
        // 6".
        QCOMPARE(fx.captions(), QStringList({"New 5", "New 3", "New 4", "New 6"}));
        QCOMPARE(f.windowTitle(), QString("New 6 - TESSARY - Scrivora"));

        // The "+" button does the same.
        f.findChild<QToolButton *>("AddTabButton")->click();
        // After New 6 the button's tab takes the next free number.
        QCOMPARE(fx.captions().last(), QString("New 7"));
    }

    void closeLastTab()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // The last empty tab is never closed, by either path.
        EditorEngine *first = f.currentEditor();
        f.action("CloseTab1")->trigger();
        // The close-button path, on tab index 0.
        f.closeTabButtonClick(0);
        QCOMPARE(fx.captions(), QStringList({"New 1"}));
        QCOMPARE(f.currentEditor(), first);
        // Refusing to close must not start the timer that brings back a tab.
        QVERIFY(!f.tabCheckTimerActive());
        QVERIFY(fx.dialogs->asked.isEmpty());

        // Named and unmodified: it closes and a fresh unnamed tab appears.
        f.DosyayiGuzelAc(fx.write("a.txt", "alpha"));
        QCOMPARE(fx.captions(), QStringList({"a.txt"}));
        // A named, unmodified tab closes without a question. Its replacement gets a new tag and
        // the next counter value: tag 1's entry is emptied and the caption is "New 2".
        f.action("CloseTab1")->trigger();
        QCOMPARE(fx.captions(), QStringList({"New 2"}));
        QVERIFY(f.tabs()[1].editor == nullptr);
        QVERIFY(f.tabs()[1].fileName.isEmpty());
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QCOMPARE(f.windowTitle(), QString("New 2 - TESSARY - Scrivora"));

        // The close button removes the tab; the check timer brings a new one.
        f.DosyayiGuzelAc(fx.write("b.txt", "beta"));
        const int tag = f.currentTag();
        // The close-button path leaves the strip empty and relies on the check timer to add a tab.
        f.closeTabButtonClick(0);
        QCOMPARE(f.tabBar()->count(), 0);
        QVERIFY(f.tabs()[tag].editor == nullptr);
        QVERIFY(f.tabCheckTimerActive());
        f.TimerTabCheckTimer();
        QCOMPARE(fx.captions(), QStringList({"New 3"}));
        QVERIFY(f.currentEditor());
        // With the first tick that makes 20 ticks in all. By then the timer has stopped, and it
        // has not added a second tab.
        for (int i = 0; i < 19; ++i)
            f.TimerTabCheckTimer();
        QVERIFY(!f.tabCheckTimerActive());
        QCOMPARE(f.tabBar()->count(), 1);
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    void cancelKeepsTab_data() { engines_data(); }
    void cancelKeepsTab()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        const QString path = fx.write("a.txt", "alpha");
        f.DosyayiGuzelAc(path);
        fx.modify("changed");
        const int tag = f.currentTag();
        EditorEngine *editor = f.currentEditor();

        // Pass 0 uses the Close Tab menu item and pass 1 the close button. Both are answered
        // Cancel, and both must leave the tab, editor, text, modified flag and file name untouched
        // and set `closeCancelled`.
        for (int button = 0; button < 2; ++button) {
            fx.dialogs->answerButton(DialogButton::Cancel);
            if (button == 0)
                f.action("CloseTab1")->trigger();
            else
                f.closeTabButtonClick(0);
            QCOMPARE(fx.captions(), QStringList({"a.txt"}));
            QCOMPARE(f.tabs()[tag].editor, editor);
            QCOMPARE(f.MemoLinesTextGet(), QString("changed"));
            QVERIFY(f.tabs()[tag].modified);
            QCOMPARE(f.tabs()[tag].fileName, path);
            QVERIFY(f.closeCancelled());
            QVERIFY(!f.tabCheckTimerActive());
        }
        const auto &asked = fx.dialogs->asked;
        QCOMPARE(asked.size(), 2);
        // A named file is asked about as "this file", followed by two "\r" and its path. Unnamed
        // tabs get "the current file" and their caption instead (see unnamedYesShowsSaveDialog).
        QCOMPARE(asked[0].text, "Do you want to save this file before exit?\r\r" + path);
        QCOMPARE(asked[0].title, QString("Confirmation"));
        QCOMPARE(asked[0].captions, QStringList({"Yes", "No", "Cancel"}));
        // Cancel wrote nothing to disk.
        QCOMPARE(fx.read(path), QByteArray("alpha"));

        // "No" closes without saving.
        fx.dialogs->answerButton(DialogButton::No);
        f.action("CloseTab1")->trigger();
        // a.txt was the only tab, so closing it with "No" brings a fresh "New 2".
        QCOMPARE(fx.captions(), QStringList({"New 2"}));
        QCOMPARE(fx.read(path), QByteArray("alpha"));
    }

    // The close question's Yes writes the document in its own encoding, not in
    // the one the Save dialog was last left on for another document.
    void yesSavesInTheDocumentsOwnEncoding_data()
    {
        QTest::addColumn<QString>("engine");
        // The encoding index the Save dialog was last left on. The row names give 1 as UTF-16 LE
        // and 0 as ANSI.
        QTest::addColumn<int>("lastDialogIndex");
        QTest::newRow("programmer's, dialog left on UTF-16 LE") << "syn" << 1;
        QTest::newRow("classic, dialog left on UTF-16 LE") << "memo" << 1;
        QTest::newRow("programmer's, dialog left on ANSI") << "syn" << 0;
    }
    void yesSavesInTheDocumentsOwnEncoding()
    {
        QFETCH(QString, engine);
        QFETCH(int, lastDialogIndex);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        const QString path = fx.write("a.txt", "plain UTF-8");
        f.DosyayiGuzelAc(path);
        f.action("New1")->trigger();
        f.activateTab(0);
        // The text is non-ASCII, so a save in the dialog's encoding would give different bytes
        // from the file's own UTF-8.
        fx.modify(QString::fromUtf8("grüße Ω"));
        f.setSaveDialogEncodingIndex(lastDialogIndex);
        fx.dialogs->answerButton(DialogButton::Yes);
        f.action("CloseTab1")->trigger();
        // The file gets the UTF-8 bytes whatever index the dialog was left on.
        QCOMPARE(fx.read(path), QString::fromUtf8("grüße Ω").toUtf8());
        QCOMPARE(fx.dialogs->asked.size(), 1);   // no question about characters ANSI lacks
        QCOMPARE(fx.captions(), QStringList({"New 2"}));
        // An empty value, not "<absent>": the marker was written and then cleared, because the tab
        // left behind is unmodified.
        QCOMPARE(fx.stored("UnsavedChanges"), QString());
    }

    void unnamedYesShowsSaveDialog()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        fx.modify("draft");
        f.action("New1")->trigger();
        f.activateTab(0);
        // Save dialog cancelled: the tab stays, and it is not a Cancel of the question.
        fx.dialogs->answerButton(DialogButton::Yes);
        // A null answer cancels the Save dialog that follows the Yes.
        fx.dialogs->answer(QVariant());
        f.action("CloseTab1")->trigger();
        QCOMPARE(fx.captions(), QStringList({"New 1", "New 2"}));
        // Cancelling the Save dialog keeps the tab but is not counted as a Cancel of the question.
        QVERIFY(!f.closeCancelled());
        QCOMPARE(fx.dialogs->asked[0].text, QString("Do you want to save the current file before exit?\r\rNew 1"));
        QCOMPARE(fx.dialogs->asked[1].what, QString("save"));

        const QString target = fx.dir.filePath("draft.txt");
        fx.dialogs->answerButton(DialogButton::Yes);
        // This time the Save dialog returns a target name and an encoding index. The ASCII text
        // "draft" is then written to draft.txt.
        fx.dialogs->answer(QVariantMap{{"fileName", target}, {"encodingIndex", 3}});
        f.action("CloseTab1")->trigger();
        QCOMPARE(fx.read(target), QByteArray("draft"));
        QCOMPARE(fx.captions(), QStringList({"New 2"}));
    }

    void closeButtonOnOtherTab()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        fx.modify("first");
        f.action("New1")->trigger();
        fx.modify("second");
        // Closing the inactive first tab asks about it and leaves the active one alone.
        fx.dialogs->answerButton(DialogButton::No);
        // Closes tab index 0 while tab 1 is active. The question names New 1, and tab 1 keeps its
        // text and its tag 2.
        f.closeTabButtonClick(0);
        QCOMPARE(fx.dialogs->asked.last().text, QString("Do you want to save the current file before exit?\r\rNew 1"));
        QCOMPARE(fx.captions(), QStringList({"New 2"}));
        QCOMPARE(f.MemoLinesTextGet(), QString("second"));
        QCOMPARE(f.currentTag(), 2);
        QVERIFY(f.tabs()[1].editor == nullptr);
    }

    // Closing a tab deletes the snapshot its document came from, and none
    // that merely shares its caption or file name.
    void snapshotOfClosedTabDeleted()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // These snapshots only share a caption ("New 2") or a file name (a.txt) with tabs that
        // will be closed. Neither closed document came from a snapshot, so both files must
        // survive.
        QDir(fx.dir.path()).mkpath("Snapshots");
        fx.write("Snapshots/New 2", "snap");
        fx.write("Snapshots/a.txt", "snap");
        f.action("New1")->trigger();
        f.action("CloseTab1")->trigger();   // "New 2" goes
        const QString a = fx.write("a.txt", "alpha");
        f.DosyayiGuzelAc(a);
        f.action("New1")->trigger();
        f.closeTabButtonClick(0);           // a.txt goes
        QVERIFY(QFile::exists(fx.dir.filePath("Snapshots/New 2")));
        QVERIFY(QFile::exists(fx.dir.filePath("Snapshots/a.txt")));

        // A document restored from that snapshot takes it along.
        f.DosyayiGuzelAc(a);
        // Ties the document to the snapshot "a.txt". Closing its tab then deletes exactly that
        // file.
        f.documentOf(f.currentTag())->setSnapshotName("a.txt");
        f.action("New1")->trigger();
        f.closeTabButtonClick(0);
        QVERIFY(!QFile::exists(fx.dir.filePath("Snapshots/a.txt")));
        QVERIFY(QFile::exists(fx.dir.filePath("Snapshots/New 2")));
    }

    void markerFollowsActiveTab()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // Before the start-up has finished nothing touches the marker.
        fx.modify("early");
        // "<absent>" means the key is not in settings.ini at all. Edits made before the show timer
        // write no marker.
        QCOMPARE(fx.stored("UnsavedChanges"), QString("<absent>"));
        f.TimerFormShowTimer();
        QVERIFY(f.readyFlag());
        f.action("New1")->trigger();                       // unmodified New 2
        f.activateTab(0);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));
        // The active tab holds the early edit, so the Modified panel and the "Yes" marker appear
        // once start-up is done and the tab is activated.
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        f.action("ActionChangeTab")->trigger();            // to New 2
        QCOMPARE(f.tabBar()->currentIndex(), 1);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString());
        // Switching to an unmodified tab clears both the panel and the marker, and records that no
        // marker is written.
        QCOMPARE(fx.stored("UnsavedChanges"), QString());
        QVERIFY(!f.unsavedMarkerWritten());
        f.action("ActionChangeTab")->trigger();            // wraps to New 1
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        QCOMPARE(f.windowTitle(), QString("New 1 - TESSARY - Scrivora"));
        // Going back from index 0 wraps to the last index, 1.
        f.action("ActionPreviousTab")->trigger();
        QCOMPARE(f.tabBar()->currentIndex(), 1);
    }

    // Undoing back to the saved text leaves the tab unmodified: no marker, no
    // Save button, and closing asks nothing.
    void undoToSavedTextClearsModified_data() { engines_data(); }
    void undoToSavedTextClearsModified()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        f.TimerFormShowTimer();
        // Start-up runs first so that the marker is written once the tab is changed.
        f.DosyaAc(fx.write("saved.txt", "alpha\r\nbeta\r\n"), 0);
        f.show();
        // The window must really be active for the key clicks to reach the editor widget.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget *editor = f.currentEditor()->view()->widget();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        QAction *saveButton = f.action("ToolButtonSave");
        QVERIFY(saveButton);
        // The Save button is off while the tab is unmodified.
        QVERIFY(!saveButton->isEnabled());

        QTest::keyClicks(editor, "xy");
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));
        QVERIFY(f.tabs()[f.currentTag()].modified);
        QVERIFY(saveButton->isEnabled());
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));

        f.action("Undo1")->trigger();
        // An engine may undo "xy" in one step or in two, so a second Undo is sent only if the text
        // is not back yet.
        if (f.MemoLinesTextGet() != QLatin1String("alpha\r\nbeta\r\n"))   // one undo step per key
            f.action("Undo1")->trigger();
        QCOMPARE(f.MemoLinesTextGet(), QString("alpha\r\nbeta\r\n"));
        QVERIFY(!f.tabs()[f.currentTag()].modified);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString());
        QVERIFY(!saveButton->isEnabled());
        QCOMPARE(fx.stored("UnsavedChanges"), QString());

        // Returns true: the window closed without asking anything.
        QVERIFY(f.close());
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    // Typed keys update the caret panels from the engine's own counts.
    void caretPanelsFollowTyping_data() { engines_data(); }
    void caretPanelsFollowTyping()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        // Three lines: "one", "two words", and "é" followed by an emoji.
        f.MemoLinesTextSet(QString::fromUtf8("one\r\ntwo words\r\n\u00e9\U0001F600"));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget *editor = f.currentEditor()->view()->widget();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        f.MemoCaretXYSet(4, 2);
        QTest::keyClicks(editor, "ab");
        QCOMPARE(f.statusText(StatusPanel::Line), QString("Ln 2:3"));
        QCOMPARE(f.statusText(StatusPanel::Column), QString("Col 6:11"));
        QCOMPARE(f.statusText(StatusPanel::Length), QString("21 Bytes"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f.statusText(StatusPanel::Line), QString("Ln 3:4"));
        // Return adds a fourth line and the length grows by 2.
        QCOMPARE(f.statusText(StatusPanel::Length), QString("23 Bytes"));
        f.hide();
    }

    void ctrlTabFromTheEditor_data() { engines_data(); }
    void ctrlTabFromTheEditor()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = fx.f();
        f.action("New1")->trigger();
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.activateTab(1);
        // The tab-changed timer is what gives the new tab's editor the keyboard focus.
        f.TimerTabChangedTimer();
        QWidget *editor = f.currentEditor()->view()->widget();
        QTRY_VERIFY(editor->hasFocus());
        // The editor must not swallow the shortcut.
        QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab switches to tab 0, and the empty text shows no tab character was inserted.
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.MemoLinesTextGet(), QString());
        f.hide();
    }

    void clearTab()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        const QString path = fx.write("a.txt", "alpha");
        f.DosyayiGuzelAc(path);
        // Unmodified: reset at once, no question.
        f.action("Clear1")->trigger();
        QVERIFY(fx.dialogs->asked.isEmpty());
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QVERIFY(f.tabs()[f.currentTag()].fileName.isEmpty());
        QCOMPARE(fx.captions(), QStringList({"a.txt"}));
        QCOMPARE(f.windowTitle(), QString("a.txt - TESSARY - Scrivora"));

        f.DosyayiGuzelAc(path);
        fx.modify("beta");
        fx.dialogs->answerButton(DialogButton::Cancel);
        f.action("Clear1")->trigger();
        QCOMPARE(f.MemoLinesTextGet(), QString("beta"));
        // The Clear question omits "before exit". Cancel leaves the edited text in place.
        QCOMPARE(fx.dialogs->asked.last().text, "Do you want to save this file?\r\r" + path);
        fx.dialogs->answerButton(DialogButton::Yes);
        // Yes saves to the file first and then empties the tab, leaving it unmodified.
        f.action("Clear1")->trigger();
        QCOMPARE(fx.read(path), QByteArray("beta"));
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QVERIFY(!f.tabs()[f.currentTag()].modified);
        QCOMPARE(fx.captions(), QStringList({"a.txt"}));

        // Unnamed and modified: "No" empties without saving.
        f.action("New1")->trigger();
        fx.modify("scratch");
        fx.dialogs->answerButton(DialogButton::No);
        f.action("Clear1")->trigger();
        // For an unnamed tab the question names nothing after "file?".
        QCOMPARE(fx.dialogs->asked.last().text, QString("Do you want to save the current file?"));
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QCOMPARE(fx.captions().last(), QString("New 2"));
    }

    void closeAsksInTabOrder()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        f.TimerFormShowTimer();
        fx.modify("one");
        f.action("New1")->trigger();
        fx.modify("two");
        f.action("New1")->trigger();
        fx.modify("three");
        f.action("New1")->trigger();                 // New 4 stays unmodified: not asked
        // Moves tab 2 to the front, so strip order differs from tag order.
        f.tabBar()->moveTab(2, 0);                   // strip order: New 3, New 1, New 2, New 4
        QCOMPARE(fx.captions(), QStringList({"New 3", "New 1", "New 2", "New 4"}));
        fx.write("temp1.txt", "x");

        fx.dialogs->answerButton(DialogButton::No);
        // Answers are used in order: No for New 3, then Cancel for New 1, which stops the close.
        // New 2 is never asked.
        fx.dialogs->answerButton(DialogButton::Cancel);
        QVERIFY(!f.close());
        QCOMPARE(fx.dialogs->messages(), QStringList({"Do you want to save the current file before exit?\r\rNew 3",
                                                      "Do you want to save the current file before exit?\r\rNew 1"}));
        QCOMPARE(f.tabBar()->count(), 4);
        // Each tab is made active while it is asked about, so the one asked last stays active.
        QCOMPARE(f.MemoLinesTextGet(), QString("one"));   // the tab asked last is active
        // The scratch file survives because the window stayed open.
        QVERIFY(QFile::exists(fx.dir.filePath("temp1.txt")));

        // A cancelled Save dialog goes on asking but keeps the window open.
        fx.dialogs->asked.clear();
        fx.dialogs->answerButton(DialogButton::Yes);
        // New 3 gets Yes with a cancelled Save dialog, then New 1 and New 2 get No. All three are
        // asked, yet the window stays open.
        fx.dialogs->answer(QVariant());
        fx.dialogs->answerButton(DialogButton::No);
        fx.dialogs->answerButton(DialogButton::No);
        QVERIFY(!f.close());
        QCOMPARE(fx.dialogs->messages().size(), 3);
        // Every queued answer was used.
        QCOMPARE(fx.dialogs->unanswered, 0);

        // All "No": the window closes, the marker and scratch files go.
        f.activateTab(0);
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        for (int i = 0; i < 3; ++i)
            fx.dialogs->answerButton(DialogButton::No);
        // Three No answers let the window close. Closing clears the marker and deletes the scratch
        // file.
        QVERIFY(f.close());
        QCOMPARE(fx.stored("UnsavedChanges"), QString());
        QVERIFY(!QFile::exists(fx.dir.filePath("temp1.txt")));
    }

    void restartAsksNothing()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        f.TimerFormShowTimer();
        fx.modify("unsaved");
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        // The platform records one restart. After that, closing asks nothing, leaves the "Yes"
        // marker in place and leaves SCRIVORA_RESTART_OF unset.
        f.restartApplication();
        QCOMPARE(fx.platform->restarts, 1);
        QVERIFY(f.close());
        QVERIFY(fx.dialogs->asked.isEmpty());
        QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
        QVERIFY(qEnvironmentVariableIsEmpty("SCRIVORA_RESTART_OF"));
    }

    void windowPlacement()
    {
        {
            // The stored position and size are applied when the window is built.
            Fixture fx("syn", "Left=100\r\nTop=120\r\nWidth=640\r\nHeight=480\r\n");
            QCOMPARE(fx.f().pos(), QPoint(100, 120));
            QCOMPARE(fx.f().size(), QSize(640, 480));
        }
        Fixture fx;
        TAppForm &f = fx.f();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Without stored values the window takes two thirds of the available area, dividing first.
        // For example, a width of 1920 gives 640 * 2 = 1280.
        QCOMPARE(f.size(), QSize(area.width() / 3 * 2, area.height() / 3 * 2));

        // Nothing is written before the start-up has finished.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A resize before start-up has finished writes nothing.
        f.resize(500, 400);
        QTest::qWait(20);
        QCOMPARE(fx.stored("Width"), QString("<absent>"));

        f.TimerFormShowTimer();
        f.showMaximized();
        QTRY_VERIFY(f.isMaximized());
        QTest::qWait(20);
        // While maximized only the state is written; position and size are not stored.
        QCOMPARE(fx.stored("WindowState"), QString("Maximized"));
        for (const char *key : {"Left", "Top", "Width", "Height"})
            QCOMPARE(fx.stored(key), QString("<absent>"));
        // (A programmatic move would restore the window first: send the event itself.)
        QMoveEvent moved(QPoint(30, 40), f.pos());
        QCoreApplication::sendEvent(&f, &moved);
        // A move event while maximized writes no position either.
        QCOMPARE(fx.stored("Left"), QString("<absent>"));

        f.showNormal();
        QTRY_VERIFY(!f.isMaximized());
        f.resize(520, 410);
        // Back in normal state, the resize writes Width and Height, the state, and the position as
        // well.
        QTRY_COMPARE(fx.stored("Width"), QString("520"));
        QCOMPARE(fx.stored("Height"), QString("410"));
        QCOMPARE(fx.stored("WindowState"), QString("Normal"));
        QVERIFY(fx.stored("Left") != QString("<absent>"));
        f.hide();
    }

    void maximizedAtShow()
    {
        Fixture fx("syn", "WindowState=Maximized\r\n");
        fx.f().show();
        QTRY_VERIFY(fx.f().isMaximized());
        // Showing maximized at start leaves the hint panel empty.
        QCOMPARE(fx.f().statusText(StatusPanel::Hint), QString());
        fx.f().hide();
    }

    void allowMultipleInstancesToggle()
    {
        Fixture fx("syn", "AllowMultipleInstances=False\r\n");
        QAction *a = fx.f().action("AllowMultipleInstances1");
        // The item is checkable and starts unchecked because the stored value is False.
        QVERIFY(a && a->isCheckable() && !a->isChecked());
        a->trigger();
        // Each trigger writes the new value to settings.ini at once.
        QCOMPARE(fx.stored("AllowMultipleInstances"), QString("True"));
        a->trigger();
        QCOMPARE(fx.stored("AllowMultipleInstances"), QString("False"));
        fx.f().action("NewWindow1")->trigger();
        // The new window is started with the program's own path followed by a single space and no
        // argument.
        QCOMPARE(fx.platform->calls.last(), "start " + QCoreApplication::applicationFilePath() + " ");
    }
};

// Generates `main`, which runs every private slot; slots with a `_data` partner run once per row.
QTEST_MAIN(TabsTest)
#include "qtest_tabs.moc"
