// The window from the keyboard: menu access keys, shortcuts, message boxes
// answered by letter, the keyboard back in the editor after a dialog, the
// clipboard's line breaks, the hint panel after a menu closes.
#include "core/gui/CommandTable.h"
#include "core/gui/Dialogs.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <algorithm>

namespace {
// Presses a key in the message box that comes up next, once it is shown.
void pressInNextBox(int key)
{
    QTimer::singleShot(0, [key] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key(key));
    });
}
}

class KeyboardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    // Every top-level menu has a letter of its own.
    void accessKeysAreUnique()
    {
        AppFixture fx;
        QSet<QChar> letters;
        for (QAction *menu : fx.f().menuBar()->actions()) {
            const QString text = menu->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
    }

    // The menu bar follows the top-level list; inside a menu the items follow
    // their order number.
    void menusFollowTheTableOrder()
    {
        AppFixture fx;
        QStringList titles, expected;
        for (QAction *menu : fx.f().menuBar()->actions())
            titles << menu->text();
        for (const QString &top : topLevelMenus())
            if (titles.contains(top))
                expected << top;
        QCOMPARE(titles, expected);
        QHash<QString, QStringList> idsByMenu;
        std::vector<CommandRow> rows = commandTable();
        std::stable_sort(rows.begin(), rows.end(), [](const CommandRow &a, const CommandRow &b) { return a.order < b.order; });
        for (const CommandRow &r : rows)
            if (r.caption != QLatin1String("-"))
                idsByMenu[r.menuPath] << r.id;
        // Menus rebuilt at run time (Reopen, Run With) hold items of their own:
        // the order is compared on the table's items both lists hold.
        qsizetype compared = 0;
        for (QMenu *menu : fx.f().findChildren<QMenu *>()) {
            const QStringList table = idsByMenu.value(menu->objectName());
            QStringList shown;
            for (QAction *a : menu->actions())
                if (table.contains(a->objectName()))
                    shown << a->objectName();
            QStringList expect;
            for (const QString &id : table)
                if (shown.contains(id))
                    expect << id;
            QVERIFY2(shown == expect, qPrintable(menu->objectName()));
            compared += shown.size();
        }
        QVERIFY(compared > 150);
    }

    void textEngineShowsTheRunningOne_data() { engines_data(); }
    void textEngineShowsTheRunningOne()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        QCOMPARE(fx.f().action("Classic1")->isChecked(), engine == "memo");
        QCOMPARE(fx.f().action("SynEdit1")->isChecked(), engine == "syn");
    }

    void exitHasAltF4()
    {
        AppFixture fx;
        QCOMPARE(fx.f().action("Exit1")->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    }

    // The real message box answers Y, N and C by letter; Escape takes the
    // most cautious button it has.
    void messageBoxLetters_data()
    {
        QTest::addColumn<QList<DialogButton>>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<DialogButton>("expected");
        const QList<DialogButton> ync = {DialogButton::Yes, DialogButton::No, DialogButton::Cancel};
        const QList<DialogButton> yn = {DialogButton::Yes, DialogButton::No};
        QTest::newRow("Y") << ync << int(Qt::Key_Y) << DialogButton::Yes;
        QTest::newRow("N") << ync << int(Qt::Key_N) << DialogButton::No;
        QTest::newRow("C") << ync << int(Qt::Key_C) << DialogButton::Cancel;
        QTest::newRow("Escape with Cancel") << ync << int(Qt::Key_Escape) << DialogButton::Cancel;
        QTest::newRow("Escape without Cancel") << yn << int(Qt::Key_Escape) << DialogButton::No;
        QTest::newRow("Escape on OK") << QList<DialogButton>{DialogButton::OK} << int(Qt::Key_Escape)
                                      << DialogButton::OK;
    }
    void messageBoxLetters()
    {
        QFETCH(QList<DialogButton>, buttons);
        QFETCH(int, key);
        QFETCH(DialogButton, expected);
        QtDialogs dialogs;
        MessageRequest req;
        req.title = "Confirmation";
        req.message = "Do you want to save this file?\r\rnotes.txt";
        req.kind = DialogKind::Confirmation;
        req.buttons = buttons;
        for (DialogButton b : buttons)
            req.captions << (b == DialogButton::Yes ? "Yes" : b == DialogButton::No ? "No"
                             : b == DialogButton::Cancel ? "Cancel" : "OK");
        pressInNextBox(key);
        QCOMPARE(dialogs.message(nullptr, req), expected);
    }

    // A tool window closes: the keyboard is the editor's again.
    void keyboardBackInTheEditor_data() { engines_data(); }
    void keyboardBackInTheEditor()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.action("InsertNumbers1")->trigger();
        QWidget *tool = QApplication::activeWindow();
        QTRY_VERIFY((tool = QApplication::activeWindow()) && tool != &f);
        tool->close();
        QTRY_COMPARE(QApplication::focusWidget(), f.currentEditor()->view()->widget());
        QCOMPARE(QApplication::activeWindow(), &f);
        f.hide();
    }

    // Copy and Cut put the platform's LF line breaks on the clipboard, from the
    // menu and from the keys; Paste takes any style.
    void clipboardCarriesLf_data() { engines_data(); }
    void clipboardCarriesLf()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        f.DosyaAc(fx.write("lf.txt", "alpha\nbeta\n"), 0);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget *editor = f.currentEditor()->view()->widget();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        f.MemoSelectAll();
        f.action("Copy1")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("alpha\nbeta\n"));
        QApplication::clipboard()->clear();
        f.MemoSelectAll();
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("alpha\nbeta\n"));
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("alpha\nbeta\n"));
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QApplication::clipboard()->setText("one\rtwo\r\nthree\nfour");
        f.action("Paste1")->trigger();
        QCOMPARE(f.MemoLinesCount(), 4);
        f.hide();
    }

    // A menu hint stands while the menu is open; then the panel's own text is back.
    void hintPanelAfterMenu()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.status().setText(StatusPanel::Hint, " Load Time: 0.001 sec");
        f.statusBar()->showMessage("Sort lines");
        QCOMPARE(f.statusText(StatusPanel::Hint), QString("Sort lines"));
        f.statusBar()->clearMessage();
        QCOMPARE(f.statusText(StatusPanel::Hint), QString(" Load Time: 0.001 sec"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "qtest_keyboard.moc"
