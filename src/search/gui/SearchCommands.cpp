// Menu rows and the editor's context-menu item of the Search commands.
#include "search/gui/SearchCommands.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/EditorContextMenu.h"

#include <QMenu>

namespace {

// A namespace-scope object, so its constructor runs during static initialisation and hands these
// rows over without any call from elsewhere.
const CommandRegistrar searchRows({
    menuItem("N_Search1", "Edit", "-", nullptr, 100),
    menuItem("Find1", "Edit", "&Find", EditFind1Execute, 110, "Ctrl+F", "Find"),
    menuItem("FindNext1", "Edit", "Find &Next", FindNext1Click, 120, "F3", "Find Next"),
    menuItem("Replace1", "Edit", "&Replace", EditReplace1Execute, 130, "Ctrl+H", "Replace"),
    menuItem("RegEx1", "Edit", "Regular Expression...", RegEx1Click, 140),
    menuItem("Goto1", "Edit", "Go to...", Goto1Click, 150, "Ctrl+G"),
    menuItem("SearchEveryLine1", "Tools", "Search Every Line with Google", SearchEveryLine1Click, 120),
});

const EditorMenuRegistrar searchItem({0, [](TAppForm &f, EditorEngine &, QMenu &menu) {
    // The action's object name, Search1, lets it be found by name; the lambda captures the form by
    // reference and searches the web for the selection.
    menu.addAction(Translate("Search"), &f, [&f] { Search1Click(f); })->setObjectName(QStringLiteral("Search1"));
}});

} // namespace
