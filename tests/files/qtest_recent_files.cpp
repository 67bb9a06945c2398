// Getting files in besides Open: the Reopen submenu, Run With, drops on the
// main window and on the Drag & Drop Filenames window, the Add Folder window
// and Insert > Multiple Files.
#include "files/gui/DroppedFiles.h"
#include "files/gui/RecentFiles.h"
#include "files/gui/RunWith.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Captions of the Reopen submenu as shown, separators as "-".
QStringList reopenItems(TAppForm &f)
{
    // Each item is shown by its data, the full path, when it has one, and otherwise by its
    // caption. Files therefore compare as raw paths, while Empty and the history switches compare
    // by their text.
    QStringList out;
    for (QAction *a : f.menu("File/Reopen")->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->data().isValid() ? a->data().toString() : a->text());
    return out;
}

// Looks for the Reopen item whose data equals the path exactly and returns null when nothing
// matches. The tests call it only for paths they expect to be listed.
QAction *reopenItem(TAppForm &f, const QString &path)
{
    for (QAction *a : f.menu("File/Reopen")->actions())
        if (a->data().toString() == path)
            return a;
    return nullptr;
}

// Does the same lookup over the Run With submenu, matching the program path kept in each item's
// data.
QAction *runWithItem(TAppForm &f, const QString &program)
{
    for (QAction *a : f.menu("File/Run With")->actions())
        if (a->data().toString() == program)
            return a;
    return nullptr;
}

// Sends a drag-enter and then a drop carrying the paths as local-file URLs, as a real drag would.
// A target acts on a drop only after accepting the enter, so both acceptances are checked.
// sendEvent delivers synchronously, so the effects are visible on return.
void dropOn(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

// The tab list is keyed by tag, not by position, so each tab-bar index is mapped through tagAt to
// give file names in visible order.
QStringList tabFiles(TAppForm &f)
{
    QStringList out;
    for (int i = 0; i < f.tabBar()->count(); ++i)
        out << f.tabs()[f.tagAt(i)].fileName;
    return out;
}

} // namespace

// Each test makes its own AppFixture. Its dialogs record every question asked and hand back queued
// answers, and its platform records the arguments of started programs.
class RecentFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clears SCRIVORA_DATA_DIR before any test, so a value from the environment does not reach the
    // windows the fixtures create.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void reopenListOrderDeduplicationAndLimit()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        QCOMPARE(reopenItems(f), QStringList({"Empty", "-", "Disable File History"}));
        QStringList files;
        // Eleven files against a limit of ten: files[0], the first one opened, must fall off the
        // list.
        for (int i = 1; i <= 11; ++i)
            files << fx.write(QStringLiteral("f%1.txt").arg(i), "x");
        for (const QString &p : files)
            f.DosyayiGuzelAc(p);
        // Newest first means files[10] down to files[1].
        QStringList newestFirst;
        for (int i = 10; i >= 1; --i)
            newestFirst << files[i];
        QCOMPARE(reopenItems(f), newestFirst + QStringList({"-", "Clear File History", "Disable File History"}));
        // An older file opened again moves to the top, once.
        f.closeTab(f.DosyaHangiSekmedeAcik(files[3]));
        f.DosyayiGuzelAc(files[3]);
        QCOMPARE(reopenItems(f).first(), files[3]);
        QCOMPARE(reopenItems(f).count(files[3]), 1);
        QCOMPARE(recentFiles(f).size(), 10);
        // The file is the list, oldest first, and a new window reads it back.
        QCOMPARE(AppFixture::read(fx.path("reopen.txt")), "\xEF\xBB\xBF" + recentFiles(f).join("\r\n").toUtf8() + "\r\n");
        QStringList before = reopenItems(f);
        // create() builds a new window, and comparing its menu with the one captured before shows
        // the list survives through reopen.txt.
        fx.create();
        QCOMPARE(reopenItems(fx.f()), before);
    }

    void reopenItemOpensOrWarns()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // The ampersand checks that the caption doubles it, so Qt does not read it as a mnemonic
        // marker, while the item's data keeps the raw path.
        const QString a = fx.write("a & b.txt", "alpha");
        const QString gone = fx.write("gone.txt", "x");
        f.DosyayiGuzelAc(a);
        f.DosyayiGuzelAc(gone);
        // gone.txt stays in the list but no longer exists on disk. Closing tab 0 closes a.txt, so
        // triggering its item must load it anew.
        QFile::remove(gone);
        f.closeTab(0);
        QCOMPARE(reopenItem(f, a)->text(), QString(a).replace("&", "&&"));
        reopenItem(f, a)->trigger();
        QCOMPARE(f.tabs()[f.currentTag()].fileName, a);
        QCOMPARE(f.MemoLinesTextGet(), QString("alpha"));
        reopenItem(f, gone)->trigger();
        QCOMPARE(fx.dialogs->asked.last().title, QString("WARNING"));
        QCOMPARE(fx.dialogs->asked.last().text, "This file doesn't exist anymore.\r\r" + gone);
        QVERIFY(reopenItem(f, gone));   // the list is not pruned
    }

    void disableClearAndEnableHistory()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.DosyayiGuzelAc(fx.write("a.txt", "a"));
        // Clearing keeps reopen.txt, holding only the UTF-8 mark, whereas disabling below deletes
        // the file.
        fx.trigger("ClearFileHistory1");
        QCOMPARE(reopenItems(f), QStringList({"Empty", "-", "Disable File History"}));
        QCOMPARE(AppFixture::read(fx.path("reopen.txt")), QByteArray("\xEF\xBB\xBF"));
        // Saving under a new name counts as opening that file.
        f.YeniSekmeOlustur();
        f.MemoSelTextSet("new text");
        const QString saved = fx.path("saved as.txt");
        fx.dialogs->answer(QVariantMap{{"fileName", saved}, {"encodingIndex", 3}});
        fx.trigger("SaveAs1");
        QCOMPARE(recentFiles(f), QStringList({saved}));
        // Disabling deletes reopen.txt, stores Reopen as False and leaves only the enable item,
        // and files opened meanwhile are not recorded.
        fx.trigger("DisableFileHistory1");
        QVERIFY(!QFile::exists(fx.path("reopen.txt")));
        QCOMPARE(fx.stored("Reopen"), QString("False"));
        QCOMPARE(reopenItems(f), QStringList({"Enable File History"}));
        f.DosyayiGuzelAc(fx.write("b.txt", "b"));
        QVERIFY(recentFiles(f).isEmpty());
        QVERIFY(!QFile::exists(fx.path("reopen.txt")));
        // Enabling does not bring back the entry that existed before disabling: the menu shows
        // Empty.
        fx.trigger("EnableFileHistory1");
        QCOMPARE(fx.stored("Reopen"), QString("True"));
        QCOMPARE(reopenItems(f), QStringList({"Empty", "-", "Disable File History"}));
    }

    void damagedReopenFileIsReadAsFarAsValid()
    {
        // The window is created only after reopen.txt is written, so it reads the file at
        // start-up.
        AppFixture fx(AppFixture::WindowLater{});
        // The second entry ends in a lone 0xC3, a UTF-8 lead byte with no continuation byte.
        // Reading stops there, and only the complete first path is kept.
        fx.write("reopen.txt", "\xEF\xBB\xBF/one.txt\r\n/two\xC3");
        TAppForm &f = fx.create();
        QCOMPARE(recentFiles(f), QStringList({"/one.txt"}));
    }

    void runWithPassesTheFileAsOneArgument()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        const QString program = fx.write("viewer", "#!/bin/sh\n");
        // The program is a shell script given owner read, write and execute permission.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Run With on a never-saved tab.
        fx.dialogs->answer(QStringList{program});
        fx.trigger("Browse1");
        QCOMPARE(fx.dialogs->asked.last().title, QString("WARNING"));
        QCOMPARE(fx.dialogs->asked.last().text, QString("There is no file to execute!"));
        QVERIFY(fx.platform->startedArguments.isEmpty());

        // Quotes, a semicolon and $( ) in the name check that the path reaches the program as one
        // unchanged argument.
        const QString odd = fx.write("it's \"a\" file; echo hacked $(id).txt", "x");
        f.DosyayiGuzelAc(odd);
        runWithItem(f, program)->trigger();
        QCOMPARE(fx.platform->startedArguments, QList<QStringList>({{odd}}));
        // Browsing the same program again: two items, two lines.
        fx.dialogs->answer(QStringList{program});
        fx.trigger("Browse1");
        QCOMPARE(fx.platform->startedArguments.size(), 2);
        QCOMPARE(runWithPrograms(f), QStringList({program, program}));
        QCOMPARE(AppFixture::read(fx.path("runwith.txt")), "\xEF\xBB\xBF" + program.toUtf8() + "\r\n" + program.toUtf8() + "\r\n");
        fx.create();
        QCOMPARE(runWithPrograms(fx.f()), QStringList({program, program}));
        QCOMPARE(fx.f().menu("File/Run With")->actions().size(), 3);
    }

    void runWithMissingOrNotExecutableProgram()
    {
        AppFixture fx(AppFixture::WindowLater{});
        const QString plain = fx.write("notes.sh", "echo");
        const QString missing = fx.path("missing-program");
        // runwith.txt is written before the window exists, listing a path that does not exist and
        // a script never given execute permission here.
        fx.write("runwith.txt", "\xEF\xBB\xBF" + missing.toUtf8() + "\r\n" + plain.toUtf8() + "\r\n");
        TAppForm &f = fx.create();
        f.DosyayiGuzelAc(fx.write("doc.txt", "x"));
        runWithItem(f, missing)->trigger();
        QCOMPARE(fx.dialogs->asked.last().title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked.last().text, "File does NOT exist: " + missing);
        runWithItem(f, plain)->trigger();
        QCOMPARE(fx.dialogs->asked.last().text, "The program could not be started: " + plain);
        // Neither failure gets as far as starting a program, so no arguments are recorded.
        QVERIFY(fx.platform->startedArguments.isEmpty());
    }

    void droppingFilesAndFolders()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        const QString a = fx.write("drop/a.txt", "alpha");
        fx.write("drop/sub/b.txt", "beta");
        fx.write("drop/sub/c.csv", "gamma");
        const QString folder = fx.path("drop");
        const QString missing = fx.path("nothing-here.txt");
        // Onto the editor: the window takes file drops from every part of itself.
        dropOn(f.currentEditor()->view()->widget(), {a, folder, missing});
        QCOMPARE(tabFiles(f), QStringList({a}));
        QCOMPARE(f.MemoLinesTextGet(), QString("alpha"));
        QCOMPARE(fx.dialogs->messages(), QStringList({"File does NOT exist: " + missing}));
        auto *w = fx.window<TFormAddFolder>();
        QVERIFY(w);
        QCOMPARE(f.findChildren<TFormAddFolder *>().size(), 1);
        // The folder shown is the dropped path with a trailing slash.
        QCOMPARE(w->folder(), folder + "/");
        QStringList listed = w->listedFiles();
        // The listing includes files in subfolders, and its order is not asserted, so it is sorted
        // before comparing.
        listed.sort();
        QCOMPARE(listed, QStringList({a, fx.path("drop/sub/b.txt"), fx.path("drop/sub/c.csv")}));
        // The mask narrows the next search to .csv files only.
        w->maskEdit()->setText("*.csv");
        w->Search1Click();
        QCOMPARE(w->listedFiles(), QStringList({fx.path("drop/sub/c.csv")}));
    }

    void addFolderOpensDeletesAndWarns()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        fx.write("dir/one.txt", "1");
        fx.write("dir/two.txt", "2");
        // Calls the drop handler directly with the folder path instead of sending drag events.
        WMDropFiles(f, {fx.path("dir")});
        auto *w = fx.window<TFormAddFolder>();
        QVERIFY(w);
        const QStringList listed = w->listedFiles();
        QCOMPARE(listed.size(), 2);
        // One tab opens per listed file, in list order. The first reuses the unused starting tab,
        // so the tab files equal the list exactly.
        w->OpenFiles1Click();
        QCOMPARE(tabFiles(f), listed);
        w->fileList()->topLevelItem(0)->setSelected(true);
        // Delete removes only the selected entries, here the first one.
        w->Delete1Click();
        QCOMPARE(w->listedFiles(), listed.mid(1));
        w->SelectAll1Click();
        w->Delete1Click();
        // With every entry deleted, opening gives a warning instead of opening tabs.
        w->OpenFiles1Click();
        QCOMPARE(fx.dialogs->asked.last().title, QString("WARNING"));
        QCOMPARE(fx.dialogs->asked.last().text, QString("Please add files!"));
    }

    void dragDropFilenamesTypesPathsAtTheCaret_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << "syn";
        QTest::newRow("classic") << "memo";
    }
    void dragDropFilenamesTypesPathsAtTheCaret()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("head\r\ntail");
        // Offset 6 is just after "head\r\n", at the start of the second line.
        f.MemoSelStartSet(6);
        fx.trigger("DragDropFilenames1");
        auto *w = fx.window<TDragForm>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Drag & Drop Filenames"));
        // Paths are typed whether or not they exist.
        dropOn(w, {"/x/one.txt", "/y/two words.txt", "/z/missing"});
        QCOMPARE(f.MemoLinesTextGet(), QString("head\r\n/x/one.txt\r\n/y/two words.txt\r\n/z/missing\r\ntail"));
        QCOMPARE(f.tabBar()->count(), 1);
    }

    void multipleFilesAppendsInChosenOrder_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << "syn";
        QTest::newRow("classic") << "memo";
    }
    void multipleFilesAppendsInChosenOrder()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        const QString a = fx.write("a.txt", "a1\r\na2\r\n");
        // b.txt is UTF-16 LE with a mark and holds "b\n". c.txt holds the single byte 0xE9 for é,
        // which is not valid UTF-8.
        const QString b = fx.write("b.txt", "\xFF\xFE" + QByteArray("b\0\n\0", 4));
        const QString c = fx.write("c.txt", "caf\xE9");   // not UTF-8: ANSI
        f.MemoLinesTextSet("start");
        // The files are appended in the dialog's order c, a, b, each on a new line. The expected
        // text shows that the trailing line breaks of a.txt and b.txt leave no empty line.
        fx.dialogs->answer(QStringList{c, a, b});
        fx.trigger("MultipleFiles1");
        QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("start\r\ncaf\xC3\xA9\r\na1\r\na2\r\nb"));
        QVERIFY(f.tabs()[f.currentTag()].modified);
        // The caret ends after the last appended character.
        QCOMPARE(f.MemoSelStartGet(), qint64(f.MemoLinesTextGet().size()));
        // Cancelled: nothing added, the caret still goes to the end.
        f.MemoSelStartSet(0);
        fx.dialogs->answer(QStringList());
        fx.trigger("MultipleFiles1");
        QCOMPARE(f.MemoSelStartGet(), qint64(f.MemoLinesTextGet().size()));
    }
};

// Generates main(), which creates the application object the windows need and runs each private
// slot as a test.
QTEST_MAIN(RecentFilesTest)
#include "qtest_recent_files.moc"
