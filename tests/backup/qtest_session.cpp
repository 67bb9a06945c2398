// Session memory and snapshots: the two options, writing at window close and
// restoring at start-up, through the main window on both engines.
#include "backup/gui/Session.h"
#include "support/AppFixture.h"

#include <QTabBar>
#include <QtTest>

namespace {

const QByteArray kRemember("RememberCurrentSessionForNextLaunch=True\r\n");
const QByteArray kBoth("RememberCurrentSessionForNextLaunch=True\r\nEnableSessionSnapshot=True\r\n");

struct TabState {
    QString caption, fileName;
    TextEncoding encoding;
    bool modified;
    QString text;
    bool operator==(const TabState &) const = default;
};

QList<TabState> tabs(TAppForm &f)
{
    QList<TabState> out;
    for (int i = 0; i < f.tabBar()->count(); ++i) {
        const TabRecord &r = f.tabs()[f.tagAt(i)];
        out << TabState{f.tabBar()->tabText(i), r.fileName, r.encoding, r.modified,
                        r.editor ? r.editor->textForSave() : QString()};
    }
    return out;
}

QString describe(const QList<TabState> &ts)
{
    QStringList out;
    for (const TabState &t : ts)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(t.caption, t.fileName, encodingSettingValue(t.encoding))
                   .arg(t.modified).arg(t.text.toUtf8().toHex().constData());
    return out.join('\n');
}

// A new tab holding text, as typed.
void typeInNewTab(TAppForm &f, const QString &text)
{
    f.YeniSekmeOlustur();
    f.MemoSelTextSet(text);
}

QString threeScripts()
{
    return QString::fromUtf8("Ελληνικά\r\nРусский\r\n日本語 \xF0\x9F\x98\x80") + QChar(0) + QStringLiteral("end");
}

} // namespace

class SessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Checks how the two menu options depend on each other. Snapshots can only be switched on
    // while session memory is checked. Turning snapshots off removes the Snapshots folder. Turning
    // session memory off also turns snapshots off and disables them, and removes both the session
    // file and the folder.
    void options()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        // The action names spell "forNext" with a lower-case f, while the stored key spells
        // "ForNext"; each string has to stay exactly as written.
        QAction *remember = f.action("RememberCurrentSessionforNextLaunch1");
        QAction *snapshot = f.action("EnableSessionSnapshot1");
        QVERIFY(!remember->isChecked());
        QVERIFY(!snapshot->isEnabled());
        fx.trigger("RememberCurrentSessionforNextLaunch1");
        QCOMPARE(fx.stored("RememberCurrentSessionForNextLaunch"), QString("True"));
        QVERIFY(snapshot->isEnabled());
        QVERIFY(!snapshot->isChecked());
        fx.trigger("EnableSessionSnapshot1");
        QCOMPARE(fx.stored("EnableSessionSnapshot"), QString("True"));

        // A file is put in the folder first, so the check shows the whole folder is removed, not
        // only an empty one.
        fx.write("Snapshots/New 1", "x");
        fx.trigger("EnableSessionSnapshot1");
        QCOMPARE(fx.stored("EnableSessionSnapshot"), QString("False"));
        QVERIFY(!QDir(fx.path("Snapshots")).exists());

        // This rebuilds a snapshot and a session file, so turning session memory off has both left
        // to delete.
        fx.trigger("EnableSessionSnapshot1");
        fx.write("Snapshots/New 1", "x");
        fx.write("remembersession.txt", "Unsaved:New 1\r\n");
        fx.trigger("RememberCurrentSessionforNextLaunch1");
        QCOMPARE(fx.stored("RememberCurrentSessionForNextLaunch"), QString("False"));
        QCOMPARE(fx.stored("EnableSessionSnapshot"), QString("False"));
        QVERIFY(!QFile::exists(fx.path("remembersession.txt")));
        QVERIFY(!QDir(fx.path("Snapshots")).exists());
        QVERIFY(!snapshot->isChecked());
        QVERIFY(!snapshot->isEnabled());
    }

    // With session memory on and snapshots off, closing asks once about the unsaved tab, and the
    // answer here is No. The session file then lists only the two named files, and no snapshot
    // folder appears.
    void withoutSnapshotsAsksAndListsNamedTabs()
    {
        AppFixture fx("syn", kRemember);
        TAppForm &f = fx.f();
        const QString a = fx.write("a.txt", "alpha");
        const QString b = fx.write("b.txt", "beta");
        f.DosyayiGuzelAc(a);
        f.DosyayiGuzelAc(b);
        typeInNewTab(f, "unsaved");
        // The answer is queued before close, so the save question gets No and the close goes on
        // without saving.
        fx.dialogs->answerButton(DialogButton::No);
        QVERIFY(f.close());
        QCOMPARE(fx.dialogs->messages().size(), 1);
        QVERIFY(fx.dialogs->messages()[0].startsWith("Do you want to save the current file before exit?"));
        // The expected bytes are the UTF-8 mark and then each path followed by CR LF. There are no
        // "*" or "Unsaved:" lines, because the unnamed tab is not remembered without snapshots.
        QCOMPARE(AppFixture::read(fx.path("remembersession.txt")), "\xEF\xBB\xBF" + (a + "\r\n" + b + "\r\n").toUtf8());
        QVERIFY(!QDir(fx.path("Snapshots")).exists());

        // This builds the next window on the same data folder; the restored tabs are read from it.
        fx.create({}, AppFixture::Start::Deferred);
        QCOMPARE(tabs(fx.f()).size(), 2);
        QCOMPARE(fx.f().tabs()[fx.f().tagAt(1)].fileName, b);
        // The new tab was current at close, but after the restart the first tab is current.
        QCOMPARE(fx.f().tabBar()->currentIndex(), 0);
    }

    // Each row runs the test once more, and its value is the engine argument given to AppFixture.
    void snapshotsKeepEveryCharacterNameAndEncoding_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << "syn";
        QTest::newRow("classic") << "memo";
    }
    // With both options on, three tabs must come back unchanged in caption, path, encoding,
    // modified flag and every character. The first is a named ANSI tab edited to hold characters
    // ANSI lacks. The second is an unnamed UTF-16 BE tab holding a NUL, a pair beyond U+FFFF and a
    // lone high surrogate. The third is an untouched file with a UTF-8 mark.
    void snapshotsKeepEveryCharacterNameAndEncoding()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine, kBoth);
        TAppForm &f = fx.f();
        const QString a = fx.write("a.txt", "alpha");
        // The leading UTF-8 mark makes this file open as UTF-8 with mark, which the encoding check
        // of the third tab relies on.
        const QString b = fx.write("b.txt", "\xEF\xBB\xBF" "beta");
        f.DosyayiGuzelAc(a);
        // A named tab in ANSI holding characters ANSI lacks.
        f.MemoSelectAll();
        // Selecting everything and then replacing it swaps "alpha" for the new text, so the tab
        // differs from the file on disk and counts as modified.
        f.MemoSelTextSet(QString::fromUtf8("ANSI lacks: Ω ж ☃"));
        // ANSI is chosen after the text is typed, so the text holds characters ANSI cannot store.
        // The close below must still not ask the ANSI question, since only a snapshot is written.
        fx.trigger("ANSI1");
        typeInNewTab(f, threeScripts() + QChar(0xD800) + QStringLiteral("lone"));
        fx.trigger("UTF16BEBOM1");
        f.DosyayiGuzelAc(b);
        // The first tab is made current so the restored current index can be compared with 0.
        f.activateTab(0);
        const QList<TabState> before = tabs(f);
        QCOMPARE(before.size(), 3);
        QCOMPARE(before[0].encoding, TextEncoding::Ansi);
        QCOMPARE(before[2].encoding, TextEncoding::Utf8Bom);

        QVERIFY(f.close());
        QVERIFY(fx.dialogs->asked.isEmpty());   // neither a save nor the ANSI question
        // A "*" marks the modified named file and the unnamed tab is listed by caption after
        // "Unsaved:". The untouched b file appears as a bare path. The lines follow tab order
        // after the UTF-8 mark.
        QCOMPARE(AppFixture::read(fx.path("remembersession.txt")),
                 "\xEF\xBB\xBF*" + a.toUtf8() + "\r\nUnsaved:" + before[1].caption.toUtf8() + "\r\n" + b.toUtf8() + "\r\n");
        // The ANSI tab's snapshot starts with the UTF-16 LE mark. The copy is written in a Unicode
        // encoding because ANSI cannot hold its text.
        QVERIFY(AppFixture::read(fx.path("Snapshots/a.txt")).startsWith("\xFF\xFE"));
        // The unnamed tab's snapshot file is named after its caption.
        QVERIFY(QFile::exists(fx.path("Snapshots/" + before[1].caption)));
        QCOMPARE(AppFixture::read(a), QByteArray("alpha"));   // the document itself is not saved

        fx.create({}, AppFixture::Start::Deferred);
        QVERIFY(fx.dialogs->asked.isEmpty());
        const QList<TabState> after = tabs(fx.f());
        QVERIFY2(after == before, qPrintable(describe(after) + "\n---\n" + describe(before)));
        QCOMPARE(fx.f().tabBar()->currentIndex(), 0);
        // The restored modified tab carries the modification time of the file on disk.
        QCOMPARE(fx.f().tabs()[fx.f().tagAt(0)].fileDate, QFileInfo(a).lastModified());
        if (engine == "memo")   // the plain edit control holds a lone surrogate as it is
            QVERIFY(after[1].text.contains(QChar(0xD800)));
    }

    // Two files both named a.txt in different folders are each edited. The caret starts at the
    // beginning, so "edited " plus "disk one" gives "edited disk one". Both edited texts must come
    // back, neither snapshot may overwrite the other, and the second tab's caption is still a.txt.
    void sameBareNameInTwoFoldersKeepsBothTexts()
    {
        AppFixture fx("syn", kBoth);
        TAppForm &f = fx.f();
        const QString one = fx.write("one/a.txt", "disk one");
        const QString two = fx.write("two/a.txt", "disk two");
        f.DosyayiGuzelAc(one);
        f.MemoSelTextSet("edited ");
        f.DosyayiGuzelAc(two);
        f.MemoSelTextSet("changed ");
        QVERIFY(f.close());
        fx.create({}, AppFixture::Start::Deferred);
        const QList<TabState> t = tabs(fx.f());
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].fileName, one);
        QCOMPARE(t[0].text, QString("edited disk one"));
        QCOMPARE(t[1].fileName, two);
        QCOMPARE(t[1].text, QString("changed disk two"));
        QCOMPARE(t[1].caption, QString("a.txt"));
        QVERIFY(t[0].modified && t[1].modified);
    }

    // Two documents named a.txt have the snapshots "a.txt" and "a (2).txt":
    // closing the second deletes its own, and after an exit that skips the
    // normal close the first one's unsaved text still comes back.
    void closingATabDeletesOnlyItsOwnSnapshot()
    {
        AppFixture fx("syn", kBoth);
        TAppForm &f = fx.f();
        const QString one = fx.write("one/a.txt", "disk one");
        const QString two = fx.write("two/a.txt", "disk two");
        f.DosyayiGuzelAc(one);
        f.MemoSelTextSet("edited ");
        f.DosyayiGuzelAc(two);
        f.MemoSelTextSet("changed ");
        QVERIFY(f.close());
        QVERIFY(QFile::exists(fx.path("Snapshots/a.txt")));
        QVERIFY(QFile::exists(fx.path("Snapshots/a (2).txt")));

        // g is the restored window, and it should hold both tabs again.
        TAppForm &g = fx.create({}, AppFixture::Start::Deferred);
        QCOMPARE(g.tabBar()->count(), 2);
        // No is queued for the save question, so closing the second tab discards its text and
        // removes only that tab's snapshot.
        fx.dialogs->answerButton(DialogButton::No);
        g.closeTabButtonClick(1);
        QVERIFY(!QFile::exists(fx.path("Snapshots/a (2).txt")));
        QVERIFY(QFile::exists(fx.path("Snapshots/a.txt")));

        // No normal close (a crash, a restart): the next start still has it.
        fx.create({}, AppFixture::Start::Deferred);
        // This starts again while g was never closed. The first document's edited text must still
        // come from its snapshot.
        const QList<TabState> t = tabs(fx.f());
        QVERIFY(!t.isEmpty());
        QCOMPARE(t[0].fileName, one);
        QCOMPARE(t[0].text, QString("edited disk one"));
    }

    // The session and snapshot files are written by hand before any window exists. The first line
    // marks a.txt as modified, but it has no snapshot, so it is dropped rather than reopened from
    // disk. Next, b.txt is opened unmodified, "New 3" comes back from its snapshot, "Missing 9"
    // has no snapshot and is skipped, and gone.txt does not exist and is skipped. None of this
    // shows a dialog.
    void restoreRules()
    {
        AppFixture fx(AppFixture::WindowLater{}, "syn", kBoth);
        const QString a = fx.write("a.txt", "disk a");
        const QString b = fx.write("b.txt", "disk b");
        // The two bytes are only a UTF-16 LE mark with no text, so the tab comes back empty, and
        // it is expected to be unmodified.
        fx.write("Snapshots/New 3", "\xFF\xFE");   // an empty unnamed tab
        fx.write("remembersession.txt", "\xEF\xBB\xBF*" + a.toUtf8() + "\r\n" + b.toUtf8()
                                             + "\r\nUnsaved:New 3\r\nUnsaved:Missing 9\r\n"
                                             + fx.path("gone.txt").toUtf8() + "\r\n");
        TAppForm &f = fx.create({}, AppFixture::Start::Deferred);
        const QList<TabState> t = tabs(f);
        // The "*" line without its snapshot is not reopened from disk; missing ones are skipped.
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].fileName, b);
        QCOMPARE(t[0].text, QString("disk b"));
        QVERIFY(!t[0].modified);
        QCOMPARE(t[1].caption, QString("New 3"));
        QVERIFY(t[1].fileName.isEmpty());
        QVERIFY(!t[1].modified);
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    // A plain file named Snapshots blocks making the folder. Close then returns false, so the
    // window stays open, exactly one error dialog is shown, and the session file holds the mark
    // with no entries.
    void snapshotErrorKeepsTheWindowOpen()
    {
        AppFixture fx("syn", kBoth);
        TAppForm &f = fx.f();
        typeInNewTab(f, "text");
        // The blocking file is written after typing and before close, so only the snapshot step
        // can fail.
        fx.write("Snapshots", "a file where the folder should be");
        QVERIFY(!f.close());
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // The prefix is compared exactly, including its two CR characters.
        QVERIFY(fx.dialogs->asked[0].text.startsWith("Snapshot Error!\r\r"));
        QCOMPARE(AppFixture::read(fx.path("remembersession.txt")), QByteArray("\xEF\xBB\xBF"));
    }

    // Cut anywhere, the session file and a snapshot never stop the start-up,
    // and nothing comes back that was not there.
    void truncatedStateFilesNeverStopTheStart()
    {
        AppFixture fx("syn", kBoth);
        const QString a = fx.write("a.txt", "alpha");
        fx.f().DosyayiGuzelAc(a);
        typeInNewTab(fx.f(), QString::fromUtf8("Ж日\xF0\x9F\x98\x80"));
        const QList<TabState> saved = tabs(fx.f());
        QVERIFY(fx.f().close());
        // These are the bytes a real close wrote, so every cut below comes from a genuine session
        // and snapshot.
        const QByteArray session = AppFixture::read(fx.path("remembersession.txt"));
        const QString snapshotName = "Snapshots/" + saved[1].caption;
        const QByteArray snapshot = AppFixture::read(fx.path(snapshotName));

        // Each round builds a new window and requires three things: start-up finished and the
        // ready flag is set, no dialog was asked, and every restored tab is either unnamed or
        // a.txt, so no path is invented.
        auto startsCleanly = [&](const char *what, qsizetype n) {
            TAppForm &f = fx.create({}, AppFixture::Start::Deferred);
            QVERIFY2(f.startupDone() && f.readyFlag(), qPrintable(QStringLiteral("%1 cut at %2").arg(what).arg(n)));
            QVERIFY2(fx.dialogs->asked.isEmpty(), qPrintable(QStringLiteral("%1 cut at %2").arg(what).arg(n)));
            for (const TabState &t : tabs(f))
                QVERIFY2(t.fileName.isEmpty() || t.fileName == a, qPrintable(t.fileName));
        };
        // n runs from 0 to the full size inclusive, which covers both the empty file and the whole
        // one. The snapshot is rewritten whole each round, so only the session file is cut.
        for (qsizetype n = 0; n <= session.size(); ++n) {
            fx.write("remembersession.txt", session.left(n));
            fx.write(snapshotName, snapshot);
            startsCleanly("session", n);
        }
        // The other way round: the session file stays whole while the snapshot is cut at every
        // length.
        for (qsizetype n = 0; n <= snapshot.size(); ++n) {
            fx.write("remembersession.txt", session);
            fx.write(snapshotName, snapshot.left(n));
            startsCleanly("snapshot", n);
        }
    }
};

QTEST_MAIN(SessionTest)
#include "qtest_session.moc"
