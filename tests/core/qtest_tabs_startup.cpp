// Deferred start-up: the command line, the recovery offer, printing and
// closing on request, and the lifecycle hooks other areas plug into.
#include "core/gui/AppForm.h"
#include "core/gui/Startup.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each registered hook below appends one entry here when it runs, in call order. The registrars
// live for the whole process and fire for every form built, so a test clears this list right
// before the step it checks.
QStringList g_hookCalls;

// Constructed at namespace scope, so the hook is registered before main runs and before any test
// creates a form; it only records that the spell-language stage reached it.
const LifecycleRegistrar spellHook(LifecycleStage::SpellLanguages, [](TAppForm &, int) {
    g_hookCalls << "spell";
    return true;
});
const LifecycleRegistrar recoveryHook(LifecycleStage::RecoveryTimer, [](TAppForm &, int) {
    g_hookCalls << "recovery-timer";
    return true;
});
// This hook records the tag it is handed, so a test can tell which tab was being closed; for
// example, "closing 2" means the tab with tag 2.
const LifecycleRegistrar closingHook(LifecycleStage::TabClosing, [](TAppForm &, int tag) {
    g_hookCalls << QStringLiteral("closing %1").arg(tag);
    return true;
});

// Owns the temporary folder that holds settings.ini and the test files, plus the form. dialogs and
// platform are plain pointers into objects the form takes over as unique_ptrs, so they stay valid
// only while form lives.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs *dialogs = nullptr;
    RecordingPlatform *platform = nullptr;
    std::unique_ptr<TAppForm> form;

    // Writes a settings.ini with only the section header, so every form starts from a file that
    // exists.
    Fixture() { settings({}); }
    // WriteOnly truncates, so each call replaces the whole file. extra must bring its own CRLF
    // line ends, for example "UnsavedChanges=Yes\r\n".
    void settings(const QByteArray &extra)
    {
        QFile ini(dir.filePath("settings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Settings]\r\n" + extra);
    }
    // Writes the bytes exactly as given and returns the absolute path, ready to pass as a
    // command-line argument.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    // The answers are queued on the dialogs before the form takes ownership of them. With
    // deferredStart off, start-up does not run on its own: startupDone stays false until the test
    // calls TimerFormShowTimer.
    TAppForm &create(const QStringList &arguments, const QList<DialogButton> &answers = {})
    {
        AppFormOptions o;
        o.dataFolder = dir.path();
        auto d = std::make_unique<ScriptedDialogs>();
        auto p = std::make_unique<RecordingPlatform>();
        // The raw pointers are taken before the moves below, because std::move leaves d and p
        // null.
        dialogs = d.get();
        platform = p.get();
        for (DialogButton b : answers)
            d->answerButton(b);
        o.dialogs = std::move(d);
        o.platform = std::move(p);
        o.arguments = arguments;
        o.deferredStart = false;
        // Assigning a new form destroys any previous one, along with the dialogs and platform the
        // raw pointers referred to.
        form = std::make_unique<TAppForm>(std::move(o));
        return *form;
    }
    // Opens settings.ini from disk each time and returns "<absent>" for a missing key. This lets
    // recoveryOffer tell a removed marker apart from an empty one.
    QString stored(const QString &key)
    {
        SettingsStore s;
        s.open(dir.filePath("settings.ini"));
        return s.ReadString("Settings", key, "<absent>");
    }
};

QByteArray numberedLines(int n)
{
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += "line " + QByteArray::number(i) + "\r\n";
    return out;
}
}

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void grammar_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("paths");
        // Each row gives the arguments and the expected result: the print and close switches, the
        // caret line and column (0 when unset), and the leftover paths.
        QTest::newRow("empty") << QStringList() << false << false << 0 << 0 << QStringList();
        QTest::newRow("switches") << QStringList({"/p", "/close"}) << true << true << 0 << 0 << QStringList();
        QTest::newRow("long switches") << QStringList({"/print", "/c"}) << true << true << 0 << 0 << QStringList();
        // Switch matching is case-sensitive: "/P" and "/Close" are not switches, so they stay as
        // paths.
        QTest::newRow("case-sensitive") << QStringList({"/P", "/Close"}) << false << false << 0 << 0
                                        << QStringList({"/P", "/Close"});
        QTest::newRow("line and column") << QStringList({"notes.txt", "12", "5"}) << false << false << 12 << 5
                                         << QStringList({"notes.txt"});
        // The first positive number sets the line and every later one sets the column. With 3, 4,
        // 9: line becomes 3, the column becomes 4, then 9 overwrites it.
        QTest::newRow("later numbers set the column") << QStringList({"3", "4", "9"}) << false << false << 3 << 9
                                                      << QStringList();
        // Only plain positive decimals count as numbers. Zero, signs, exponents, leading spaces
        // and values beyond int range (99999999999) are all kept as paths.
        QTest::newRow("not positive numbers are paths")
            << QStringList({"0", "-3", "+4", "1e3", " 7", "99999999999"}) << false << false << 0 << 0
            << QStringList({"0", "-3", "+4", "1e3", " 7", "99999999999"});
        QTest::newRow("order kept") << QStringList({"b.txt", "/p", "a.txt", "007"}) << true << false << 7 << 0
                                    << QStringList({"b.txt", "a.txt"});
    }
    void grammar()
    {
        QFETCH(QStringList, args);
        const CommandLineRequest r = parseCommandLine(args);
        QTEST(r.print, "print");
        QTEST(r.close, "close");
        QTEST(r.caretLine, "line");
        QTEST(r.caretColumn, "column");
        QTEST(r.paths, "paths");
    }

    void commandLineFilesAndErrors()
    {
        Fixture fx;
        const QString first = fx.file("first.txt", numberedLines(20));
        const QString second = fx.file("second.txt", "second");
        QDir(fx.dir.path()).mkpath("folder");
        const QString folder = fx.dir.filePath("folder");
        const QString missing = fx.dir.filePath("missing.txt");
        g_hookCalls.clear();
        // The folder and the missing file sit between the two real files, to show that bad
        // arguments are reported without stopping the ones after them.
        TAppForm &f = fx.create({first, folder, second, missing, "12", "5"});
        QVERIFY(!f.startupDone());
        QVERIFY(!f.ReadyFlag);
        // This single call runs the whole start-up pass: opening files, placing the caret,
        // reporting errors and calling the hooks.
        f.TimerFormShowTimer();
        QVERIFY(f.startupDone());
        QVERIFY(f.ReadyFlag);
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->tabText(0), QString("first.txt"));
        QCOMPARE(f.tabBar()->tabText(1), QString("second.txt"));
        // The caret goes to the first tab after everything was opened.
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.currentEditor()->caretY(), 12);
        QCOMPARE(f.currentEditor()->caretX(), 5);
        // Errors come out in argument order, one message per bad path, and no tab is opened for
        // either path.
        QCOMPARE(fx.dialogs->messages(), QStringList({folder + " is a directory!", missing + " does not exist!"}));
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // The spell hook runs before the recovery-timer hook. No closing hook runs, because no tab
        // was closed.
        QCOMPARE(g_hookCalls, QStringList({"spell", "recovery-timer"}));
        // One pass only.
        f.TimerFormShowTimer();
        QCOMPARE(f.tabBar()->count(), 2);
    }

    void relativePathsAndLineOnly()
    {
        Fixture fx;
        fx.file("rel.txt", numberedLines(5));
        const QString old = QDir::currentPath();
        // A relative argument is resolved against the current directory at the time of the
        // start-up pass, so the directory is restored only after that pass.
        QDir::setCurrent(fx.dir.path());
        TAppForm &f = fx.create({"rel.txt", "4"});
        f.TimerFormShowTimer();
        QDir::setCurrent(old);
        QCOMPARE(f.Tabs[f.CurrentTabTag].fileName, fx.dir.filePath("rel.txt"));
        // A single number sets only the caret line.
        QCOMPARE(f.MemoCaretY(), 4);
    }

    void closeFlagClosesWindow()
    {
        Fixture fx;
        const QString a = fx.file("a.txt", "alpha");
        fx.file("temp2.txt", "scratch");
        // /c closes the window after start-up. The test checks that temp2.txt in the data folder
        // is deleted and that no dialog is shown.
        TAppForm &f = fx.create({"/c", a});
        f.show();
        f.TimerFormShowTimer();
        QVERIFY(!f.isVisible());
        QVERIFY(!QFile::exists(fx.dir.filePath("temp2.txt")));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    void printWithoutPrinter()
    {
        // The test relies on printing failing, so it cannot run on a machine that has a default
        // printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed");
        Fixture fx;
        const QString a = fx.file("a.txt", "alpha");
        TAppForm &f = fx.create({"/p", "/c", a});
        f.show();
        f.TimerFormShowTimer();
        QCOMPARE(fx.dialogs->messages(), QStringList({"Printer not found!"}));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // The close request is dropped when printing failed.
        QVERIFY(f.isVisible());
        f.hide();
    }

    void recoveryOffer_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("tmpFile");
        // The question is asked only when the marker is set, AutoRecover.tmp exists, and
        // AutoRecover is not False. Afterwards the marker reads "Yes" after a Yes or when
        // AutoRecover is False, and is empty after a No or when the file is missing.
        QTest::addColumn<int>("answer");          // -1: no question expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("marker");      // UnsavedChanges afterwards, on disk
        QTest::newRow("yes, unnamed") << QByteArray("UnsavedChanges=Yes\r\n") << true << int(DialogButton::Yes)
                                      << "recovered\r\ntext" << "New 1" << "Yes";
        // With AutoRecoverFilename set, the recovered tab takes that file's name as its caption
        // and that path as its fileName, instead of "New 1".
        QTest::newRow("yes, named") << QByteArray("UnsavedChanges=Yes\r\nAutoRecoverFilename=/some/where/notes.txt\r\n")
                                    << true << int(DialogButton::Yes) << "recovered\r\ntext" << "notes.txt" << "Yes";
        QTest::newRow("no") << QByteArray("UnsavedChanges=Yes\r\n") << true << int(DialogButton::No) << ""
                            << "New 1" << "";
        QTest::newRow("marker without file") << QByteArray("UnsavedChanges=Yes\r\n") << false << -1 << "" << "New 1"
                                             << "";
        QTest::newRow("no marker") << QByteArray() << true << -1 << "" << "New 1" << "<absent>";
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
        Fixture fx;
        fx.settings(settings);
        if (tmpFile)
            fx.file("AutoRecover.tmp", "recovered\r\ntext");
        // An answer of -1 queues nothing. Otherwise the int is cast back to the DialogButton it
        // was stored from.
        TAppForm &f = fx.create({}, answer >= 0 ? QList<DialogButton>{DialogButton(answer)} : QList<DialogButton>{});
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
        QCOMPARE(f.windowTitle(), caption + " - TESSARY - Scrivora");
        QCOMPARE(fx.stored("UnsavedChanges"), marker);
        const bool recovered = answer == int(DialogButton::Yes);
        // Only recovered text leaves the tab modified; every other row ends with an unmodified
        // tab.
        QCOMPARE(f.Tabs[f.CurrentTabTag].modified, recovered);
        if (recovered && caption == "notes.txt")
            QCOMPARE(f.Tabs[f.CurrentTabTag].fileName, QString("/some/where/notes.txt"));
        if (recovered && caption == "New 1")
            QVERIFY(f.Tabs[f.CurrentTabTag].fileName.isEmpty());
    }

    void recoveryDoesNotOverwriteCommandLineFile()
    {
        Fixture fx;
        fx.settings("UnsavedChanges=Yes\r\n");
        fx.file("AutoRecover.tmp", "recovered");
        const QString a = fx.file("a.txt", "alpha");
        // Answering Yes puts the recovered text in a second tab. The command-line file stays in
        // the first tab, and that tab stays current.
        TAppForm &f = fx.create({a}, {DialogButton::Yes});
        f.TimerFormShowTimer();
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.MemoLinesTextGet(), QString("alpha"));
        QCOMPARE(f.Tabs[f.CurrentTabTag].fileName, a);
        f.activateTab(1);
        QCOMPARE(f.MemoLinesTextGet(), QString("recovered"));
    }

    void handOver()
    {
        Fixture fx;
        const QString a = fx.file("a.txt", "alpha");
        const QString b = fx.file("b.txt", "beta");
        QDir(fx.dir.path()).mkpath("folder");
        TAppForm &f = fx.create({a});
        f.TimerFormShowTimer();
        // New1 adds an unused second tab and makes it current.
        f.action("New1")->trigger();
        // An open file only activates its tab; the unused active tab takes a new one.
        f.handOverReceived(a);
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        f.activateTab(1);
        // Tab 1 is still unused, so b loads into it rather than into a third tab.
        f.handOverReceived(b);
        QCOMPARE(f.tabBar()->count(), 2);
        QCOMPARE(f.tabBar()->tabText(1), QString("b.txt"));
        QCOMPARE(f.MemoLinesTextGet(), QString("beta"));
        // A folder and a missing path each produce one error message and add no tab.
        f.handOverReceived(fx.dir.filePath("folder"));
        f.handOverReceived(fx.dir.filePath("gone.txt"));
        QCOMPARE(fx.dialogs->messages(), QStringList({fx.dir.filePath("folder") + " is a directory!",
                                                      fx.dir.filePath("gone.txt") + " does not exist!"}));
        QCOMPARE(f.tabBar()->count(), 2);
        // An empty path adds no tab.
        f.handOverReceived(QString());
        QCOMPARE(f.tabBar()->count(), 2);
    }

    void tabClosingHookSeesTheTag()
    {
        Fixture fx;
        TAppForm &f = fx.create({});
        f.action("New1")->trigger();
        g_hookCalls.clear();
        // The tab New1 created carries tag 2, and the closing hook receives that tag.
        f.action("CloseTab1")->trigger();
        QCOMPARE(g_hookCalls, QStringList({"closing 2"}));
    }
};

QTEST_MAIN(StartupTest)
#include "qtest_tabs_startup.moc"
