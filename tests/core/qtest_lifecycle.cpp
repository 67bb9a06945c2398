// The window's life: deferred start-up with the command line and closing on
// request, the hand-over from a later start, and the lifecycle hooks other
// areas plug into.
#include "core/DataFolder.h"
#include "core/gui/Lifecycle.h"
#include "support/AppFixture.h"
#include "support/TextSamples.h"

#include <QFile>
#include <QTabBar>
#include <QtTest>

namespace {
// Every registered hook appends its own word here, so a test can compare the order in which stages
// ran; tests clear the list before the step they check.
QStringList g_hookCalls;

// The registrars are objects at namespace scope, so all three hooks are registered before `main`
// runs and before any window is created. Each hook returns true.
const LifecycleRegistrar spellHook(LifecycleStage::SpellLanguages, [](TAppForm &, int) {
    g_hookCalls << "spell";
    return true;
});
const LifecycleRegistrar recoveryHook(LifecycleStage::RecoveryTimer, [](TAppForm &, int) {
    g_hookCalls << "recovery-timer";
    return true;
});
// Records the tag it receives, not the tab index, so a test can tell which tab was being closed.
const LifecycleRegistrar closingHook(LifecycleStage::TabClosing, [](TAppForm &, int tag) {
    g_hookCalls << QStringLiteral("closing %1").arg(tag);
    return true;
});
}

class LifecycleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests and leaves the variable set but empty, so no value from the outer
    // environment reaches the windows built here.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void commandLineFilesAndErrors()
    {
        // With WindowLater the window is not built until `create()`, so the files named on the
        // command line can be written first.
        AppFixture fx(AppFixture::WindowLater{});
        const QString first = fx.write("first.txt", numberedLines(20));
        const QString second = fx.write("second.txt", "second");
        QDir(fx.dir.path()).mkpath("folder");
        const QString folder = fx.dir.filePath("folder");
        const QString missing = fx.dir.filePath("missing.txt");
        g_hookCalls.clear();
        TAppForm &f = fx.create({first, folder, second, missing, "12", "5"});
        // Nothing is opened in the constructor; the first show-timer call does the whole start-up.
        QVERIFY(!f.startupDone());
        QVERIFY(!f.readyFlag());
        f.TimerFormShowTimer();
        QVERIFY(f.startupDone());
        QVERIFY(f.readyFlag());
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->tabText(0), QString("first.txt"));
        QCOMPARE(f.tabBar()->tabText(1), QString("second.txt"));
        // The caret goes to the first tab after everything was opened.
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.currentEditor()->caretY(), 12);
        QCOMPARE(f.currentEditor()->caretX(), 5);
        // Each bad argument gets its own error, in command-line order, and no tab is made for
        // either.
        QCOMPARE(fx.dialogs->messages(), QStringList({folder + " is a directory!", missing + " does not exist!"}));
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // Start-up runs the spell stage before the recovery-timer stage, once each; the closing
        // hook does not fire.
        QCOMPARE(g_hookCalls, QStringList({"spell", "recovery-timer"}));
        // One pass only.
        f.TimerFormShowTimer();
        QCOMPARE(f.tabBar()->count(), 2);
    }

    void relativePathsAndLineOnly()
    {
        AppFixture fx(AppFixture::WindowLater{});
        fx.write("rel.txt", numberedLines(5));
        const QString old = QDir::currentPath();
        // The relative name is resolved during the timer call, so the current folder must be
        // switched before that call and restored only after it.
        QDir::setCurrent(fx.dir.path());
        TAppForm &f = fx.create({"rel.txt", "4"});
        f.TimerFormShowTimer();
        QDir::setCurrent(old);
        // The tab keeps the absolute path, not the relative name it was given.
        QCOMPARE(f.tabs()[f.currentTag()].fileName, fx.dir.filePath("rel.txt"));
        // A single number after the file moves only the caret line.
        QCOMPARE(f.MemoCaretY(), 4);
    }

    void closeFlagClosesWindow()
    {
        AppFixture fx(AppFixture::WindowLater{});
        const QString a = fx.write("a.txt", "alpha");
        fx.write("temp2.txt", "scratch");
        // "/c" makes the window close once start-up has finished. The scratch file temp2.txt must
        // be gone afterwards. a.txt is unmodified, so no save question is asked.
        TAppForm &f = fx.create({"/c", a});
        f.show();
        f.TimerFormShowTimer();
        QVERIFY(!f.isVisible());
        QVERIFY(!QFile::exists(fx.dir.filePath("temp2.txt")));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    void handOver()
    {
        AppFixture fx(AppFixture::WindowLater{});
        const QString a = fx.write("a.txt", "alpha");
        const QString b = fx.write("b.txt", "beta");
        QDir(fx.dir.path()).mkpath("folder");
        TAppForm &f = fx.create({a});
        f.TimerFormShowTimer();
        // Adds an unused tab at index 1 and makes it active.
        f.action("New1")->trigger();
        // An open file only activates its tab; the unused active tab takes a new one.
        f.handOverReceived(a);
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        // Makes the unused tab active again, so the next file is loaded into it instead of getting
        // a new tab.
        f.activateTab(1);
        f.handOverReceived(b);
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->tabText(1), QString("b.txt"));
        QCOMPARE(f.MemoLinesTextGet(), QString("beta"));
        // A folder and a missing file passed on by a later start get the same messages as on the
        // command line, and neither adds a tab.
        f.handOverReceived(fx.dir.filePath("folder"));
        f.handOverReceived(fx.dir.filePath("gone.txt"));
        QCOMPARE(fx.dialogs->messages(), QStringList({fx.dir.filePath("folder") + " is a directory!",
                                                      fx.dir.filePath("gone.txt") + " does not exist!"}));
        QCOMPARE(f.tabBar()->count(), 2);
        // An empty path changes nothing.
        f.handOverReceived(QString());
        QCOMPARE(f.tabBar()->count(), 2);
    }

    void tabClosingHookSeesTheTag()
    {
        AppFixture fx(AppFixture::WindowLater{});
        // An empty argument list leaves the single start tab with tag 1, so the tab added by New1
        // gets tag 2.
        TAppForm &f = fx.create({});
        f.action("New1")->trigger();
        g_hookCalls.clear();
        f.action("CloseTab1")->trigger();
        // The new tab sits at index 1, but the hook receives its tag, 2.
        QCOMPARE(g_hookCalls, QStringList({"closing 2"}));
    }

    // settings.ini read before the window (for the single-instance question)
    // is handed over, not parsed again: a change on disk in between is not seen.
    void settingsReadBeforeTheWindowAreTakenOver()
    {
        AppFixture fx(AppFixture::WindowLater{}, "memo", "AllowMultipleInstances=False\r\n");
        // The store is read the way it is read before any window exists. It sees
        // AllowMultipleInstances=False.
        SettingsStore early;
        QVERIFY(early.open(fx.path("settings.ini")));
        QVERIFY(!multipleInstancesAllowedIn(early));
        fx.earlySettings = early;
        // The file is overwritten after the early read. The window still gets the "memo" engine
        // and the AllowMultipleInstances key, so it took over the early store instead of reading
        // the file again.
        fx.write("settings.ini", "[Settings]\r\nTextEngine=syn\r\n");
        QCOMPARE(fx.create().textEngineName(), QString("memo"));
        QCOMPARE(fx.f().Ini.ReadString(kSettings, "AllowMultipleInstances", ""), QString("False"));
        // A store read from another file is not taken: the window reads its own.
        fx.write("other.ini", "[Settings]\r\nTextEngine=memo\r\n");
        SettingsStore other;
        QVERIFY(other.open(fx.path("other.ini")));
        fx.earlySettings = other;
        // Drops the first window so that `create()` builds a fresh one. That window ignores the
        // store from other.ini and reads "syn" from the settings.ini now on disk.
        fx.form.reset();
        QCOMPARE(fx.create().textEngineName(), QString("syn"));
    }
};

// Generates `main`, which runs every private slot as a test in declaration order.
QTEST_MAIN(LifecycleTest)
#include "qtest_lifecycle.moc"
