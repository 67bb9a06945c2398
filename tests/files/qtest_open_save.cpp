// Opening and saving through the File menu, with both engines.
#include "FormFixture.h"
#include "core/ByteSize.h"

#include <QRegularExpression>
#include <QtTest>

class OpenSaveTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Every encoding opens and saves back the same bytes when nothing was edited.
    // The classic engine writes CR LF whatever the file had.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("crlf");
        struct Row { const char *fixture, *status, *item, *firstLine; bool crlf; };
        const Row rows[] = {
            {"ansi_all_bytes_crlf.txt", "ANSI", "ANSI1", nullptr, true},
            {"cp1252_cr.txt", "ANSI", "ANSI1", "Café", false},
            {"utf8_invalid_late.txt", "ANSI", "ANSI1", "dÃ©jÃ\u00A0 vu", false},
            {"utf8_crlf.txt", "UTF-8", "UTF81", "Grüße aus Köln", true},
            {"ascii_lf_nofinal.txt", "UTF-8", "UTF81", "plain ascii", false},
            {"utf8bom_lf.txt", "UTF-8", "UTF8BOM1", "naïve", false},
            {"utf8bom_crlf_nofinal.txt", "UTF-8", "UTF8BOM1", "naïve café", true},
            {"utf16le_lf.txt", "UTF-16 LE", "UTF16LEBOM1", "little endian", false},
            {"utf16be_crlf.txt", "UTF-16 BE", "UTF16BEBOM1", "Grüße", true},
            {"utf16be_cr_nofinal.txt", "UTF-16 BE", "UTF16BEBOM1", "big", false},
        };
        for (const char *engine : {"memo", "syn"})
            for (const Row &r : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine, r.fixture)))
                    << engine << r.fixture << r.status << r.item << QString::fromUtf8(r.firstLine) << r.crlf;
    }
    void roundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fixture);
        QFETCH(QString, status);
        QFETCH(QString, item);
        QFETCH(QString, firstLine);
        QFETCH(bool, crlf);
        FormFixture fx(engine);
        TAppForm &f = fx.f();
        const QString file = fx.copyFixture(fixture);
        const QByteArray original = FormFixture::read(file);

        f.DosyayiGuzelAc(file);
        QCOMPARE(fx.dialogs->asked.size(), 0);           // invalid UTF-8 falls back to ANSI silently
        QCOMPARE(fx.tabCount(), 1);                      // the unused New 1 tab is reused
        QCOMPARE(fx.fileName(), file);
        QCOMPARE(f.tabCaption(f.currentTag()), fixture);
        QVERIFY(!fx.modified());
        QCOMPARE(f.statusText(StatusPanel::Encoding), status);
        QCOMPARE(fx.checkedEncodingItem(), item);
        QCOMPARE(f.Ini.ReadString("Settings", "UnsavedChanges", "x"), QString());
        const QString text = f.MemoLinesTextGet();
        QVERIFY(!text.contains(QChar(0xFEFF)));
        if (!firstLine.isEmpty()) {
            QCOMPARE(f.MemoLines().first().left(firstLine.size()), firstLine);
        }

        QFile::remove(file);                             // Save must really write
        fx.trigger("FileSave1");
        QCOMPARE(fx.dialogs->asked.size(), 0);
        const QByteArray saved = FormFixture::read(file);
        if (engine == "syn" || crlf) {
            QCOMPARE(saved.toHex(' '), original.toHex(' '));
        } else {
            // The classic engine wrote CR LF: other bytes, the same text.
            QVERIFY(saved != original);
            fx.f().DosyaAc(file, 0);
            QCOMPARE(fx.f().MemoLinesTextGet(), text);
        }
        QVERIFY(!fx.modified());
        QCOMPARE(fx.checkedEncodingItem(), item);
    }

    // The classic engine writes CR LF for an LF file; the programmer's keeps LF.
    void classicWritesCrLf()
    {
        FormFixture fx("memo");
        const QString file = fx.write("lf.txt", "one\ntwo\n");
        fx.f().DosyayiGuzelAc(file);
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(file), QByteArray("one\r\ntwo\r\n"));
    }

    void tabChoice()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        const QString a = fx.write("a.txt", "alpha");
        const QString b = fx.write("b.txt", "beta");
        const QString upper = fx.write("A.txt", "upper");

        // Several files from the Open dialog, in the dialog's order.
        fx.dialogs->answer(QStringList{a, b});
        fx.trigger("Open1");
        QCOMPARE(fx.tabCount(), 2);
        QCOMPARE(f.DosyaHangiSekmedeAcik(a), 0);
        QCOMPARE(f.DosyaHangiSekmedeAcik(b), 1);
        QCOMPARE(fx.fileName(), b);

        // Already open: only activated, even when modified on screen.
        f.activateTab(0);
        f.MemoSelTextSet("changed ");
        f.activateTab(1);
        f.DosyayiGuzelAc(a);
        QCOMPARE(fx.tabCount(), 2);
        QCOMPARE(f.tabBar()->currentIndex(), 0);
        QCOMPARE(f.MemoLinesTextGet(), QString("changed alpha"));

        // The same name in other letter case is another tab.
        f.DosyayiGuzelAc(upper);
        QCOMPARE(fx.tabCount(), 3);
        QVERIFY(f.DosyaZatenAcikmi(upper));
        QVERIFY(!f.DosyaZatenAcikmi(fx.path("B.txt")));
        QCOMPARE(f.MemoLinesTextGet(), QString("upper"));

        // A modified unnamed tab is in use: a new tab is made for the file.
        f.YeniSekmeOlustur();
        f.MemoSelTextSet("draft");
        const QString c = fx.write("c.txt", "gamma");
        f.DosyayiGuzelAc(c);
        QCOMPARE(fx.tabCount(), 5);
        f.activateTab(3);
        QCOMPARE(f.MemoLinesTextGet(), QString("draft"));
    }

    // No tab can be made any more: the file is not loaded over the document in use.
    void noFreeTab()
    {
        FormFixture fx("memo");
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("unsaved work");
        f.documents().continueTagsAfter(kMaxTabs - 1);
        f.DosyayiGuzelAc(fx.write("late.txt", "late"));
        QCOMPARE(f.MemoLinesTextGet(), QString("unsaved work"));
        QCOMPARE(fx.fileName(), QString());
        QCOMPARE(fx.tabCount(), 1);
    }

    void loadTime_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("shown");
        QTest::newRow("default") << QByteArray() << true;
        QTest::newRow("off") << QByteArray("DisplayLoadTime=FALSE\r\n") << false;
    }
    void loadTime()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, shown);
        FormFixture fx("syn", settings);
        fx.f().DosyayiGuzelAc(fx.write("t.txt", "text"));
        if (shown)
            QVERIFY2(QRegularExpression("^ Load Time: \\d+\\.\\d{3} sec$").match(fx.f().statusText(StatusPanel::Hint)).hasMatch(),
                     qPrintable(fx.f().statusText(StatusPanel::Hint)));
        else
            QCOMPARE(fx.f().statusText(StatusPanel::Hint), QString());
    }

    // Classic engine: above 1 MiB the question comes; the programmer's engine
    // takes 2 MiB without asking.
    void largeFile_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("answer");
        QTest::newRow("classic no") << "memo" << int(DialogButton::No);
        QTest::newRow("classic yes") << "memo" << int(DialogButton::Yes);
        QTest::newRow("programmers") << "syn" << -1;
    }
    void largeFile()
    {
        QFETCH(QString, engine);
        QFETCH(int, answer);
        FormFixture fx(engine, "WordWrap=True\r\n");
        TAppForm &f = fx.f();
        QVERIFY(fx.checked("Wordwrap1"));
        f.MemoLinesTextSet("keep me");
        f.markSaved(f.currentTag());
        QByteArray big;
        const QByteArray line = QByteArray(63, 'x') + '\n';
        while (big.size() <= 2 * 1048576)
            big += line;
        const QString file = fx.write("big.txt", big);
        if (answer >= 0)
            fx.dialogs->answerButton(DialogButton(answer));
        f.DosyaAc(file, 0);
        if (engine == "syn") {
            QCOMPARE(fx.dialogs->asked.size(), 0);
            QCOMPARE(f.MemoLinesTextGet().size(), big.size() + big.count('\n'));
            QVERIFY(fx.checked("Wordwrap1"));            // switched back on after the load
            return;
        }
        QCOMPARE(fx.dialogs->asked.size(), 1);
        const auto &q = fx.dialogs->asked[0];
        QCOMPARE(q.title, QString("Open File"));
        // The question names the memory the open may take (eight times the file).
        QCOMPARE(q.text, QString("The file is very large. Do you still want to try to open it?\r\rFilename: big.txt\r\r"
                                 "Opening it may need about %1 of memory. With less free memory the editor and the "
                                 "whole system can become very slow or stop responding.")
                             .arg(FormatByteSize(8 * QFileInfo(file).size(), QLocale())));
        QCOMPARE(q.buttons, (QList<DialogButton>{DialogButton::Yes, DialogButton::No}));
        // Either way word wrap stays off.
        QVERIFY(!fx.checked("Wordwrap1"));
        QCOMPARE(f.Ini.ReadString("Settings", "WordWrap", ""), QString("False"));
        if (answer == int(DialogButton::No)) {
            QCOMPARE(f.MemoLinesTextGet(), QString("keep me"));
            QCOMPARE(fx.fileName(), QString());
        } else {
            QCOMPARE(fx.fileName(), file);
            QCOMPARE(f.MemoLinesCount(), big.count('\n'));
        }
    }

    // A file that cannot be read says so and leaves no tab that a Save could
    // write over the file with.
    void unreadableFile()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        QDir().mkpath(fx.path("folder.txt"));
        f.DosyayiGuzelAc(fx.path("folder.txt"));
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QVERIFY(fx.dialogs->asked[0].text.startsWith("Failed to load!\r\rFile: " + fx.path("folder.txt")));
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.fileName(), QString());
        QCOMPARE(f.tabCaption(f.currentTag()), QString("New 1"));
        QVERIFY(!fx.modified());
    }

    void saveAsProposal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("first non-blank line") << "\r\n \t\r\n  Report: Q1/Q2  \r\nmore" << "Report_ Q1_Q2";
        QTest::newRow("empty") << "" << "Unnamed";
        QTest::newRow("long") << QString(150, u'a') << QString(100, u'a');
    }
    void saveAsProposal()
    {
        QFETCH(QString, text);
        QFETCH(QString, proposal);
        FormFixture fx("syn", "DefaultEncoding=UTF16LEBOM\r\n");
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(text);
        fx.trigger("SaveAs1");                          // cancelled: nothing changes
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].what, QString("save"));
        QCOMPARE(fx.dialogs->asked[0].proposed, proposal);
        QCOMPARE(fx.dialogs->asked[0].encodingIndex, 1);   // from DefaultEncoding
        QCOMPARE(fx.fileName(), QString());
        QCOMPARE(fx.modified(), !text.isEmpty());
    }

    void saveAsWritesChosenEncoding()
    {
        FormFixture fx("syn");
        TAppForm &f = fx.f();
        f.MemoLinesTextSet("Ωmega\r\nline");
        const QString target = fx.path("out.txt");
        fx.answerSave(target, 2);                       // UTF-16 BE
        fx.trigger("SaveAs1");
        QCOMPARE(FormFixture::read(target), QByteArray("\xFE\xFF\x03\xA9\0m\0e\0g\0a\0\r\0\n\0l\0i\0n\0e", 24));
        QCOMPARE(fx.fileName(), target);
        QCOMPARE(f.tabCaption(f.currentTag()), QString("out.txt"));
        QCOMPARE(f.windowTitle(), QString("out.txt - TESSARY - Scrivora"));
        QVERIFY(!fx.modified());
        QCOMPARE(f.saveDialogEncodingIndex(), 2);
        // The document now lives in UTF-16 BE: Save keeps that encoding.
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF16BEBOM1"));
        QCOMPARE(f.statusText(StatusPanel::Encoding), QString("UTF-16 BE"));
        f.MemoSelectAll();
        f.MemoSelTextSet("x");
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(target), QByteArray("\xFE\xFF\0x", 4));
        // A named document proposes its own full name.
        fx.trigger("SaveAs1");
        QCOMPARE(fx.dialogs->asked.last().proposed, target);
    }

    // Save writes even when nothing changed; the tab's date is refreshed.
    void saveUnmodifiedWrites()
    {
        FormFixture fx("memo");
        TAppForm &f = fx.f();
        const QString file = fx.write("s.txt", "on screen");
        f.DosyayiGuzelAc(file);
        QVERIFY(f.tabs()[f.currentTag()].fileDate.isValid());
        fx.write("s.txt", "changed outside");
        QVERIFY(!fx.modified());
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(file), QByteArray("on screen"));
        QCOMPARE(f.tabs()[f.currentTag()].fileDate, QFileInfo(file).lastModified());
    }

    // An unnamed document's Save is Save As.
    void saveUnnamedAsks()
    {
        FormFixture fx("syn");
        fx.f().MemoLinesTextSet("title line");
        const QString target = fx.path("t.txt");
        fx.answerSave(target, 3);
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(target), QByteArray("title line"));
        QCOMPARE(fx.dialogs->asked[0].proposed, QString("title line"));
    }

    // Failing saves show the error, keep the old bytes, the name and the modified state.
    void failingSave_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }
    void failingSave()
    {
        QFETCH(QString, engine);
        FormFixture fx(engine);
        TAppForm &f = fx.f();

        // The save's scratch name beside a 250-character file name is too long:
        // the file itself stays as it was.
        const QString longName = fx.write(QString(246, u'n') + ".txt", "original bytes");
        f.DosyayiGuzelAc(longName);
        f.MemoSelectAll();
        f.MemoSelTextSet("new text");
        fx.trigger("FileSave1");
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        QVERIFY(fx.dialogs->asked[0].text.startsWith("Failed to save!\rFile: " + longName + "\r"));
        // What failed, the file, the reason: one line each, nothing twice.
        const QStringList lines = fx.dialogs->asked[0].text.split(u'\r');
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines[2].isEmpty() && !lines[2].contains(longName));
        QCOMPARE(FormFixture::read(longName), QByteArray("original bytes"));
        QVERIFY(fx.modified());
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));

        // Save As below a regular file: the tab keeps its old name.
        const QString below = longName + "/inside.txt";
        fx.answerSave(below, 3);
        fx.trigger("SaveAs1");
        QCOMPARE(fx.dialogs->asked.size(), 3);
        QVERIFY(fx.dialogs->asked[2].text.startsWith("Failed to save!\rFile: " + below + "\r"));
        QCOMPARE(fx.fileName(), longName);
        QVERIFY(fx.modified());

        // The folder of the document was removed.
        f.YeniSekmeOlustur();
        const QString gone = fx.write("sub/gone.txt", "x");
        f.DosyayiGuzelAc(gone);
        f.MemoSelTextSet("y");
        QVERIFY(QDir(fx.path("sub")).removeRecursively());
        fx.trigger("FileSave1");
        QVERIFY(fx.dialogs->messages().last().startsWith("Failed to save!"));
        QVERIFY(fx.modified());
        QVERIFY(!QFile::exists(gone));
    }

    // ANSI cannot hold every character: the user decides, and nothing is written on No.
    void unencodableCharacters()
    {
        FormFixture fx("memo");
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QString::fromUtf8("€ ok\r\nab Ω 😀"));
        const QString target = fx.path("ansi.txt");
        fx.answerSave(target, 0);
        fx.dialogs->answerButton(DialogButton::No);
        fx.trigger("SaveAs1");
        QCOMPARE(fx.dialogs->asked.size(), 2);
        const auto &q = fx.dialogs->asked[1];
        QCOMPARE(q.title, QString("Confirmation"));
        QVERIFY2(q.text.contains(QString::fromUtf8("\"Ω\" (U+03A9), Line: 2, Column: 4")), qPrintable(q.text));
        QVERIFY(q.text.contains("(ANSI)"));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(fx.fileName(), QString());
        QVERIFY(fx.modified());

        fx.answerSave(target, 0);
        fx.dialogs->answerButton(DialogButton::Yes);
        fx.trigger("SaveAs1");
        QCOMPARE(FormFixture::read(target), QByteArray("\x80 ok\r\nab ? ?"));
        QVERIFY(!fx.modified());
    }

    // A document read with a UTF-8 mark keeps it; the check shows UTF-8-BOM.
    void utf8MarkKept()
    {
        FormFixture fx("memo");
        TAppForm &f = fx.f();
        const QString file = fx.copyFixture("utf8bom_lf.txt");
        f.DosyayiGuzelAc(file);
        QCOMPARE(fx.checkedEncodingItem(), QString("UTF8BOM1"));
        f.MemoSelectAll();
        f.MemoSelTextSet("edited");
        fx.trigger("FileSave1");
        QCOMPARE(FormFixture::read(file), QByteArray("\xEF\xBB\xBF" "edited"));
    }
};

QTEST_MAIN(OpenSaveTest)
#include "qtest_open_save.moc"
