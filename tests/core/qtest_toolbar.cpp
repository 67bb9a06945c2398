// The tool bar: its layout from toolbar.txt at start, the buttons' hints, and
// the Customize Tool Bar window with its moves, visibility and the restart
// offer on Save.
#include "appearance/gui/FormCustomizeToolBar.h"
#include "core/gui/ToolBarLayout.h"
#include "support/AppFixture.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The bar as shown: item names, "|" for a separator.
QStringList barNames(TAppForm &f)
{
    // Maps each bar action to its layout item name by matching buttonName against objectName. An
    // unmatched action becomes "?" plus its objectName, so it shows up in a failed comparison.
    QStringList out;
    for (QAction *a : f.toolBar()->actions()) {
        if (a->isSeparator()) {
            out << "|";
            continue;
        }
        QString name = "?" + a->objectName();
        for (const ToolBarItem &item : defaultToolBarLayout())
            if (item.buttonName() == a->objectName())
                name = item.name;
        out << name;
    }
    return out;
}

// What the bar shows for these item names in this build: separators as "|",
// buttons only where their command exists.
QStringList expectedBar(TAppForm &f, const QStringList &names)
{
    // Keeps separators and drops buttons whose command action does not exist in this build, so
    // tests can state layouts by item name alone. Every name must be a known layout item, because
    // the looked-up pointer is used without a check.
    QStringList out;
    for (const QString &name : names) {
        const ToolBarItem *item = toolBarItem(name);
        if (item->isSeparator())
            out << "|";
        else if (f.action(item->commandId))
            out << name;
    }
    return out;
}

QStringList allNames()
{
    QStringList out;
    for (const ToolBarItem &item : defaultToolBarLayout())
        out << item.name;
    return out;
}

// Returns the names of the rows with the given visibility, in list order.
QStringList rowNames(const std::vector<ToolBarRow> &rows, bool visible)
{
    QStringList out;
    for (const ToolBarRow &r : rows)
        if (r.visible == visible)
            out << r.name;
    return out;
}

TFormCustomizeToolBar *openCustomize(AppFixture &fx)
{
    fx.trigger("CustomizeToolbar1");
    return fx.window<TFormCustomizeToolBar>();
}

void click(TFormCustomizeToolBar *w, const char *button)
{
    auto *b = w->findChild<QPushButton *>(button);
    // If no push button has that object name, this fails the test and names the missing button.
    QVERIFY2(b, button);
    b->click();
}

// rows must not be empty, because its first entry becomes the current item. NoUpdate makes that
// item current without changing the selection just built.
void selectRows(TFormCustomizeToolBar *w, std::initializer_list<int> rows)
{
    w->ListView1->clearSelection();
    for (int r : rows)
        w->ListView1->topLevelItem(r)->setSelected(true);
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(*rows.begin()), 0, QItemSelectionModel::NoUpdate);
}

// Returns the single selected row's name, or "<n selected>" when the selection is not exactly one
// row.
QString selectedName(TFormCustomizeToolBar *w)
{
    const auto selected = w->ListView1->selectedItems();
    return selected.size() == 1 ? selected.first()->text(0) : QString("<%1 selected>").arg(selected.size());
}
}

class ToolBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void layoutAtStart_data()
    {
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no file: every item in the default order") << false << QByteArray() << allNames();
        // Each line names one item, matched exactly including letter case. Unknown names, names
        // with different case, blank lines and names with a leading space are all skipped.
        QTest::newRow("two lines, in their order") << true << QByteArray("Find\r\nNew\r\n") << QStringList{"Find", "New"};
        QTest::newRow("unknown names and other letter case skipped")
            << true << QByteArray("Bogus\r\nfind\r\nNew\r\n\r\n Undo\r\n") << QStringList{"New"};
        // A leading byte-order mark is ignored. An item listed twice, separator or button, appears
        // only at its first place.
        QTest::newRow("repeated names at their first place, separators where listed")
            << true << QByteArray("\xEF\xBB\xBFSplitter 1\r\nCut\r\nSplitter 1\r\nCut\r\nSort Lines\r\n")
            << QStringList{"Splitter 1", "Cut", "Sort Lines"};
        // Bare LF line ends work, and the last line needs no line end.
        QTest::newRow("line feeds alone") << true << QByteArray("Undo\nSplitter 3\nRedo") << QStringList{"Undo", "Splitter 3", "Redo"};
        // An empty file gives an empty bar, which differs from having no file at all.
        QTest::newRow("empty file: empty bar") << true << QByteArray() << QStringList{};
        // The length is given explicitly because the bytes include zeros, which would end a plain
        // C string early. Text that cannot be decoded gives an empty bar.
        QTest::newRow("damaged bytes") << true << QByteArray("\xFF\xFE\x00\xD8New\r\n\x80\x00", 12) << QStringList{};
    }
    void layoutAtStart()
    {
        QFETCH(bool, hasFile);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        AppFixture fx(AppFixture::WindowLater{});
        if (hasFile)
            fx.write("toolbar.txt", file);
        TAppForm &f = fx.create({}, AppFixture::Start::Deferred);
        QCOMPARE(barNames(f), expectedBar(f, shown));
        // The layout changes only at start: a later tick leaves the bar alone.
        fx.write("toolbar.txt", "Copy\r\n");
        LoadToolBar(f);
        QCOMPARE(barNames(f), expectedBar(f, shown));

        // Restores the file the window should read; in the no-file case, the write above is undone
        // by removing the file.
        fx.write("toolbar.txt", file);
        if (!hasFile)
            QFile::remove(fx.path("toolbar.txt"));
        // The window lists the same items first, "Visible", then the others.
        TFormCustomizeToolBar *w = openCustomize(fx);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Customize Tool Bar"));
        const std::vector<ToolBarRow> rows = w->rows();
        // The window always lists all 36 layout items. The visible ones come first, in the file's
        // order, and the hidden ones follow in the default order.
        QCOMPARE(int(rows.size()), 36);
        QCOMPARE(rowNames(rows, true), shown);
        QStringList hidden = allNames();
        for (const QString &name : shown)
            hidden.removeAll(name);
        QCOMPARE(rowNames(rows, false), hidden);
        // Column 1 holds the status text, and the first row is selected when the window opens.
        QCOMPARE(w->ListView1->topLevelItem(0)->text(1), QString(rows[0].visible ? "Visible" : "Invisible"));
        QCOMPARE(selectedName(w), rows[0].name);
    }

    void buttonsShowTheirHints()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        TAppForm &f = fx.f();
        const QList<QPair<QString, QString>> cases = {
            {"New", "New"},           {"Open", "Open"},
            {"Save", "Save"},         {"Find", "Find"},
            {"Analyze", "Analyze"},   {"ASCII Art", "Import picture as text..."},
            {"Sort Lines", "Sort lines"},
            {"Lowercase", "Lowercase"},
            {"Date and Time", "Add date and time"},
            {"Delete Unnecessary Lines", "Delete empty lines"},
            {"Insert Numbers", "Insert line numbers"},
            {"Extract Text", "Extract text..."},
        };
        for (const auto &[name, hint] : cases) {
            QAction *button = f.action(toolBarItem(name)->buttonName());
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->toolTip(), hint);
            QWidget *widget = f.toolBar()->widgetForAction(button);
            QVERIFY(widget);
            QCOMPARE(widget->toolTip(), hint);
            // Showing the status text puts the hint into the status bar's Hint panel.
            button->showStatusText(widget);
            QCOMPARE(f.statusText(StatusPanel::Hint), hint);
        }
        // Every button shown has a hint of its own or its command's, never a menu caption.
        for (const ToolBarItem &item : defaultToolBarLayout()) {
            QAction *button = f.action(item.buttonName());
            if (item.isSeparator() || !button)
                continue;
            // An item's own hint wins. When the hint is empty, the button takes its command
            // action's status tip.
            const QString expected = item.hint.isEmpty() ? f.action(item.commandId)->statusTip() : item.hint;
            QCOMPARE(button->toolTip(), expected);
            QCOMPARE(button->statusTip(), expected);
        }
    }

    void movesKeepTheRowSelected()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        TFormCustomizeToolBar *w = openCustomize(fx);
        const QStringList start = allNames();
        // The top row cannot go up, the bottom row cannot go down.
        click(w, "ButtonMoveUp");
        QCOMPARE(rowNames(w->rows(), true), start);
        click(w, "ButtonMoveTop");
        QCOMPARE(rowNames(w->rows(), true), start);

        // Down swaps rows 0 and 1, and the selection follows the moved row, "New".
        click(w, "ButtonMoveDown");
        QStringList now = start;
        now.swapItemsAt(0, 1);
        QCOMPARE(rowNames(w->rows(), true), now);
        QCOMPARE(selectedName(w), QString("New"));

        click(w, "ButtonMoveBottom");
        // Bottom moves the row from index 1 to the last index, 35. Down then does nothing.
        now.move(1, 35);
        QCOMPARE(rowNames(w->rows(), true), now);
        QCOMPARE(selectedName(w), QString("New"));
        click(w, "ButtonMoveDown");
        QCOMPARE(rowNames(w->rows(), true), now);

        click(w, "ButtonMoveUp");
        // Up swaps rows 34 and 35; Top then moves the row from 34 to 0. Both the selection and the
        // current item stay on "New".
        now.swapItemsAt(34, 35);
        QCOMPARE(rowNames(w->rows(), true), now);
        click(w, "ButtonMoveTop");
        now.move(34, 0);
        QCOMPARE(rowNames(w->rows(), true), now);
        QCOMPARE(selectedName(w), QString("New"));
        QCOMPARE(w->ListView1->currentItem()->text(0), QString("New"));
    }

    void visibilityOfTheSelectedRows()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        TFormCustomizeToolBar *w = openCustomize(fx);
        // Rows 1, 4 and 35 are "Open", "Splitter 1" and "Extract Text"; hidden rows are listed in
        // list order.
        selectRows(w, {1, 4, 35});
        click(w, "ButtonMakeInvisible");
        QCOMPARE(rowNames(w->rows(), false), QStringList({"Open", "Splitter 1", "Extract Text"}));
        QCOMPARE(w->ListView1->topLevelItem(4)->text(1), QString("Invisible"));
        // The list's context menu does the same.
        selectRows(w, {4, 35});
        auto *show = w->findChild<QAction *>("MakeVisible1");
        QVERIFY(show);
        // The context-menu action acts on the selected rows 4 and 35, so only "Open" stays hidden.
        show->trigger();
        QCOMPARE(rowNames(w->rows(), false), QStringList({"Open"}));
        QCOMPARE(w->ListView1->topLevelItem(4)->text(1), QString("Visible"));
    }

    void saveOffersTheRestart()
    {
        // Even with a right-to-left language, this question is not mirrored.
        AppFixture fx("syn", "LanguageFile=Arabic.lang.txt\r\n", AppFixture::Start::Deferred);
        QPointer<TFormCustomizeToolBar> w = openCustomize(fx);
        QVERIFY(w);
        // Row 11 is "Find"; making it current lets ButtonMoveTop move it to row 0.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(11));   // Find
        click(w, "ButtonMoveTop");
        // Hides every row after Find and New, so only those two stay visible.
        selectRows(w, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                       27, 28, 29, 30, 31, 32, 33, 34, 35});
        click(w, "ButtonMakeInvisible");

        fx.dialogs->answerButton(DialogButton::No);
        click(w, "ButtonSave");
        QCOMPARE(fx.dialogs->asked.size(), 1);
        const ScriptedDialogs::Asked &q = fx.dialogs->asked[0];
        QCOMPARE(q.text, QString("Restart Application?"));
        QCOMPARE(q.title, QString("Confirmation"));
        QCOMPARE(q.kind, DialogKind::Confirmation);
        QCOMPARE(q.captions, QStringList({"Yes", "No"}));
        // Even though a right-to-left language file is set, the question is not mirrored.
        QVERIFY(!q.rightToLeft);
        // Answering No writes nothing, does not restart, and leaves the window open.
        QVERIFY(!QFile::exists(fx.path("toolbar.txt")));
        QCOMPARE(fx.platform->restarts, 0);
        QVERIFY(w && w->isVisible());

        fx.dialogs->answerButton(DialogButton::Yes);
        click(w, "ButtonSave");
        // Answering Yes writes the visible names in order, one CRLF-ended line each, then restarts
        // once. The window is then deleted, which the flush of deferred deletes confirms.
        QCOMPARE(AppFixture::read(fx.path("toolbar.txt")), QByteArray("Find\r\nNew\r\n"));
        QCOMPARE(fx.platform->restarts, 1);
        QVERIFY(fx.f().startup().restarting());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);

        // The next start shows what was saved.
        fx.form.reset();
        TAppForm &next = fx.create({}, AppFixture::Start::Deferred);
        QCOMPARE(barNames(next), QStringList({"Find", "New"}));
    }

    void everyRowInvisibleSavesAnEmptyBar()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        TFormCustomizeToolBar *w = openCustomize(fx);
        w->ListView1->selectAll();
        click(w, "ButtonMakeInvisible");
        fx.dialogs->answerButton(DialogButton::Yes);
        click(w, "ButtonSave");
        // With every row hidden, the saved file is empty, and the next start shows an empty bar.
        QCOMPARE(AppFixture::read(fx.path("toolbar.txt")), QByteArray());
        QCOMPARE(fx.platform->restarts, 1);

        fx.form.reset();
        TAppForm &next = fx.create({}, AppFixture::Start::Deferred);
        QVERIFY(next.toolBar()->actions().isEmpty());
        // The buttons still belong to the window, following their commands.
        QVERIFY(next.action("ToolButtonFind"));
        w = openCustomize(fx);
        QVERIFY(rowNames(w->rows(), true).isEmpty());
    }

    void failedWriteKeepsTheWindowAndDoesNotRestart()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        // A folder named toolbar.txt makes the write fail.
        QVERIFY(QDir(fx.dir.path()).mkdir("toolbar.txt"));   // nothing can replace a folder
        QPointer<TFormCustomizeToolBar> w = openCustomize(fx);
        QCOMPARE(rowNames(w->rows(), true), allNames());
        fx.dialogs->answerButton(DialogButton::Yes);
        click(w, "ButtonSave");
        // The failed write adds an error dialog after the confirmation. The error text starts with
        // the path between CR characters, no restart happens, the window stays open and the folder
        // is left in place.
        QCOMPARE(fx.dialogs->asked.size(), 2);
        QCOMPARE(fx.dialogs->asked[1].kind, DialogKind::Error);
        QVERIFY(fx.dialogs->asked[1].text.startsWith("Cannot write the file:\r" + fx.path("toolbar.txt") + "\r"));
        QCOMPARE(fx.platform->restarts, 0);
        QVERIFY(!fx.f().startup().restarting());
        QVERIFY(w && w->isVisible());
        QVERIFY(QFileInfo(fx.path("toolbar.txt")).isDir());
    }

    void openedFromTheToolBarsOwnMenu()
    {
        AppFixture fx("syn", {}, AppFixture::Start::Deferred);
        QToolBar *bar = fx.f().toolBar();
        // The bar uses its own context menu. Its Customize action has the same text as the main
        // menu's command and opens the same window.
        QCOMPARE(bar->contextMenuPolicy(), Qt::CustomContextMenu);
        auto *item = bar->findChild<QAction *>("CustomizeToolBar2");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Customize Tool Bar..."));
        QCOMPARE(fx.f().action("CustomizeToolbar1")->text(), QString("Customize Tool Bar..."));
        item->trigger();
        TFormCustomizeToolBar *w = fx.window<TFormCustomizeToolBar>();
        QVERIFY(w);
        QCOMPARE(w->ListView1->headerItem()->text(0), QString("Item"));
        QCOMPARE(w->ListView1->headerItem()->text(1), QString("Status"));
        // Escape closes without saving.
        QPointer<TFormCustomizeToolBar> alive(w);
        w->show();
        w->activateWindow();
        // The window must be active for the Escape key click to reach it.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->ListView1, Qt::Key_Escape);
        // Escape deletes the window without writing toolbar.txt.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(!QFile::exists(fx.path("toolbar.txt")));
    }
};

QTEST_MAIN(ToolBarTest)
#include "qtest_toolbar.moc"
