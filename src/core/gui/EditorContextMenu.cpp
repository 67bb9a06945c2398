/*
 * Builds the editor's right-click menu and keeps the list of entries other files register for it.
 * Each time the menu opens it is built anew: the registered entries sorted by order, each followed
 * by a separator, then the standard edit items, enabled according to the editor's state at that
 * moment. A hook run while the window is created connects each editor's context-menu request as
 * that editor is set on its tab.
 */
#include "core/gui/EditorContextMenu.h"
#include "core/InterfaceText.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

std::vector<EditorMenuEntry> &editorMenuEntries()
{
    static std::vector<EditorMenuEntry> entries;
    return entries;
}

QMenu *buildEditorContextMenu(TAppForm &f, EditorEngine &e)
{
    auto *menu = new QMenu(e.view()->widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Sorting a copy leaves the shared list in registration order; stable_sort keeps entries with
    // equal order in the order they were registered.
    std::vector<EditorMenuEntry> entries = editorMenuEntries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EditorMenuEntry &a, const EditorMenuEntry &b) { return a.order < b.order; });
    for (const EditorMenuEntry &entry : entries) {
        entry.add(f, e, *menu);
        menu->addSeparator();
    }
    // Cut, Copy and Delete need a selection; Undo follows canUndo, and Paste and Select All are
    // always enabled.
    const bool selected = e.selLength() > 0;
    auto item = [&](const char *caption, bool enabled, std::function<void()> run) {
        QAction *a = menu->addAction(Translate(caption), menu, std::move(run));
        a->setEnabled(enabled);
    };
    item(interfaceText("Undo"), e.canUndo(), [&e] { e.undo(); });
    menu->addSeparator();
    item(interfaceText("Cut"), selected, [&e] { e.cut(); });
    item(interfaceText("Copy"), selected, [&e] { e.copy(); });
    item(interfaceText("Paste"), true, [&e] { e.paste(); });
    item(interfaceText("Delete"), selected, [&e] { e.clearSelection(); });
    menu->addSeparator();
    item(interfaceText("Select All"), true, [&e] { e.selectAll(); });
    return menu;
}

namespace {

// Every editor, as its tab gets it, opens this menu on a right click.
const LifecycleRegistrar wireEditorMenus(LifecycleStage::WindowCreating, 20, [](TAppForm &f, int) {
    QObject::connect(&f.tabs(), &TabTable::changed, &f, [&f](int tag, TabField field) {
        // Only a new editor on a tab needs wiring; changes to the file name, the modified flag and
        // the other fields are ignored.
        if (field != TabField::Editor)
            return;
        EditorEngine *e = f.editorOf(tag);
        if (!e)
            return;
        // The connection's context is the form, so it is dropped when the form or the editor goes
        // away.
        QObject::connect(e, &EditorEngine::contextMenuRequested, &f, [&f, e](const QPoint &globalPos) {
            buildEditorContextMenu(f, *e)->popup(globalPos);
        });
    });
    return true;
});

} // namespace
