#pragma once
// One table drives the menu bar. Each area registers its rows from its own
// file with a static CommandRegistrar; the main window builds its menus from
// the table, passing every caption and hint through Translate. The tool bar
// has a layout table of its own (ToolBarLayout.h) naming these rows.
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
    bool needsProgrammersEngine = false;
    bool checkable = false;
    int order = 0;              // position inside its top-level menu, unique there (a submenu sits at its first row)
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

// A row for a menu item; the hint defaults to the caption without its
// access-key marks.
CommandRow menuItem(const char *id, const char *path, const char *caption, void (*handler)(TAppForm &),
                    int order, const char *shortcut = nullptr, const char *hint = nullptr, bool programmers = false);

// Creates a tool window for the main window and shows it without blocking; it
// deletes itself when closed.
template <typename W>
void openToolWindow(TAppForm &f)
{
    auto *w = new W(f);
    w->show();
    w->raise();
    w->activateWindow();
}

// Order of the top-level menus.
const QStringList &topLevelMenus();
