#pragma once
// One table drives the menu bar and the tool bar. Each area registers its rows
// from its own file with a static CommandRegistrar; the main window builds its
// menus from the table, passing every caption and hint through Translate.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class TAppForm;

struct CommandRow {
    QString id;                 // the item's name, e.g. "SortLines1" (its handler: SortLines1Click)
    QString menuPath;           // "Text/Sort Lines"; the first part is the top-level menu
    QString caption;            // English, with '&' access keys; "-" makes a separator
    QKeySequence shortcut;
    QString hint;               // status-bar hint
    QString toolBarName;        // name of its tool button, empty for none
    bool needsProgrammersEngine = false;
    bool checkable = false;
    int order = 0;              // position inside its menu (ties: registration order)
    std::function<void(TAppForm &)> handler;
};

std::vector<CommandRow> &commandTable();

struct CommandRegistrar {
    explicit CommandRegistrar(std::vector<CommandRow> rows)
    {
        for (auto &r : rows)
            commandTable().push_back(std::move(r));
    }
};

// Work to do each time a menu opens (e.g. captions that show the current time).
struct MenuHook {
    QString menuPath;
    std::function<void(TAppForm &)> aboutToShow;
};
std::vector<MenuHook> &menuHooks();
struct MenuHookRegistrar {
    explicit MenuHookRegistrar(std::vector<MenuHook> hooks)
    {
        for (auto &h : hooks)
            menuHooks().push_back(std::move(h));
    }
};

// Order of the top-level menus.
const QStringList &topLevelMenus();
