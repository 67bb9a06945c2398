// The Case commands driven through the main window's menu actions in both
// engines, and the stored alphabet choice.
#include "commands/CommandFixture.h"

#include <QAction>
#include <QtTest>

namespace {
using Fixture = CommandFixture;
}

class CaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value once, before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Resets the default locale to C after each test, so the tr_TR default set below cannot reach
    // later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // One row per engine from addEngineRows, fetched below as engine.
    void caseSelectionOrAll_data() { addEngineRows(); }
    void caseSelectionOrAll()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("one two\r\nthree");
        // The selection starts at 4 and is 3 long, covering "two"; only that word is uppercased
        // and the selection is kept.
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
        // The default locale is Turkish but the English alphabet is still chosen, so "I" lowers to
        // a plain "i".
        QLocale::setDefault(QLocale(QStringLiteral("tr_TR")));
        f.MemoLinesTextSet("Iii");
        fx.trigger("MakeLowercase1");
        QCOMPARE(fx.text(), QString("iii"));   // English: ASCII only

        // Choosing Turkish1 stores Alphabet=NonEnglish and leaves it the only checked one of the
        // two alphabet actions.
        fx.trigger("Turkish1");
        QVERIFY(fx.settings().contains("Alphabet=NonEnglish"));
        QVERIFY(f.action("Turkish1")->isChecked());
        QVERIFY(!f.action("English1")->isChecked());
        f.MemoLinesTextSet("Iii");
        // Case changes now follow the locale, so dotless and dotted i map to different letters.
        fx.trigger("MakeLowercase1");
        QCOMPARE(fx.text(), QString::fromUtf8("\xC4\xB1ii"));   // ıii
        fx.trigger("MakeUppercaseABC1");
        QCOMPARE(fx.text(), QString::fromUtf8("I\xC4\xB0\xC4\xB0"));   // Iİİ

        fx.trigger("Turkish1");   // already chosen: stays chosen
        QVERIFY(f.action("Turkish1")->isChecked());
        // English1 stores Alphabet=English again and takes the check.
        fx.trigger("English1");
        QVERIFY(fx.settings().contains("Alphabet=English"));
        QVERIFY(f.action("English1")->isChecked());
    }
};

QTEST_MAIN(CaseTest)
#include "qtest_case.moc"
