// Auto save, auto recover, auto refresh and the change monitor, with their
// timers driven by calling the handlers: menu items and keys, each service's
// main path, and the questions about a changed or deleted file.
#include "backup/gui/AutoServices.h"
#include "backup/gui/Recovery.h"
#include "core/gui/Lifecycle.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalBlocker>
#include <QMenu>
#include <QTabBar>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>

namespace {
// When set, the next file access of a window queues the auto save and
// recovery ticks, as timers due at that moment would be: whatever runs the
// event loop during a load lets them run.
std::function<void()> g_tickDuringAccess;
const LifecycleRegistrar queueTicks(LifecycleStage::FileAccessStarting, 1000, [](TAppForm &, int) {
    if (auto tick = std::exchange(g_tickDuringAccess, nullptr))
        QTimer::singleShot(0, tick);
    return true;
});

const QString kChanged = "This file has been modified by another program.";
const QString kGone = "This file doesn't exist anymore.";

int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// A window after start-up with one file open in the active tab.
struct Services : AppFixture {
    QString file;
    explicit Services(const QByteArray &settings = {}, const QString &engine = "syn")
        : AppFixture(AppFixture::WindowLater{}, engine, settings)
    {
        file = write("doc.txt", "one\r\ntwo");
        create({file}, Start::Deferred);
    }
    AutoServices &s() { return AutoServices::of(f()); }
    // Typing may start a recovery copy (the tab turns modified): it is on
    // disk when this returns.
    void type(const QString &text)
    {
        f().MemoSelStartSet(f().MemoLinesTextGet().size());
        f().MemoSelTextSet(text);
        s().waitForWrites();
    }
    // A timer's tick and the write it starts on the worker, after the write
    // of an earlier tick.
    void autoSaveTick()
    {
        s().waitForWrites();
        s().TimerAutoSaveTimer();
        s().waitForWrites();
    }
    void recoverTick()
    {
        s().waitForWrites();
        s().TimerAutoRecoverTimer();
        s().waitForWrites();
    }
    // Another program writes the file; its time moves on by seconds so that
    // the change shows whatever the file system's time resolution.
    void writeOutside(const QByteArray &bytes, int secondsLater = 5)
    {
        const QDateTime before = QFileInfo(file).lastModified();
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Written out first: a later flush would stamp the file with the
        // clock's time, which two quick writes can share.
        QVERIFY(out.flush());
        QVERIFY(out.setFileTime(before.addSecs(secondsLater), QFileDevice::FileModificationTime));
    }
    bool checked(const char *id) { return f().action(QString::fromLatin1(id))->isChecked(); }
    QStringList questionsAbout(const QString &sentence)
    {
        QStringList out;
        for (const QString &m : dialogs->messages())
            if (m.contains(sentence))
                out << m;
        return out;
    }
};
}

class AutoServicesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // ------------------------------------------------------------ keys and menu

    void startFromKeys_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<bool>>("checks");    // save, recover, refresh, monitor
        QTest::addColumn<QList<int>>("intervals");  // 0: timer stopped
        QTest::newRow("no keys") << QByteArray() << QList<bool>{false, true, false, true}
                                 << QList<int>{0, 10000, 0, 1000};
        QTest::newRow("all switched") << QByteArray("AutoSave=True\r\nAutoSaveInterval=2500\r\nAutoRecover=False\r\n"
                                                    "AutoRefreshFile=True\r\nMonitorExternallyModifiedFile=False\r\n")
                                      << QList<bool>{true, false, true, false} << QList<int>{2500, 0, 5000, 0};
        QTest::newRow("odd values") << QByteArray("AutoSave=true\r\nAutoRecover=no\r\nAutoRecoverInterval=-5\r\n"
                                                  "AutoRefreshFile=yes\r\nMonitorExternallyModifiedFile=false\r\n")
                                    << QList<bool>{false, true, false, true} << QList<int>{0, 10000, 0, 1000};
    }
    void startFromKeys()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<bool>, checks);
        QFETCH(QList<int>, intervals);
        Services fx(settings);
        const char *items[] = {kAutoSaveItem, kAutoRecoverItem, kAutoRefreshItem, kMonitorItem};
        QTimer *timers[] = {&fx.s().autoSaveTimer(), &fx.s().autoRecoverTimer(), &fx.s().autoRefreshTimer(),
                            &fx.s().monitorTimer()};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(fx.checked(items[i]), checks[i]);
            QCOMPARE(timers[i]->isActive() ? timers[i]->interval() : 0, intervals[i]);
        }
    }

    void menuTogglesStoreTheirKeys()
    {
        Services fx("AutoSaveInterval=3000\r\nAutoRecoverInterval=4000\r\n");
        struct Row { const char *item, *key; QTimer *timer; int interval; };
        const Row rows[] = {
            {kAutoSaveItem, "AutoSave", &fx.s().autoSaveTimer(), 3000},
            {kAutoRecoverItem, "AutoRecover", &fx.s().autoRecoverTimer(), 4000},
            {kAutoRefreshItem, "AutoRefreshFile", &fx.s().autoRefreshTimer(), 5000},
            {kMonitorItem, "MonitorExternallyModifiedFile", &fx.s().monitorTimer(), 1000},
        };
        for (const Row &r : rows) {
            const bool was = fx.checked(r.item);
            fx.trigger(r.item);
            QCOMPARE(fx.checked(r.item), !was);
            QCOMPARE(fx.stored(r.key), was ? QString("False") : QString("True"));
            QCOMPARE(r.timer->isActive(), !was);
            if (!was)
                QCOMPARE(r.timer->interval(), r.interval);
            fx.trigger(r.item);
            QCOMPARE(fx.stored(r.key), was ? QString("True") : QString("False"));
            QCOMPARE(r.timer->isActive(), was);
        }
        QCOMPARE(fx.f().menu("Options/Backup")->actions().contains(fx.f().action(kAutoSaveItem)), true);
    }

    // ------------------------------------------------------------ auto save

    // A tick that comes while a file loads into a modified tab must not write
    // the old text under the new name.
    void noTickBetweenTheNewNameAndTheNewText()
    {
        Services fx("AutoSave=True\r\n");
        TAppForm &f = fx.f();
        fx.type("\r\nedited");
        const QString other = fx.write("other.txt", "OTHER");
        QPointer<AutoServices> s = &fx.s();
        g_tickDuringAccess = [s] {
            if (s) {
                s->TimerAutoSaveTimer();
                s->TimerAutoRecoverTimer();
            }
        };
        f.DosyaAc(other, 0);
        QCoreApplication::processEvents();
        QCOMPARE(AppFixture::read(other), QByteArray("OTHER"));
        QCOMPARE(f.MemoLinesTextGet(), QString("OTHER"));
        QCOMPARE(AppFixture::read(fx.file), QByteArray("one\r\ntwo"));
    }

    void autoSaveSavesTheActiveNamedTab()
    {
        Services fx("AutoSave=True\r\n");
        TAppForm &f = fx.f();
        fx.type("\r\nthree");
        fx.autoSaveTick();
        QCOMPARE(AppFixture::read(fx.file), QByteArray("one\r\ntwo\r\nthree"));
        QVERIFY(!f.tabs()[f.currentTag()].modified);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Auto Saved"));
        QCOMPARE(fx.stored("UnsavedChanges"), QString());

        // An unnamed tab and a tab that is not active are left alone.
        fx.type("!");
        const int named = f.currentTag();
        f.YeniSekmeOlustur();
        fx.type("unnamed");
        fx.autoSaveTick();
        QVERIFY(f.tabs()[named].modified);
        QVERIFY(f.tabs()[f.currentTag()].modified);
        QCOMPARE(AppFixture::read(fx.file), QByteArray("one\r\ntwo\r\nthree"));
        QVERIFY(fx.dialogs->asked.isEmpty());

        // Off: the timer stops.
        fx.trigger(kAutoSaveItem);
        QVERIFY(!fx.s().autoSaveTimer().isActive());
    }

    // A failing write and text the encoding cannot hold: no question, one
    // report however many ticks, the tab stays modified; saved once it can be.
    void failingAutoSaveReportsOnce()
    {
        Services fx("AutoSave=True\r\n");
        TAppForm &f = fx.f();
        QDir(fx.dir.path()).mkpath("sub");
        const QString inSub = fx.write("sub/inner.txt", "inner");
        f.DosyayiGuzelAc(inSub);
        fx.type(" edited");
        QVERIFY(QDir(fx.dir.path()).rename("sub", "moved"));
        for (int i = 0; i < 3; ++i)
            fx.autoSaveTick();
        QCOMPARE(fx.dialogs->messages().size(), 1);
        QVERIFY(fx.dialogs->messages()[0].startsWith("Failed to save!\rFile: " + inSub));
        QVERIFY(f.tabs()[f.currentTag()].modified);
        QVERIFY(QDir(fx.dir.path()).rename("moved", "sub"));
        fx.autoSaveTick();
        QCOMPARE(AppFixture::read(inSub), QByteArray("inner edited"));
        QVERIFY(!f.tabs()[f.currentTag()].modified);

        // ANSI cannot hold the arrow: Save would ask; a timer does not.
        fx.dialogs->asked.clear();
        fx.trigger("ANSI1");
        fx.type(QString::fromUtf8(" \xE2\x86\x92"));
        fx.autoSaveTick();
        fx.autoSaveTick();
        QCOMPARE(fx.dialogs->messages().size(), 1);
        QVERIFY(fx.dialogs->messages()[0].contains("cannot be saved in this encoding (ANSI)"));
        QCOMPARE(fx.dialogs->asked[0].buttons, QList<DialogButton>{DialogButton::OK});
        QCOMPARE(AppFixture::read(inSub), QByteArray("inner edited"));
        QVERIFY(f.tabs()[f.currentTag()].modified);
    }

    // ------------------------------------------------------------ auto recover

    void recoveryCopyOfTheActiveTab_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }
    void recoveryCopyOfTheActiveTab()
    {
        QFETCH(QString, engine);
        Services fx({}, engine);
        TAppForm &f = fx.f();
        const QString copy = fx.path("AutoRecover.tmp");
        fx.recoverTick();
        QVERIFY(!QFile::exists(copy));    // nothing unsaved yet
        QCOMPARE(fx.stored("AutoRecoverFilename"), QString("<absent>"));

        // The first change writes the copy at once, with the name beside it.
        fx.type("\r\nthree");
        QCOMPARE(AppFixture::read(copy), QByteArray("one\r\ntwo\r\nthree"));
        QCOMPARE(fx.stored("AutoRecoverFilename"), fx.file);
        QCOMPARE(modeOf(copy), 0600);
        fx.type(" four");
        fx.recoverTick();
        QCOMPARE(AppFixture::read(copy), QByteArray("one\r\ntwo\r\nthree four"));

        // A new tab with nothing unsaved: the copy and its name stay together.
        f.YeniSekmeOlustur();
        fx.recoverTick();
        QCOMPARE(fx.stored("AutoRecoverFilename"), fx.file);
        QCOMPARE(AppFixture::read(copy), QByteArray("one\r\ntwo\r\nthree four"));
        // Its first change replaces both.
        fx.type("fresh");
        QCOMPARE(fx.stored("AutoRecoverFilename"), QString());
        QCOMPARE(AppFixture::read(copy), QByteArray("fresh"));

        // Off: no copy, no timer.
        fx.trigger(kAutoRecoverItem);
        QVERIFY(!fx.s().autoRecoverTimer().isActive());
        fx.type(" more");
        QCOMPARE(AppFixture::read(copy), QByteArray("fresh"));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    // The copy is written on a worker: a tick with the text unchanged since
    // the last copy writes nothing, a tick during a write is not a second
    // write beside it but runs once the first is done, and closing the
    // window lets a write in progress finish.
    void recoveryTicksWriteOnlyNewText()
    {
        Services fx;
        TAppForm &f = fx.f();
        const QString copy = fx.path("AutoRecover.tmp");
        fx.type("x");
        const auto look = [&] {
            struct stat st {};
            ::stat(QFile::encodeName(copy).constData(), &st);
            return QPair<quint64, qint64>(st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        };
        const auto before = look();
        QTest::qWait(20);
        fx.recoverTick();
        fx.recoverTick();
        QCOMPARE(look(), before);

        f.MemoSelTextSet("y");
        fx.s().TimerAutoRecoverTimer();
        f.MemoSelTextSet("z");
        fx.s().TimerAutoRecoverTimer();    // the first write may still run
        fx.s().waitForWrites();
        QTRY_COMPARE(AppFixture::read(copy), QByteArray("one\r\ntwoxyz"));
        fx.s().waitForWrites();
        const auto last = look();
        fx.recoverTick();
        QCOMPARE(look(), last);

        // A write started just before the window closes is finished.
        fx.f().MemoSelTextSet(QString(200000, u'w'));
        fx.s().TimerAutoRecoverTimer();
        fx.form.reset();
        QVERIFY(AppFixture::read(copy).startsWith("one\r\ntwoxyz" + QByteArray(200000, 'w')));
    }

    // A copy left world-readable by anything before is made owner-only.
    void recoveryCopyIsOwnerOnly()
    {
        Services fx;
        const QString copy = fx.write("AutoRecover.tmp", "old");
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
        fx.type("x");
        QCOMPARE(AppFixture::read(copy), QByteArray("one\r\ntwox"));
        QCOMPARE(modeOf(copy), 0600);
    }

    // The checked encoding cannot hold the text: the copy is written so that
    // it reads back whole, and the offer at the next start brings it back.
    void recoveryCopyKeepsEveryCharacter()
    {
        const QString text = QString::fromUtf8("caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80");
        QString settings;
        {
            Services fx;
            fx.trigger("ANSI1");
            fx.f().MemoSelectAll();
            fx.f().MemoSelTextSet(text);
            fx.recoverTick();
            QVERIFY(fx.dialogs->asked.isEmpty());
            QCOMPARE(fx.f().tabs()[fx.f().currentTag()].encoding, TextEncoding::Ansi);
            QCOMPARE(fx.stored("UnsavedChanges"), QString("Yes"));
            // The next start, after an unclean exit, over the same folder.
            fx.form.reset();
            fx.create();
            fx.dialogs->answerButton(DialogButton::Yes);
            fx.f().TimerFormShowTimer();
            QCOMPARE(fx.dialogs->messages().size(), 1);
            QCOMPARE(fx.f().MemoLinesTextGet(), text);
            QCOMPARE(fx.f().tabs()[fx.f().currentTag()].fileName, fx.file);
            QVERIFY(fx.f().tabs()[fx.f().currentTag()].modified);
            // The recovered tab's file has not changed: the monitor is quiet.
            AutoServices::of(fx.f()).TimerFileMonitorTimer();
            QCOMPARE(fx.dialogs->messages().size(), 1);
            QVERIFY(AutoServices::of(fx.f()).watcher().files().contains(fx.file));
        }
    }

    void failingRecoveryCopyReportsOnce()
    {
        Services fx;
        // A folder in the copy's place: the rename over it fails.
        QVERIFY(QDir(fx.dir.path()).mkpath("AutoRecover.tmp/x"));
        fx.type("x");
        fx.recoverTick();
        fx.recoverTick();
        QCOMPARE(fx.dialogs->messages().size(), 1);
        QVERIFY(fx.dialogs->messages()[0].startsWith("Failed to save!\rFile: " + fx.path("AutoRecover.tmp")));
        QVERIFY(fx.f().tabs()[fx.f().currentTag()].modified);
    }

    // Settings that cannot be written: shown only in debug mode. The copy of
    // another document is not left under the old name meanwhile: it is
    // removed, and the new one written once its name can be stored.
    void recoveryTickWithLockedSettings()
    {
        Services fx;
        TAppForm &f = fx.f();
        const QString copy = fx.path("AutoRecover.tmp");
        fx.type("x");
        f.settings().setFlag(Setting::DebugMode, true);
        {
            QLockFile lock(fx.path("settings.ini.lock"));
            QVERIFY(lock.tryLock(0));
            f.YeniSekmeOlustur();
            fx.type("other");
            // The unclean-exit marker cannot be written either.
            QCOMPARE(fx.dialogs->messages().filter(QRegularExpression("^TimerAutoRecover Error\r")).size(), 1);
            QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
            QVERIFY(!QFile::exists(copy));
            QCOMPARE(fx.stored("AutoRecoverFilename"), fx.file);
        }
        fx.recoverTick();
        QCOMPARE(fx.stored("AutoRecoverFilename"), QString());
        QCOMPARE(AppFixture::read(copy), QByteArray("other"));
    }

    // ------------------------------------------------------------ auto refresh

    void autoRefreshReloadsAnUnmodifiedFile()
    {
        Services fx("AutoRefreshFile=True\r\n");
        TAppForm &f = fx.f();
        fx.writeOutside("changed\r\noutside");
        // The monitor only follows the time while auto refresh is on.
        fx.s().TimerFileMonitorTimer();
        QVERIFY(fx.dialogs->asked.isEmpty());
        fx.s().TimerAutoRefreshTimer();
        QCOMPARE(f.MemoLinesTextGet(), QString("changed\r\noutside"));
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Auto Refreshed"));
        QVERIFY(!f.tabs()[f.currentTag()].modified);

        // A modified tab is left alone.
        fx.type(" mine");
        fx.writeOutside("again", 10);
        fx.s().TimerAutoRefreshTimer();
        QCOMPARE(f.MemoLinesTextGet(), QString("changed\r\noutside mine"));
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    // A tick reads the file again only when another program changed it, and
    // the user keeps the caret line and the view's place.
    void autoRefreshOnlyWhenTheFileChanged_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << "syn";
        QTest::newRow("classic") << "memo";
    }
    void autoRefreshOnlyWhenTheFileChanged()
    {
        QFETCH(QString, engine);
        QByteArray lines;
        for (int i = 1; i <= 300; ++i)
            lines += "line " + QByteArray::number(i) + "\r\n";
        Services fx("AutoRefreshFile=True\r\n", engine);
        TAppForm &f = fx.f();
        fx.writeOutside(lines);
        fx.s().TimerAutoRefreshTimer();
        const int count = f.MemoLinesCount();
        QVERIFY(count >= 300);
        EditorEngine *e = f.currentEditor();
        e->setCaretY(200);
        e->view()->setFirstVisibleLine(180);
        f.status().setText(StatusPanel::Modified, QString());

        // Unchanged: nothing is read, the caret stays where it was.
        fx.s().TimerAutoRefreshTimer();
        QCOMPARE(e->caretY(), 200);
        QCOMPARE(e->view()->firstVisibleLine(), 180);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString());

        // Changed: read again, on the same line and with the same view.
        fx.writeOutside(lines + "one more\r\n", 10);
        fx.s().TimerAutoRefreshTimer();
        QCOMPARE(f.MemoLinesCount(), count + 1);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Auto Refreshed"));
        QCOMPARE(f.currentEditor()->caretY(), 200);
        QCOMPARE(f.currentEditor()->view()->firstVisibleLine(), 180);
    }

    void autoRefreshOfADeletedFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes closes") << int(DialogButton::Yes);
        QTest::newRow("no keeps the text") << int(DialogButton::No);
    }
    void autoRefreshOfADeletedFile()
    {
        QFETCH(int, answer);
        Services fx("AutoRefreshFile=True\r\n");
        TAppForm &f = fx.f();
        QVERIFY(QFile::remove(fx.file));
        // Ticks while the question is up do not ask again.
        fx.dialogs->onAsk = [&](const ScriptedDialogs::Asked &) {
            fx.s().TimerAutoRefreshTimer();
            fx.s().TimerFileMonitorTimer();
            QVERIFY(!fx.s().autoRefreshTimer().isActive());
        };
        fx.dialogs->answerButton(DialogButton(answer));
        fx.s().TimerAutoRefreshTimer();
        fx.dialogs->onAsk = {};
        QCOMPARE(fx.dialogs->messages(), QStringList({fx.file + "\r\r" + kGone + "\rDo you want to close the file?"}));
        QCOMPARE(fx.dialogs->asked[0].title, QString("Confirmation"));
        QCOMPARE(fx.dialogs->asked[0].captions, QStringList({"Yes", "No"}));
        if (answer == int(DialogButton::Yes)) {
            QCOMPARE(f.tabBar()->count(), 1);
            QVERIFY(f.tabs()[f.currentTag()].fileName.isEmpty());
            QVERIFY(fx.s().autoRefreshTimer().isActive());
            return;
        }
        QCOMPARE(f.MemoLinesTextGet(), QString("one\r\ntwo"));
        QVERIFY(!fx.checked(kAutoRefreshItem));
        QVERIFY(!fx.checked(kMonitorItem));
        QVERIFY(!fx.s().autoRefreshTimer().isActive());
        QVERIFY(!fx.s().monitorTimer().isActive());
        QVERIFY(f.action("ToolButtonSave")->isEnabled());
        QCOMPARE(fx.stored("AutoRefreshFile"), QString("True"));
        QCOMPARE(fx.stored("MonitorExternallyModifiedFile"), QString("<absent>"));
        // A new tab applies the keys again.
        f.YeniSekmeOlustur();
        QVERIFY(fx.checked(kAutoRefreshItem));
        QVERIFY(fx.s().autoRefreshTimer().isActive());
        QVERIFY(fx.s().monitorTimer().isActive());
    }

    // ------------------------------------------------------------ change monitor

    void changedFileAsksOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes reloads") << int(DialogButton::Yes);
        QTest::newRow("no keeps the text") << int(DialogButton::No);
    }
    void changedFileAsksOnce()
    {
        QFETCH(int, answer);
        Services fx("AutoSave=True\r\n");
        TAppForm &f = fx.f();
        fx.s().TimerFileMonitorTimer();
        QVERIFY(fx.dialogs->asked.isEmpty());    // unchanged: nothing to ask

        fx.type(" mine");
        fx.writeOutside("outside 1");
        // A second change while the question is up: no second question, and
        // auto save does not decide for the user.
        fx.dialogs->onAsk = [&](const ScriptedDialogs::Asked &) {
            QVERIFY(!fx.s().monitorTimer().isActive());
            fx.writeOutside("outside 2", 10);
            fx.s().TimerFileMonitorTimer();
            fx.autoSaveTick();
            QCOMPARE(AppFixture::read(fx.file), QByteArray("outside 2"));
        };
        fx.dialogs->answerButton(DialogButton(answer));
        fx.s().TimerFileMonitorTimer();
        fx.dialogs->onAsk = {};
        QCOMPARE(fx.dialogs->messages(), QStringList({fx.file + "\r\r" + kChanged + "\rDo you want to reload the file?"}));
        QVERIFY(fx.s().monitorTimer().isActive());
        QCOMPARE(f.MemoLinesTextGet(), answer == int(DialogButton::Yes) ? QString("outside 2") : QString("one\r\ntwo mine"));
        // Asked about once: the next tick is quiet.
        fx.s().TimerFileMonitorTimer();
        QCOMPARE(fx.dialogs->messages().size(), 1);
        // A later change asks again.
        fx.writeOutside("outside 3", 20);
        fx.s().TimerFileMonitorTimer();
        QCOMPARE(fx.questionsAbout(kChanged).size(), 2);
    }

    void deletedFileAsksOnce_data() { changedFileAsksOnce_data(); }
    void deletedFileAsksOnce()
    {
        QFETCH(int, answer);
        Services fx;
        TAppForm &f = fx.f();
        fx.type(" unsaved");
        QVERIFY(QFile::remove(fx.file));
        fx.dialogs->onAsk = [&](const ScriptedDialogs::Asked &) { fx.s().TimerFileMonitorTimer(); };
        fx.dialogs->answerButton(DialogButton(answer));
        if (answer == int(DialogButton::Yes))
            fx.dialogs->answerButton(DialogButton::No);   // the save-before-close question
        fx.s().TimerFileMonitorTimer();
        fx.dialogs->onAsk = {};
        QCOMPARE(fx.questionsAbout(kGone), QStringList({fx.file + "\r\r" + kGone + "\rDo you want to close the file?"}));
        if (answer == int(DialogButton::Yes)) {
            QVERIFY(f.tabs()[f.currentTag()].fileName.isEmpty());
            QVERIFY(fx.s().monitorTimer().isActive());
            return;
        }
        QCOMPARE(f.MemoLinesTextGet(), QString("one\r\ntwo unsaved"));
        QVERIFY(!fx.checked(kMonitorItem));
        QVERIFY(!fx.s().monitorTimer().isActive());
        QCOMPARE(fx.stored("MonitorExternallyModifiedFile"), QString("<absent>"));
        fx.s().TimerFileMonitorTimer();
        QCOMPARE(fx.dialogs->messages().size(), 1);
        f.YeniSekmeOlustur();
        QVERIFY(fx.checked(kMonitorItem));
        QVERIFY(fx.s().monitorTimer().isActive());
    }

    // Our own saves never look like another program's change.
    void ownSavesDoNotAsk()
    {
        Services fx("AutoSave=True\r\n");
        fx.type(" a");
        fx.trigger("FileSave1");
        fx.s().TimerFileMonitorTimer();
        fx.type(" b");
        fx.autoSaveTick();
        fx.s().TimerFileMonitorTimer();
        QVERIFY(fx.dialogs->asked.isEmpty());
        QVERIFY(fx.s().monitorTimer().isActive());
    }

    // Most programs save by writing a new file and renaming it over the old
    // one: the watcher still follows the path and brings the question without
    // waiting for the timer.
    void fileReplacedByRenameStaysWatched()
    {
        Services fx;
        QVERIFY(fx.s().watcher().files().contains(fx.file));
        fx.s().monitorTimer().setInterval(3600 * 1000);   // only the watcher can ask now
        fx.s().monitorTimer().start();
        const QString temp = fx.write("doc.txt.new", "renamed in");
        {
            QFile t(temp);
            QVERIFY(t.open(QIODevice::ReadWrite));
            QVERIFY(t.setFileTime(QFileInfo(fx.file).lastModified().addSecs(5), QFileDevice::FileModificationTime));
        }
        QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(fx.file).constData()) == 0);
        fx.dialogs->answerButton(DialogButton::Yes);
        QTRY_COMPARE(fx.questionsAbout(kChanged).size(), 1);
        QCOMPARE(fx.f().MemoLinesTextGet(), QString("renamed in"));
        QVERIFY(fx.s().watcher().files().contains(fx.file));
        // And the renamed-in file is itself watched: writing to it asks again.
        fx.writeOutside("appended", 10);
        QTRY_COMPARE(fx.questionsAbout(kChanged).size(), 2);
    }
};

QTEST_MAIN(AutoServicesTest)
#include "qtest_auto_services.moc"
