// The Macro menu: what each state allows, recording keys in one tab and
// playing them in another, repeats, macro files (damaged ones too), and the
// recorder's keys in the editor.
#include "MacroBytes.h"
#include "aids/gui/MacroMenu.h"
#include "core/gui/EngineMacros.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QtEndian>

namespace {
// The answer for a save dialog, queued before the action that opens it.
QVariantMap saveAs(const QString &path) { return {{QStringLiteral("fileName"), path}}; }

// The enabled Macro items, in a fixed order, so a whole menu state compares as one list.
QStringList enabledItems(TAppForm &f)
{
    QStringList out;
    for (const char *id : {"StartRecording1", "StopRecording1", "RunMacro1", "RunMacroMultipleTimes1",
                           "LoadMacroFile1", "SaveMacroFile1"})
        if (f.action(QString::fromLatin1(id))->isEnabled())
            out << QString::fromLatin1(id);
    return out;
}

// A shown window with the keyboard in the active editor.
QWidget *focusEditor(TAppForm &f)
{
    // Keys only reach a focused editor in an active window; nullptr tells the caller the window
    // never became active.
    f.show();
    if (!QTest::qWaitForWindowActive(&f))
        return nullptr;
    QWidget *w = f.currentEditor()->view()->widget();
    w->setFocus();
    return w;
}

}

class MacroTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuStatesFollowRecording()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // Before anything is recorded, only Start and Load are offered.
        QCOMPARE(enabledItems(f), QStringList({"StartRecording1", "LoadMacroFile1"}));
        fx.trigger("StartRecording1");
        QCOMPARE(enabledItems(f), QStringList({"StopRecording1"}));
        fx.trigger("StopRecording1");
        // A finished recording makes Run, Run Multiple Times and Save available.
        QCOMPARE(enabledItems(f), QStringList({"StartRecording1", "RunMacro1", "RunMacroMultipleTimes1",
                                               "LoadMacroFile1", "SaveMacroFile1"}));
        QVERIFY(f.menu("Tools/Macro")->menuAction()->isVisible());
        // The classic engine hides the Macro menu.
        AppFixture classic("memo");
        QVERIFY(!classic.f().menu("Tools/Macro")->menuAction()->isVisible());
    }

    // Typing, Enter, a caret move, a bookmark and a paste, recorded in one tab,
    // replayed in another; then through a macro file into a third.
    void recordInOneTabPlayInAnother()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        QWidget *w = focusEditor(f);
        QVERIFY(w);
        // Text "x" with the caret after it at offset 1.
        f.MemoLinesTextSet("x");
        f.MemoSelStartSet(1);
        fx.trigger("StartRecording1");
        QTest::keyClicks(w, "ab");
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClicks(w, "cd");
        QTest::keyClick(w, Qt::Key_Left);
        // Ctrl+Shift+3 sets bookmark 3 where the caret stands, right after "c" on the second line.
        QTest::keyClick(w, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::clipboard()->setText("P");
        fx.trigger("Paste1");
        fx.trigger("StopRecording1");
        // "ab" after "x", the break, "cd", Left puts the caret between c and d, and the paste puts
        // "P" there.
        const QString expected = "xab\r\ncPd";
        QCOMPARE(f.MemoLinesTextGet(), expected);
        QCOMPARE(f.currentEditor()->macros()->bookmark(3), QPoint(2, 2));
        const Macro macro = MacroRecorder::of(f).macro();
        QList<quint16> commands;
        for (const MacroEvent &e : macro)
            commands << e.command;
        // Eight events, one per action in the order performed; the four typed characters share one
        // command code.
        QCOMPARE(commands, QList<quint16>({511, 511, 509, 511, 511, 1, 354, 604}));

        // Each replay starts a new tab with the same text, caret and clipboard, so the text and
        // bookmark must come out identical, with the tab marked modified.
        auto playInNewTab = [&] {
            fx.trigger("New1");
            f.MemoLinesTextSet("x");
            f.MemoSelStartSet(1);
            QApplication::clipboard()->setText("P");
            fx.trigger("RunMacro1");
            QCOMPARE(f.MemoLinesTextGet(), expected);
            QCOMPARE(f.currentEditor()->macros()->bookmark(3), QPoint(2, 2));
            QVERIFY(f.tabs()[f.currentTag()].modified);
        };
        playInNewTab();

        const QString file = fx.path("m.txt");
        // The save path is queued before Save is triggered, so the save dialog gets it.
        fx.dialogs->answer(saveAs(file));
        fx.trigger("SaveMacroFile1");
        QCOMPARE(readMacroFile(AppFixture::read(file)).events, macro);
        // Emptying the macro makes the load the only way it can come back.
        MacroRecorder::of(f).setMacro({});
        fx.dialogs->answer(QStringList{file});
        fx.trigger("LoadMacroFile1");
        QCOMPARE(MacroRecorder::of(f).macro(), macro);
        playInNewTab();
        // Neither saving, loading nor playing showed a message.
        QCOMPARE(fx.dialogs->messages(), QStringList());
        f.hide();
    }

    void runMultipleTimes_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("text");
        // Only a positive number runs the macro that many times; text, 0, a negative count or
        // Cancel runs nothing.
        QTest::newRow("3") << QVariant("3") << "ababab";
        QTest::newRow("not a number") << QVariant("x") << "";
        QTest::newRow("0") << QVariant("0") << "";
        QTest::newRow("negative") << QVariant("-2") << "";
        QTest::newRow("cancel") << QVariant() << "";
    }
    void runMultipleTimes()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, text);
        AppFixture fx;
        TAppForm &f = fx.f();
        // Recording once enables Run; setMacro then replaces whatever was recorded with "a" and
        // "b".
        fx.trigger("StartRecording1");
        fx.trigger("StopRecording1");
        MacroRecorder::of(f).setMacro({MacroEvent::typed(u'a'), MacroEvent::typed(u'b')});
        fx.dialogs->answer(answer);
        fx.trigger("RunMacroMultipleTimes1");
        // value(0) yields an empty entry if no dialog was asked, so a missing prompt fails the
        // compare instead of crashing.
        QCOMPARE(fx.dialogs->asked.value(0).title, QString("Run Macro"));
        QCOMPARE(fx.dialogs->asked.value(0).text, QString("Number of Times:"));
        QCOMPARE(fx.dialogs->asked.value(0).proposed, QString("1"));
        QCOMPARE(f.MemoLinesTextGet(), text);
    }

    // Every damaged file loads its whole events, says what it skipped, and
    // leaves Run available.
    void damagedFilesLoadWhatIsWhole()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // One event of each constructor kind, so a cut can fall inside any of them.
        const Macro all{MacroEvent::typed(u'a'), MacroEvent::inserted("bc"), MacroEvent::basic(509),
                        MacroEvent::position(17, 1, 1)};
        const QByteArray good = writeMacroFile(all);
        QList<QPair<QByteArray, int>> files;   // bytes, events expected
        // For each cut length, whole counts the leading events whose own file fits in those bytes:
        // cut 0 gives 0, and the full file minus one byte loses only the last event.
        for (qsizetype cut = 0; cut < good.size(); ++cut) {
            int whole = 0;
            while (whole < all.size() && writeMacroFile(all.mid(0, whole + 1)).size() <= cut)
                ++whole;
            files.append({good.left(cut), whole});
        }
        // The bytes of one whole event, placed after each hand-made header below.
        const QByteArray one = le16(511) + le16('q') + '\x01';
        // The header claims 0x7FFFFFFF events, but only one follows.
        files.append({le32(0x7FFFFFFF) + one, 1});                               // huge count
        // The second event declares a string far longer than the file.
        files.append({le32(2) + one + le16(630) + le32(0x7FFFFFFF) + le16('x'), 1});   // huge string length
        // An unknown command between two good events: only the event before it loads.
        files.append({le32(3) + one + le16(4242) + '\x01' + one, 1});           // unknown command
        for (const auto &[bytes, expected] : files) {
            const QString path = fx.write("damaged.txt", bytes);
            fx.dialogs->asked.clear();
            fx.dialogs->answer(QStringList{path});
            fx.trigger("LoadMacroFile1");
            // Loading through the menu gives the same events as readMacroFile on those bytes.
            QCOMPARE(MacroRecorder::of(f).macro(), readMacroFile(bytes).events);
            QCOMPARE(int(MacroRecorder::of(f).macro().size()), expected);
            const QStringList shown = fx.dialogs->messages();
            // Each damaged file is reported once, and Run stays available for what loaded.
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith("The macro file"), qPrintable(shown[0]));
            QVERIFY(f.action("RunMacro1")->isEnabled());
        }
        // After the loop the messages are those of the last file, the unknown-command case.
        QVERIFY(fx.dialogs->messages().value(0).contains("unknown command (4242)"));
    }

    void unreadableFileChangesNothing()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        MacroRecorder::of(f).setMacro({MacroEvent::typed(u'z')});
        fx.dialogs->answer(QStringList{fx.path("missing.txt")});
        fx.trigger("LoadMacroFile1");
        // A missing file is an error; the macro held before is kept and Run stays disabled as
        // before.
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        QCOMPARE(int(MacroRecorder::of(f).macro().size()), 1);
        QVERIFY(!f.action("RunMacro1")->isEnabled());
    }

    // Ctrl+Shift+R starts and stops in a watched editor; an editor never
    // watched records nothing.
    void recorderKeysAndWatchedEditors()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        QWidget *first = focusEditor(f);
        QVERIFY(first);
        // Starting and stopping once through the menu makes the first editor a watched one.
        fx.trigger("StartRecording1");
        fx.trigger("StopRecording1");
        // Ctrl+Shift+R pressed in the watched editor starts recording.
        QTest::keyClick(first, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(MacroRecorder::of(f).recording());
        QTest::keyClicks(first, "k");
        fx.trigger("New1");
        QWidget *second = f.currentEditor()->view()->widget();
        second->setFocus();
        // The new tab's editor is never watched, so "zz" typed there stays out of the macro.
        QTest::keyClicks(second, "zz");
        // The same keys in the first editor stop the recording, leaving just the "k".
        QTest::keyClick(first, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!MacroRecorder::of(f).recording());
        QCOMPARE(MacroRecorder::of(f).macro(), Macro({MacroEvent::typed(u'k')}));
        QCOMPARE(f.action("StartRecording1")->isEnabled(), true);
        f.hide();
    }

    // The classic engine records its own key commands and plays them back.
    void classicEngineRecordsAndPlays()
    {
        AppFixture fx("memo");
        TAppForm &f = fx.f();
        QWidget *w = focusEditor(f);
        QVERIFY(w);
        MacroRecorder &r = MacroRecorder::of(f);
        // Watching and starting go straight to the recorder, since the classic engine's Macro menu
        // is hidden.
        r.watch(f.currentEditor());
        r.start();
        QTest::keyClicks(w, "ab");
        QTest::keyClick(w, Qt::Key_Return);
        // After Return, Shift+Left selects the line break, and typing "c" replaces it, giving
        // "abc".
        QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(w, "c");
        r.stop();
        QCOMPARE(f.MemoLinesTextGet(), QString("abc"));
        fx.trigger("New1");
        // Playing twice into an empty tab types "abc" two times.
        r.play(f.currentEditor(), 2);
        QCOMPARE(f.MemoLinesTextGet(), QString("abcabc"));
        f.hide();
    }

    // A long macro with line breaks, caret moves, deletions and the clipboard
    // plays in the classic engine as in the programmer's, as one undo step.
    void classicPlaysLongMacroLikeProgrammers()
    {
        Macro m;
        // 400 rounds of typing, inserting and caret moves; every 50th round adds a copy and paste
        // group, eight groups in all.
        for (int i = 0; i < 400; ++i) {
            m << MacroEvent::typed(QChar(u'a' + i % 26)) << MacroEvent::inserted(QStringLiteral("word "))
              << MacroEvent::basic(509) << MacroEvent::inserted(QStringLiteral("line ")) << MacroEvent::basic(1)
              << MacroEvent::basic(501) << MacroEvent::basic(2) << MacroEvent::basic(7)
              << MacroEvent::typed(u'z') << MacroEvent::basic(8) << MacroEvent::basic(502);
            if (i % 50 == 49)
                m << MacroEvent::basic(15) << MacroEvent::basic(108) << MacroEvent::basic(MacroCommand::Copy)
                  << MacroEvent::basic(16) << MacroEvent::basic(509) << MacroEvent::basic(MacroCommand::Paste);
        }
        QString expected;
        QPoint caret;
        for (const char *engine : {"syn", "memo"}) {
            AppFixture fx(engine);
            TAppForm &f = fx.f();
            MacroRecorder &r = MacroRecorder::of(f);
            r.setMacro(m);
            EditorEngine *e = f.currentEditor();
            // play() returns 0 for this run on both engines.
            QCOMPARE(r.play(e, 1), qint64(0));
            // The first engine sets the reference text and caret that the classic engine must
            // match.
            if (expected.isNull()) {
                expected = e->textGet();
                caret = QPoint(e->caretX(), e->caretY());
                QCOMPARE(e->linesCount(), 409);
                continue;
            }
            QVERIFY(e->textGet() == expected);
            QCOMPARE(QPoint(e->caretX(), e->caretY()), caret);
            // A single undo empties the text, so the whole playback counted as one undo step.
            e->undo();
            QVERIFY(e->textGet().isEmpty());
        }
    }
};

QTEST_MAIN(MacroTest)
#include "qtest_macro.moc"
