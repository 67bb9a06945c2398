#pragma once
// The tool bar's items in their default order: separators and buttons, each
// button naming the menu command it runs, its hint and its icon. The main
// window builds the tool bar from this table; a button whose command does not
// exist in this build is left out.
#include <QString>
#include <vector>

struct ToolBarItem {
    QString name;        // identity in toolbar.txt and caption of the button (untranslated key)
    QString commandId;   // the menu item it runs; empty for a separator
    QString hint;        // tool tip and status hint; empty: the command's own hint
    QString icon;        // freedesktop icon name, looked up in the icon theme
    bool isSeparator() const { return commandId.isEmpty(); }
    // Object name of the button: "ToolButton" and the name without spaces.
    QString buttonName() const;
};

const std::vector<ToolBarItem> &defaultToolBarLayout();
// The item of that name, or nullptr.
const ToolBarItem *toolBarItem(const QString &name);

// Icons come from the desktop's theme, or from Breeze when the platform names
// none (offscreen, bare X sessions); run once before the first icon is made.
void chooseIconTheme();
