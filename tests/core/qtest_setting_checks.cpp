// Menu check marks bound to setting entries: the mark shows the entry as read
// from settings.ini, follows every change of the entry, and the item's handler
// writes the entry in the words the file has always held.
#include "support/AppFixture.h"

#include <QtTest>

namespace {
struct Bound {
    const char *item;
    Setting entry;
};

// Items whose handler does no more than flip the entry and apply it.
const Bound kToggles[] = {
    {"AutoSave1", Setting::AutoSave},
    {"AutoRecover1", Setting::AutoRecover},
    {"AutoRefreshFile1", Setting::AutoRefreshFile},
    {"MonitorExternalFileModification1", Setting::MonitorExternallyModifiedFile},
    {"AutoCopyHighlightedText1", Setting::AutoCopyHighlightedText},
    {"AutoPasteWhenClipboardChanges1", Setting::AutoPasteWhenClipboardChanges},
    {"AllowMultipleInstances1", Setting::AllowMultipleInstances},
    {"DebugMode1", Setting::DebugMode},
    {"BigIcons1", Setting::BigIcons},
    {"RememberCurrentSessionforNextLaunch1", Setting::RememberCurrentSessionForNextLaunch},
    {"Wordwrap1", Setting::WordWrap},
    {"HighlightSelectedText1", Setting::HighlightSelectedText},
    {"HighlightActiveLine1", Setting::HighlightActiveLine},
    {"LineNumbers1", Setting::LineNumbers},
    {"DisplaySpecialChars1", Setting::DisplaySpecialChars},
    {"CodeFolding1", Setting::CodeFolding},
    {"StatusBar1", Setting::StatusBar},
    {"ToolBar1", Setting::ToolBar},
    {"DisplayLoadTime1", Setting::DisplayLoadTime},
    {"FixedPitchFontsOnly1", Setting::FixedPitchFontsOnly},
    {"AlwaysonTop1", Setting::AlwaysOnTop},
    {"RighttoLeftLayout1", Setting::RightToLeft},
};
}

class SettingChecksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Texts as hand-edited files hold them: each key keeps its own reading.
    void marksShowTheStoredEntries()
    {
        AppFixture fx(QStringLiteral("syn"), "WordWrap=TRUE\r\nAutoSave=true\r\nAutoRecover=no\r\nDebugMode=True\r\n"
                                             "StatusBar=FALSE\r\nAllowMultipleInstances=False\r\nAlphabet=nonenglish\r\n"
                                             "RememberCurrentSessionForNextLaunch=True\r\nEnableSessionSnapshot=True\r\n");
        TAppForm &f = fx.f();
        auto checked = [&](const char *id) { return f.action(QString::fromLatin1(id))->isChecked(); };
        QVERIFY(checked("Wordwrap1"));        // "true" in any case
        QVERIFY(!checked("AutoSave1"));       // exactly "True" only
        QVERIFY(checked("AutoRecover1"));     // anything but "False"
        QVERIFY(checked("DebugMode1"));
        QVERIFY(!checked("StatusBar1"));      // "false" in any case
        QVERIFY(!checked("AllowMultipleInstances1"));
        QVERIFY(checked("Turkish1"));
        QVERIFY(!checked("English1"));
        QVERIFY(checked("EnableSessionSnapshot1"));
        for (const Bound &b : kToggles)
            QVERIFY2(checked(b.item) == f.settings().flag(b.entry), b.item);
    }

    void marksFollowTheirEntries()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        for (const Bound &b : kToggles) {
            QAction *item = f.action(QString::fromLatin1(b.item));
            QVERIFY2(item, b.item);
            const bool was = f.settings().flag(b.entry);
            f.settings().setFlag(b.entry, !was);
            QVERIFY2(item->isChecked() == !was, b.item);
            f.settings().setFlag(b.entry, was);
            QVERIFY2(item->isChecked() == was, b.item);
        }
        // The snapshot item needs the session remembered; the alphabet has two items.
        f.settings().setFlag(Setting::RememberCurrentSessionForNextLaunch, true);
        f.settings().setFlag(Setting::EnableSessionSnapshot, true);
        QVERIFY(f.action("EnableSessionSnapshot1")->isChecked());
        f.settings().setFlag(Setting::RememberCurrentSessionForNextLaunch, false);
        QVERIFY(!f.action("EnableSessionSnapshot1")->isChecked());
        f.settings().setFlag(Setting::NonEnglishAlphabet, true);
        QVERIFY(f.action("Turkish1")->isChecked());
        QVERIFY(!f.action("English1")->isChecked());
        f.settings().setFlag(Setting::NonEnglishAlphabet, false);
        QVERIFY(!f.action("Turkish1")->isChecked());
        QVERIFY(f.action("English1")->isChecked());
    }

    // The handler writes "True" or "False" as the mark says, on disk at once,
    // and the mark still shows the entry afterwards.
    void handlersWriteTheirEntries()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        for (const Bound &b : kToggles) {
            if (b.entry == Setting::RightToLeft)
                continue;   // refused by the programmer's engine: nothing is written
            for (int round = 0; round < 2; ++round) {
                QAction *item = f.action(QString::fromLatin1(b.item));
                item->trigger();
                const QString word = item->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
                QCOMPARE(f.settings().storedText(b.entry), word);
                QVERIFY2(f.settings().flag(b.entry) == item->isChecked(), b.item);
                if (b.entry != Setting::AutoPasteWhenClipboardChanges)   // written with the next save
                    QCOMPARE(fx.stored(settingKey(b.entry)), word);
            }
        }
        // The alphabet's items write its own words.
        fx.trigger("Turkish1");
        QCOMPARE(fx.stored(QStringLiteral("Alphabet")), QStringLiteral("NonEnglish"));
        QVERIFY(!f.action("English1")->isChecked());
        fx.trigger("English1");
        QCOMPARE(fx.stored(QStringLiteral("Alphabet")), QStringLiteral("English"));
        QVERIFY(!f.action("Turkish1")->isChecked());
    }
};

QTEST_MAIN(SettingChecksTest)
#include "qtest_setting_checks.moc"
