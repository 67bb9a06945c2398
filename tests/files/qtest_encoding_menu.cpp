// The Encoding menu through the main window, with both engines.
#include "FormFixture.h"

#include <QtTest>

class EncodingMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    void startsAsUtf8()
    {
        FormFixture fx("syn");
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF81"));
        QCOMPARE(fx.f().statusText(StatusPanel::Encoding), QString("UTF-8"));
    }

    // An unmodified saved file is converted through the scratch file, which is gone afterwards.
    void convertSavedFile_data() { engines_data(); }
    void convertSavedFile()
    {
        QFETCH(QString, engine);
        FormFixture fx(engine);
        TAppForm &f = fx.f();
        const QString file = fx.copyFixture("utf8_crlf.txt");
        f.DosyayiGuzelAc(file);
        const QString text = f.MemoLinesTextGet();
        fx.trigger("UTF16BEBOM1");
        QCOMPARE(f.MemoLinesTextGet(), text);
        QCOMPARE(f.GetMemoLinesEncoding(), TextEncoding::Utf16BE);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16BEBOM1"));
        QCOMPARE(f.statusText(StatusPanel::Encoding), QString("UTF-16 BE"));
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));
        QVERIFY(fx.modified());
        QCOMPARE(f.Ini.ReadString("Settings", "UnsavedChanges", ""), QString("Yes"));
        QVERIFY(!QFile::exists(fx.path("temp.txt")));
        QCOMPARE(FormFixture::read(file), FormFixture::fixture("utf8_crlf.txt"));   // not saved yet
        QCOMPARE(fx.dialogs->asked.size(), 0);

        fx.trigger("FileSave1");
        QByteArray expected("\xFE\xFF");
        for (QChar c : text)
            expected += char(c.unicode() >> 8), expected += char(c.unicode() & 0xFF);
        QCOMPARE(FormFixture::read(file).toHex(' '), expected.toHex(' '));
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16BEBOM1"));

        // Choosing the checked item again changes nothing.
        fx.trigger("UTF16BEBOM1");
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16BEBOM1"));
        QVERIFY(!fx.modified());
    }

    // A modified document only changes its check and status text.
    void modifiedOnlyChangesCheck_data() { engines_data(); }
    void modifiedOnlyChangesCheck()
    {
        QFETCH(QString, engine);
        FormFixture fx(engine);
        TAppForm &f = fx.f();
        const QString file = fx.write("m.txt", "caf\xC3\xA9");
        f.DosyayiGuzelAc(file);
        f.MemoSelTextSet("x");
        fx.trigger("UTF16LEBOM1");
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16LEBOM1"));
        QCOMPARE(f.statusText(StatusPanel::Encoding), QString("UTF-16 LE"));
        QCOMPARE(f.GetMemoLinesEncoding(), TextEncoding::Utf8);
        QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("xcafé"));
        QCOMPARE(FormFixture::read(file), QByteArray("caf\xC3\xA9"));
        QVERIFY(!QFile::exists(fx.path("temp.txt")));
        // The unnamed document too.
        f.YeniSekmeOlustur();
        fx.trigger("ANSI1");
        QCOMPARE(fx.checkedEncodingItem(), QString("ANSI1"));
        QVERIFY(fx.modified());
        QCOMPARE(f.MemoLinesTextGet(), QString());
    }

    // ANSI reopens the file's bytes; a UTF-8 mark read as ANSI is removed.
    void ansiReinterprets_data() { engines_data(); }
    void ansiReinterprets()
    {
        QFETCH(QString, engine);
        FormFixture fx(engine);
        TAppForm &f = fx.f();
        const QString file = fx.copyFixture("utf8bom_lf.txt");
        f.DosyayiGuzelAc(file);
        QCOMPARE(f.MemoLines().first(), QString::fromUtf8("naïve"));
        fx.trigger("ANSI1");
        QCOMPARE(f.MemoLines().first(), QString::fromUtf8("naÃ¯ve"));
        QCOMPARE(f.MemoLines().at(1), QString::fromUtf8("ä¸­æ–‡"));
        QCOMPARE(fx.checkedEncodingItem(), QString("ANSI1"));
        QCOMPARE(f.statusText(StatusPanel::Encoding), QString("ANSI"));
        QVERIFY(fx.modified());
        // Saved as ANSI the bytes are those of the file without its mark.
        fx.trigger("FileSave1");
        QByteArray expected = FormFixture::fixture("utf8bom_lf.txt").mid(3);
        if (engine == "memo")
            expected.replace("\n", "\r\n");
        QCOMPARE(FormFixture::read(file), expected);
    }

    // The file is gone: "ANSI" keeps the text on screen instead of emptying it.
    void ansiWithFileGone()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString file = fx.write("gone.txt", "caf\xC3\xA9");
        f.DosyayiGuzelAc(file);
        QFile::remove(file);
        fx.trigger("ANSI1");
        QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("café"));
        QCOMPARE(fx.checkedEncodingItem(), QString("ANSI1"));
        QVERIFY(fx.modified());
        QCOMPARE(fx.dialogs->asked.size(), 0);
    }

    void fixBrokenUtf8_data() { engines_data(); }
    void fixBrokenUtf8()
    {
        QFETCH(QString, engine);
        FormFixture fx(engine);
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QString::fromUtf8("d\u00C3\u00A9j\u00C3\u00A0\r\nok"));
        f.markSaved(f.currentTag());
        fx.trigger("FixBrokenUTF8Encoding1");
        // "à" misread is "Ã" and a no-break space.
        QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("déjà\r\nok"));
        QVERIFY(fx.modified());
    }

    void defaultEncoding()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("text");
        fx.trigger("UTF16LEBOM1");
        fx.trigger("SetasDefaultEncoding1");
        QCOMPARE(f.Ini.ReadString("Settings", "DefaultEncoding", ""), QString("UTF16LEBOM"));
        QFile ini(fx.path("settings.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("DefaultEncoding=UTF16LEBOM"));
        fx.trigger("SaveAs1");
        QCOMPARE(fx.dialogs->asked.last().encodingIndex, 1);

        // An unknown value leaves the dialog's index as it was.
        f.Ini.WriteString("Settings", "DefaultEncoding", "EBCDIC");
        f.setSaveDialogEncodingIndex(4);
        f.SaveTextFileDialogDefaultEncodingAyarla();
        QCOMPARE(f.saveDialogEncodingIndex(), 4);
    }

    // Each tab keeps its own save encoding, shown when it becomes active.
    void perTabEncoding()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString le = fx.copyFixture("utf16le_lf.txt");
        f.DosyayiGuzelAc(le);
        f.YeniSekmeOlustur();
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF81"));
        f.MemoLinesTextSet(QString::fromUtf8("Ω"));
        const QString other = fx.path("other.txt");
        fx.answerSave(other, 3);
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(other), QByteArray("\xCE\xA9"));

        f.activateTab(0);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16LEBOM1"));
        QCOMPARE(f.statusText(StatusPanel::Encoding), QString("UTF-16 LE"));
        f.activateTab(1);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF81"));
        fx.trigger("ANSI1");                    // ANSI for this tab only
        f.activateTab(0);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16LEBOM1"));
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(le), FormFixture::fixture("utf16le_lf.txt"));
    }

    // A failing conversion reports, keeps the text and the check, and leaves no scratch file.
    void failingConversion()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString file = fx.write("c.txt", "abc");
        f.DosyayiGuzelAc(file);
        QDir().mkpath(fx.path("temp.txt/blocked"));     // the scratch name is taken by a folder
        fx.trigger("UTF16LEBOM1");
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF81"));
        QCOMPARE(f.MemoLinesTextGet(), QString("abc"));
        QVERIFY(!fx.modified());
    }

    // The Save tool button follows the modified state of the active tab.
    void saveButton()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        auto *button = f.findChild<QWidget *>("ToolButtonSave");
        QVERIFY(button);
        f.DosyayiGuzelAc(fx.write("b.txt", "x"));
        QVERIFY(!button->isEnabled());
        f.MemoSelTextSet("y");
        QVERIFY(button->isEnabled());
        fx.trigger("FileSave1");
        QVERIFY(!button->isEnabled());
        f.YeniSekmeOlustur();
        f.MemoSelTextSet("z");
        f.activateTab(0);
        QVERIFY(!button->isEnabled());
        f.activateTab(1);
        QVERIFY(button->isEnabled());
    }
};

QTEST_MAIN(EncodingMenuTest)
#include "qtest_encoding_menu.moc"
