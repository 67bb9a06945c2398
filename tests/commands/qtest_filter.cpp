// The Filter commands and their windows driven through the main window's menu
// actions, answering dialogs through the scripted seam.
#include "commands/gui/FilterWindows.h"
#include "support/AppFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {
using Fixture = AppFixture;
}

class FilterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void filterWindows()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("Error 1\r\nfine\r\nerr 2\r\n#x");
        fx.trigger("FilterLines1");
        QPointer<TFilter> t = fx.window<TFilter>();
        QVERIFY(t);
        // The window opens with the unwanted option and the first test selected, and only the
        // unwanted field enabled.
        QVERIFY(t->unwanted()->isChecked());
        QVERIFY(t->test(0)->isChecked());
        QVERIFY(t->unwantedText()->isEnabled());
        QVERIFY(!t->wantedText()->isEnabled());
        // Switching to wanted swaps which of the two fields is enabled.
        t->wanted()->click();
        QVERIFY(t->wantedText()->isEnabled());
        QVERIFY(!t->unwantedText()->isEnabled());
        t->wantedText()->setText("ERR");
        t->test(1)->click();   // Starts With
        // "ERR" matches the start of "Error 1" and "err 2" whatever their case; the other lines
        // become empty instead of being removed, and the window then closes.
        t->filter();
        QCOMPARE(fx.text(), QString("Error 1\r\n\r\nerr 2\r\n\r\n"));
        QVERIFY(!t || !t->isVisible());

        fx.form->MemoLinesTextSet("a#\r\nb\r\nc;");
        fx.trigger("FilterLinesbyCharacters1");
        auto *c = fx.window<TFilterCharacter>();
        c->unwantedChars()->setText("#;");
        // Each line holding # or ; is emptied.
        c->filter();
        QCOMPARE(fx.text(), QString("\r\nb\r\n\r\n"));

        fx.form->MemoLinesTextSet("a\r\nab\r\nabc");
        fx.trigger("FilterLinesbyLength1");
        auto *l = fx.window<TFilterUsingLength>();
        QCOMPARE(l->windowTitle(), QString("using Text Length"));
        QCOMPARE(l->lessValue()->value(), 10);
        // The limit starts at 10; at 3, the two lines shorter than 3 characters are emptied and
        // "abc" is kept.
        l->lessValue()->setValue(3);
        l->filter();
        QCOMPARE(fx.text(), QString("\r\n\r\nabc\r\n"));
        QVERIFY(l->isVisible());   // stays open
    }

    void filterUsingFile()
    {
        Fixture fx;
        const QString path = fx.dir.filePath("unwanted.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file uses LF breaks while the document uses CR LF.
        f.write("pear\nplum\n");
        f.close();
        fx.form->MemoLinesTextSet("apple\r\npear\r\nplum\r\nfig");
        // The scripted open dialog returns this file, and its pear and plum lines are emptied in
        // the text.
        fx.dialogs->answer(QStringList{path});
        fx.trigger("usingFile1");
        QCOMPARE(fx.text(), QString("apple\r\n\r\n\r\nfig\r\n"));
        fx.dialogs->answer(QStringList{});   // cancelled: nothing changes
        fx.trigger("usingFile1");
        QCOMPARE(fx.text(), QString("apple\r\n\r\n\r\nfig\r\n"));
    }

    void findLinesIsLive()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("error 1\r\nfine\r\nErr\r\n");
        fx.trigger("FindLines1");
        auto *w = fx.window<TFormFindLines>();
        QVERIFY(w);
        // Typing updates the results at once, matching case-insensitively and joining the matches
        // with LF.
        w->search()->setText("ERR");
        QCOMPARE(w->results()->toPlainText(), QString("error 1\nErr"));
        w->search()->clear();
        QCOMPARE(w->results()->toPlainText(), QString());
        QCOMPARE(fx.text(), QString("error 1\r\nfine\r\nErr\r\n"));
    }
};

QTEST_MAIN(FilterTest)
#include "qtest_filter.moc"
