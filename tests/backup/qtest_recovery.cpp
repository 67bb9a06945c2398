// The offer after an unclean exit, at the end of the deferred start-up.
#include "support/AppFixture.h"

#include <QTabBar>
#include <QtTest>

// Each case builds a window over settings written before it exists, then calls the deferred
// start-up's timer handler directly, and that is where the recovery offer is made.
class RecoveryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // The marker column holds UnsavedChanges as stored after the start-up: "Yes" when kept, empty
    // when cleared, and "<absent>" when the key was never written.
    void recoveryOffer_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("tmpFile");
        QTest::addColumn<int>("answer");          // -1: no question expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("marker");      // UnsavedChanges afterwards, on disk
        QTest::newRow("yes, unnamed") << QByteArray("UnsavedChanges=Yes\r\n") << true << int(DialogButton::Yes)
                                      << "recovered\r\ntext" << "New 1" << "Yes";
        QTest::newRow("yes, named") << QByteArray("UnsavedChanges=Yes\r\nAutoRecoverFilename=/some/where/notes.txt\r\n")
                                    << true << int(DialogButton::Yes) << "recovered\r\ntext" << "notes.txt" << "Yes";
        // Declining clears the marker and leaves the new tab empty and unmodified.
        QTest::newRow("no") << QByteArray("UnsavedChanges=Yes\r\n") << true << int(DialogButton::No) << ""
                            << "New 1" << "";
        // A marker with no copy on disk brings no question, and the marker is cleared anyway.
        QTest::newRow("marker without file") << QByteArray("UnsavedChanges=Yes\r\n") << false << -1 << "" << "New 1"
                                             << "";
        // A copy without the marker is never offered.
        QTest::newRow("no marker") << QByteArray() << true << -1 << "" << "New 1" << "<absent>";
        // With auto recover off, the offer is skipped but the marker keeps its value.
        QTest::newRow("auto recover off") << QByteArray("UnsavedChanges=Yes\r\nAutoRecover=False\r\n") << true << -1
                                          << "" << "New 1" << "Yes";
    }
    void recoveryOffer()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, tmpFile);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, marker);
        AppFixture fx(AppFixture::WindowLater{}, "syn", settings);
        // The copy is written before the window is made, so it is already on disk when the
        // deferred start-up checks the folder.
        if (tmpFile)
            fx.write("AutoRecover.tmp", "recovered\r\ntext");
        TAppForm &f = fx.create();
        // The answer is scripted before the tick because TimerFormShowTimer asks the question
        // during the call.
        if (answer >= 0)
            fx.dialogs->answerButton(DialogButton(answer));
        f.TimerFormShowTimer();
        if (answer >= 0) {
            QCOMPARE(fx.dialogs->messages(),
                     QStringList({"The application didn't properly close last time. Would you like to load the "
                                  "auto-saved file?"}));
            QCOMPARE(fx.dialogs->asked[0].captions, QStringList({"Yes", "No"}));
        } else {
            QVERIFY(fx.dialogs->asked.isEmpty());
        }
        QCOMPARE(f.MemoLinesTextGet(), text);
        QCOMPARE(f.tabBar()->tabText(0), caption);
        // The title is built from the tab caption, for example "notes.txt - TESSARY - Scrivora".
        QCOMPARE(f.windowTitle(), caption + " - TESSARY - Scrivora");
        QCOMPARE(fx.stored("UnsavedChanges"), marker);
        const bool recovered = answer == int(DialogButton::Yes);
        // Only a recovered text leaves the tab modified. A stored AutoRecoverFilename becomes the
        // tab's file name; without one the tab stays unnamed.
        QCOMPARE(f.tabs()[f.currentTag()].modified, recovered);
        if (recovered && caption == "notes.txt")
            QCOMPARE(f.tabs()[f.currentTag()].fileName, QString("/some/where/notes.txt"));
        if (recovered && caption == "New 1")
            QVERIFY(f.tabs()[f.currentTag()].fileName.isEmpty());
    }

    void recoveryDoesNotOverwriteCommandLineFile()
    {
        AppFixture fx(AppFixture::WindowLater{}, "syn", "UnsavedChanges=Yes\r\n");
        fx.write("AutoRecover.tmp", "recovered");
        const QString a = fx.write("a.txt", "alpha");
        // The command-line file keeps the first, active tab, and the recovered text goes into a
        // second tab instead of replacing it.
        TAppForm &f = fx.create({a});
        fx.dialogs->answerButton(DialogButton::Yes);
        f.TimerFormShowTimer();
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.MemoLinesTextGet(), QString("alpha"));
        QCOMPARE(f.tabs()[f.currentTag()].fileName, a);
        f.activateTab(1);
        QCOMPARE(f.MemoLinesTextGet(), QString("recovered"));
    }
};

QTEST_MAIN(RecoveryTest)
#include "qtest_recovery.moc"
