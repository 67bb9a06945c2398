// Explicit order: menu rows, editor context-menu entries and lifecycle hooks
// each carry an order number of their own, so static initialisation (link)
// order never decides what the user sees or what runs first.
#include "core/gui/CommandTable.h"
#include "core/gui/EditorContextMenu.h"
#include "core/gui/Lifecycle.h"
#include "support/AppFixture.h"

#include <QHash>
#include <algorithm>
#include <QMenu>
#include <QtTest>

namespace {
// Filled by the two hooks below in the order they actually run; hooksRunByTheirOrder clears it
// before running the stage, so only that run's entries are compared.
QStringList g_runs;

// Registered against their order, so only the order number can put "first" first.
const LifecycleRegistrar second(LifecycleStage::StopKeypressAutomation, 9001, [](TAppForm &, int) {
    g_runs << "second";
    return true;
});
// "first" is defined after "second" in this file, so definition order alone would run "second"
// first; it gets the lower number, 9000, and the expected list {"first", "second"} holds only if
// the number decides.
const LifecycleRegistrar first(LifecycleStage::StopKeypressAutomation, 9000, [](TAppForm &, int) {
    g_runs << "first";
    return true;
});

// A menu's items as names: a command's id, ">Title" for a submenu, "-" for a separator.
QStringList itemsOf(QMenu *menu)
{
    QStringList items;
    // Walks the actions in display order; a submenu titled "&Sort Lines" becomes ">Sort Lines"
    // because the mnemonic ampersand is removed.
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->menu())
            items << u'>' + a->menu()->title().remove(u'&');
        else
            items << a->objectName();
    }
    return items;
}
}

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class CommandOrderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The menu builder sorts all rows of a top-level menu together and a
    // submenu takes its place from its first row, so an order number is
    // unique across the whole top-level menu, not just its own submenu.
    void menuRowsHaveOrdersOfTheirOwn()
    {
        // Keyed first by top-level menu, then by order; rows under "Text" and under "Text/Delete"
        // both land in "Text", so two of them with order 5 clash.
        QHash<QString, QHash<int, QString>> taken;
        for (const CommandRow &r : commandTable()) {
            const QString top = r.menuPath.section(u'/', 0, 0);
            // value() gives an empty string for an order nobody has taken yet, so an empty result
            // means the row is the first with that number.
            const QString other = taken[top].value(r.order);
            QVERIFY2(other.isEmpty(), qPrintable(QStringLiteral("%1 and %2 (%3) share order %4")
                                                     .arg(other, r.id, r.menuPath).arg(r.order)));
            taken[top].insert(r.order, r.id + QStringLiteral(" (") + r.menuPath + u')');
        }
        // Without a floor, an empty or barely filled table would pass the loop with nothing
        // checked.
        QVERIFY(commandTable().size() > 200);
    }

    void editorMenuEntriesHaveOrdersOfTheirOwn()
    {
        // A set catches a repeat wherever it appears, since the entries need not come sorted by
        // order.
        QSet<int> taken;
        for (const EditorMenuEntry &e : editorMenuEntries()) {
            QVERIFY2(!taken.contains(e.order), qPrintable(QStringLiteral("two entries share order %1").arg(e.order)));
            taken.insert(e.order);
        }
        // At least two entries are needed for the uniqueness check to compare anything.
        QVERIFY(taken.size() >= 2);
    }

    void hooksHaveOrdersOfTheirOwnWithinAStage()
    {
        int hooks = 0;
        // Covers every stage whose integer value lies from WindowCreating through
        // CommandLinePrint.
        for (int s = int(LifecycleStage::WindowCreating); s <= int(LifecycleStage::CommandLinePrint); ++s) {
            const std::vector<int> orders = lifecycleHookOrders(LifecycleStage(s));
            // Comparing neighbours only finds equal orders when the list is sorted, which
            // hooksRunByTheirOrder checks for one stage.
            for (size_t i = 1; i < orders.size(); ++i)
                QVERIFY2(orders[i - 1] != orders[i],
                         qPrintable(QStringLiteral("stage %1: two hooks share order %2").arg(s).arg(orders[i])));
            hooks += int(orders.size());
        }
        // Sums hooks over all stages, including the two defined here; the floor fails the test if
        // registrations went missing.
        QVERIFY(hooks >= 41);
    }

    void hooksRunByTheirOrder()
    {
        // The fixture provides the form that each hook receives; g_runs is cleared so
        // registrations from other tests leave no entries behind.
        AppFixture fx;
        g_runs.clear();
        QVERIFY(runLifecycleHooks(LifecycleStage::StopKeypressAutomation, fx.f()));
        QCOMPARE(g_runs, QStringList({"first", "second"}));
        const std::vector<int> orders = lifecycleHookOrders(LifecycleStage::StopKeypressAutomation);
        // The orders reported for the stage must be ascending, matching the order in which the
        // hooks ran.
        QVERIFY(std::is_sorted(orders.begin(), orders.end()));
    }

    // Menus whose rows come from several files.
    void menusShowTheirItemsInOrder_data()
    {
        // Each row names a menu and its expected items, written in the notation of itemsOf: ids,
        // ">Title" for submenus, "-" for separators.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Text") << "Text"
                              << QStringList{">Sort Lines", ">Reverse", ">Delete", ">Filter Lines", ">Split Lines",
                                             ">Trim Lines", ">Uppercase and Lowercase", ">Convert", ">Net Encoding",
                                             "SeparateLines1", "CropLines1"};
        QTest::newRow("Text/Delete") << "Text/Delete"
                                     << QStringList{">Delete Unnecessary Lines", "DeleteAllSpaces1",
                                                    "DeleteExtraSpaces1", "DeleteFirstChar1", ">Delete Chars"};
        QTest::newRow("Text/Uppercase and Lowercase")
            << "Text/Uppercase and Lowercase"
            << QStringList{"MakeUppercaseABC1", ">Default Alphabet", "UppercaseFirstLettersOnly1", "MakeLowercase1"};
        QTest::newRow("Extras") << "Extras"
                                << QStringList{">Line Order", "RandomizeLineContents1", ">Even Numbered Lines",
                                               ">Odd Numbered Lines", "ASCIIArt1", ">KeyPress Simulator",
                                               "RandomNumberGenerator1", "RandomTextGenerator1"};
        QTest::newRow("Extras/Odd Numbered Lines") << "Extras/Odd Numbered Lines"
                                                   << QStringList{"CopyOddLines1", "DeleteOddLines1",
                                                                  "HighlightOddLines1"};
        // The two "-" entries check that separators keep their places between rows that come from
        // different files.
        QTest::newRow("Tools") << "Tools"
                               << QStringList{">Compare Two Texts", "FindLines1", "UnicodeDetector1", "Analyze1",
                                              "LinestoFiles1", "SearchEveryLine1", "GenerateWordList1",
                                              ">E-mail Processor", ">URL Processor", "Extract1", "IDTransformer1",
                                              ">Encryption", "-", ">Spell Checker", "-", ">Macro"};
        QTest::newRow("View") << "View"
                              << QStringList{">Theme", "BigIcons1", "CustomizeToolbar1", "-", "StatusBar1", "ToolBar1",
                                             "FullScreen1", "AlwaysonTop1", "-", "DisplayLoadTime1", "MenuHotkeys1",
                                             "RighttoLeftLayout1", "-", "DisplaySpecialChars1", "HighlightActiveLine1",
                                             "HighlightSelectedText1", "LineNumbers1", "CodeFolding1"};
        QTest::newRow("Options") << "Options"
                                 << QStringList{"Wordwrap1", ">Text Engine", ">Backup", "-", "FixedPitchFontsOnly1",
                                                "FontProperties1", "IncreaseFontSize1", "DecreaseFontSize1",
                                                ">Change Color", "ChangeLineSpacing1", "ChangeMenuFont1",
                                                "TabOptions1", "AutoRecover1", "AutoRefreshFile1",
                                                "MonitorExternalFileModification1", "AutoCopyHighlightedText1",
                                                "AutoPasteWhenClipboardChanges1", "AllowMultipleInstances1", "-",
                                                "DebugMode1", "ResettoDefaults1"};
    }
    void menusShowTheirItemsInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        AppFixture fx;
        // The row's name, such as "Text/Delete", is looked up as a QMenu object name; QVERIFY
        // fails the row if no menu carries it.
        QMenu *m = fx.f().findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(itemsOf(m), items);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(CommandOrderTest)
#include "qtest_command_order.moc"
