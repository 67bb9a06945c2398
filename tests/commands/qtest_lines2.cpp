// The split, case, codec and generator commands driven through the main
// window's menu actions, answering dialogs through the scripted seam.
#include "commands/gui/Lines2Windows.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Fixture = AppFixture;
}

class Lines2Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }
    // Resets the default locale to C after each test so a Turkish default cannot reach later
    // tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Two rows, "memo" and "syn", fetched below as engine.
    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    void caseSelectionOrAll_data() { engines_data(); }
    void caseSelectionOrAll()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("one two\r\nthree");
        // Start 4 and length 3 select "two", which alone is uppercased; the selection survives.
        f.MemoSelStartSet(4);
        f.MemoSelLengthSet(3);
        fx.trigger("MakeUppercaseABC1");
        QCOMPARE(fx.text(), QString("one TWO\r\nthree"));
        QCOMPARE(f.MemoSelStartGet(), 4);
        QCOMPARE(f.MemoSelLengthGet(), 3);

        f.MemoSelStartSet(0);   // nothing selected: the whole text, then all selected
        fx.trigger("UppercaseFirstLettersOnly1");
        QCOMPARE(fx.text(), QString("One Two\r\nThree"));
        QCOMPARE(f.MemoSelLengthGet(), qint64(fx.text().size()));
    }

    void nonEnglishAlphabetFollowsLocaleAndIsStored()
    {
        Fixture fx;
        TAppForm &f = *fx.form;
        // Under a Turkish default locale the English alphabet still lowers "I" to plain "i".
        QLocale::setDefault(QLocale(QStringLiteral("tr_TR")));
        f.MemoLinesTextSet("Iii");
        fx.trigger("MakeLowercase1");
        QCOMPARE(fx.text(), QString("iii"));   // English: ASCII only

        // Turkish1 stores Alphabet=NonEnglish and becomes the only checked alphabet action.
        fx.trigger("Turkish1");
        QVERIFY(fx.settings().contains("Alphabet=NonEnglish"));
        QVERIFY(f.action("Turkish1")->isChecked());
        QVERIFY(!f.action("English1")->isChecked());
        f.MemoLinesTextSet("Iii");
        // With the non-English alphabet, the dotless and dotted i follow the Turkish locale.
        fx.trigger("MakeLowercase1");
        QCOMPARE(fx.text(), QString::fromUtf8("\xC4\xB1ii"));   // ıii
        fx.trigger("MakeUppercaseABC1");
        QCOMPARE(fx.text(), QString::fromUtf8("I\xC4\xB0\xC4\xB0"));   // Iİİ

        fx.trigger("Turkish1");   // already chosen: stays chosen
        QVERIFY(f.action("Turkish1")->isChecked());
        // English1 stores Alphabet=English and takes the check back.
        fx.trigger("English1");
        QVERIFY(fx.settings().contains("Alphabet=English"));
        QVERIFY(f.action("English1")->isChecked());
    }

    void inputBoxCommands()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("a,b,,c");
        // The scripted input box answers ",", so "a,b,,c" splits into four lines, one of them
        // empty; the prompt's title is "Separate by Char".
        fx.dialogs->answer(QString(","));
        fx.trigger("SeparatebyChar1");
        QCOMPARE(fx.text(), QString("a\r\nb\r\n\r\nc"));
        QCOMPARE(fx.dialogs->asked.last().title, QString("Separate by Char"));

        // Two characters are refused with a WARNING dialog.
        fx.dialogs->answer(QString(",,"));
        fx.trigger("SeparatebyChar1");
        QCOMPARE(fx.dialogs->asked.last().title, QString("WARNING"));
        QCOMPARE(fx.dialogs->asked.last().text, QString("Too long. Char NOT accepted!"));

        fx.form->MemoLinesTextSet("one two three");
        // "5" with words kept gives "one " and "two " at 4 characters and "three" at 5, each
        // ending in CR LF.
        fx.dialogs->answer(QString("5"));
        fx.trigger("SeparateLongLinesKeepWords1");
        QCOMPARE(fx.text(), QString("one \r\ntwo \r\nthree\r\n"));

        fx.dialogs->answer(QVariant());   // Cancel is an empty answer
        fx.trigger("SeparateLongLines1");
        QCOMPARE(fx.dialogs->messages().last(), QString("Empty input NOT accepted!"));
        // "0" is refused with a Warning dialog and the text stays as it was.
        fx.dialogs->answer(QString("0"));
        fx.trigger("SeparateLongLines1");
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Warning);
        QCOMPARE(fx.text(), QString("one \r\ntwo \r\nthree\r\n"));
    }

    void decodeFailureLeavesText()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("/w==");
        // The failed decode keeps the text and shows the decoder's message in an Error dialog.
        fx.trigger("Base64Decode1");
        QCOMPARE(fx.text(), QString("/w=="));
        QCOMPARE(fx.dialogs->messages().last(),
                 QString("No mapping for the Unicode character exists in the target multi-byte code page"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);

        fx.form->MemoLinesTextSet("a b~c/\xC3\xA9");
        // Encoding then decoding returns the original text.
        fx.trigger("HTTPEncode1");
        QCOMPARE(fx.text(), QString("a+b%7Ec%2F%C3%A9"));
        fx.trigger("HTTPDecode1");
        QCOMPARE(fx.text(), QString::fromUtf8("a b~c/\xC3\xA9"));
    }

    void combineAndClipWindows()
    {
        Fixture fx;
        // With no text the command only reports and opens no window.
        fx.trigger("SeparateLines1");
        QCOMPARE(fx.dialogs->messages().last(), QString("The text contains no lines!"));
        QVERIFY(!fx.window<TSeparate>());

        fx.form->MemoLinesTextSet("a\r\n\r\n b ");
        fx.trigger("SeparateLines1");
        TSeparate *sep = fx.window<TSeparate>();
        QVERIFY(sep);
        // The joiner starts as ", ".
        QCOMPARE(sep->between()->text(), QString(", "));
        // Pressing Tab inside the field appends a tab character to the joiner.
        QTest::keyClick(sep->between(), Qt::Key_Tab);
        QCOMPARE(sep->between()->text(), QString(", \t"));
        sep->between()->setText(";");
        // Joining "a", the empty line and " b " with ";" gives "a;;b": the spaces around "b" are
        // dropped.
        sep->ok();
        QCOMPARE(fx.text(), QString("a;;b"));

        fx.form->MemoLinesTextSet("ab\r\nabcdef");
        fx.trigger("CropLines1");
        TCroplines *clip = fx.window<TCroplines>();
        QVERIFY(clip);
        // The fourth choice with a count of 3 leaves "ab" whole and cuts "abcdef" to "def"; the
        // window stays open for more.
        clip->choice(3)->setChecked(true);
        clip->count()->setValue(3);
        clip->clip();
        QCOMPARE(fx.text(), QString("ab\r\ndef\r\n"));
        QVERIFY(clip->isVisible());   // stays open for further clipping
    }

    void insertTextWindowKeepsSettings()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("x\r\ny");
        fx.trigger("BeginningOfLines1");
        TFormInsertText *w = fx.window<TFormInsertText>();
        QVERIFY(w);
        // Each field edit is stored in the settings at once, before OK is pressed.
        w->beginning()->setText("<");
        w->end()->setText(">");
        QVERIFY(fx.settings().contains("InsertTextBeginning=<"));
        QVERIFY(fx.settings().contains("InsertTextEnd=>"));
        // OK wraps every line in < and >, each ending in CR LF.
        w->ok();
        QCOMPARE(fx.text(), QString("<x>\r\n<y>\r\n"));
    }

    void insertAtCaretCommands()
    {
        Fixture fx;
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("abcd");
        f.MemoSelStartSet(2);
        // After "ab" the command puts a line break, then the digits 0 to 9, before "cd".
        fx.trigger("Numbers1");
        QCOMPARE(fx.text(), QString("ab\r\n0123456789cd"));

        f.MemoLinesTextSet("");
        fx.trigger("RandomNumberGenerator1");
        TFormRandomNumber *rn = fx.window<TFormRandomNumber>();
        QVERIFY(rn);
        // Minimum and maximum both 5 leave only "5" for each of the three lines.
        rn->minimum()->setValue(5);
        rn->maximum()->setValue(5);
        rn->numbers()->setValue(3);
        rn->generate();
        QCOMPARE(fx.text(), QString("5\r\n5\r\n5\r\n"));

        f.MemoLinesTextSet("");
        fx.trigger("RandomTextGenerator1");
        TFormRandomText *rt = fx.window<TFormRandomText>();
        QVERIFY(rt);
        for (int i = 0; i < 4; ++i)
            rt->set(i)->setChecked(false);
        // All four character sets off: a warning and no text.
        rt->generate();
        QCOMPARE(fx.dialogs->messages().last(), QString("Character set cannot be empty!"));
        QCOMPARE(fx.text(), QString());
        // Only set 0 on: the 12 characters are all digits.
        rt->set(0)->setChecked(true);
        rt->length()->setValue(12);
        rt->generate();
        QCOMPARE(fx.text().size(), 12);
        QVERIFY(QRegularExpression("^[0-9]{12}$").match(fx.text()).hasMatch());
    }

    void exportLinesToFiles()
    {
        Fixture fx;
        QTemporaryDir out;
        // An existing 2.txt forces a different name for the second line's file.
        QFile existing(out.filePath("2.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();

        // With no text the command warns before any window opens.
        fx.trigger("LinestoFiles1");
        QCOMPARE(fx.dialogs->messages().last(), QString("The text contains no lines!"));

        fx.form->MemoLinesTextSet("one\r\ntwo\r\nthree");
        fx.trigger("LinestoFiles1");
        TFormLinesToFiles *w = fx.window<TFormLinesToFiles>();
        QVERIFY(w);
        // Three lines give three files.
        QCOMPARE(w->numberOfFiles()->value(), 3);
        // The scripted folder answer fills the folder field, shown with native separators.
        fx.dialogs->answer(out.path());
        w->browse();
        QCOMPARE(QDir::fromNativeSeparators(w->folder()->text()), out.path());

        // No to the confirmation writes nothing; the question ends with the file count.
        fx.dialogs->answerButton(DialogButton::No);
        w->save();
        QVERIFY(!QFile::exists(out.filePath("1.txt")));
        QVERIFY(fx.dialogs->asked.last().text.endsWith("Number of Files: 3"));

        // Yes writes 1.txt, 3.txt and "2 (2).txt", and the old 2.txt keeps "old".
        fx.dialogs->answerButton(DialogButton::Yes);
        w->save();
        QVERIFY(QFile::exists(out.filePath("1.txt")));
        QVERIFY(QFile::exists(out.filePath("2 (2).txt")));
        QVERIFY(QFile::exists(out.filePath("3.txt")));
        QFile old(out.filePath("2.txt"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    void dateSubmenuCaptions()
    {
        Fixture fx;
        // Opening the submenu sets N30's caption to the current moment as yyyy-MM-dd HH:mm:ss, 19
        // characters, and triggering it inserts that many.
        fx.form->AddDate1Click();
        const QString fixed = fx.form->action("N30")->text();
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(fixed).hasMatch(),
                 qPrintable(fixed));
        fx.trigger("N30");
        QCOMPARE(fx.text().size(), 19);
    }

    void unicodeDetector()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("abc\r\nd\xC3\xA9" "f");
        // This text brings only the "No unicode found!" message.
        fx.trigger("UnicodeDetector1");
        QCOMPARE(fx.dialogs->messages().last(), QString("No unicode found!"));
        fx.form->MemoLinesTextSet("abc\r\nde\xE2\x82\xAC" "f");
        // No message is added when a character is found; the count taken here proves it.
        const int before = fx.dialogs->messages().size();
        fx.trigger("UnicodeDetector1");
        QCOMPARE(fx.dialogs->messages().size(), before);
        QCOMPARE(fx.form->MemoSelStartGet(), 7);   // the caret on the euro sign
        // Seven is "abc", the CR LF and "de" (3 + 2 + 2); caret lines count from 1.
        QCOMPARE(fx.form->MemoCaretY(), 2);
    }
};

QTEST_MAIN(Lines2Test)
#include "qtest_lines2.moc"
