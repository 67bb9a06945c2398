#pragma once
// The tool bar's items in their default order, and toolbar.txt, the user's
// choice of shown items and their order. QtCore only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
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

// All 36 items (33 buttons, 3 separators), in the default order.
const std::vector<ToolBarItem> &defaultToolBarLayout();
// The item of that name (compared exactly), or nullptr.
const ToolBarItem *toolBarItem(const QString &name);

// The lines of toolbar.txt: a byte-order mark is skipped, lines end in CR LF,
// LF or CR.
QStringList decodeToolBarFile(const QByteArray &bytes);
// The shown items of the toolbar.txt at path; nothing when it is absent or
// cannot be read (the default layout then applies). An empty file shows none.
std::optional<QStringList> readToolBarFile(const QString &path);
// toolbar.txt as written: one name per line, each ended by CR LF, ANSI.
QByteArray encodeToolBarFile(const QStringList &names);

// The shown items, left to right: each line that names an item exactly, at
// its first occurrence; other lines are skipped.
QStringList shownToolBarItems(const QStringList &lines);

// One row of the customize window.
struct ToolBarRow {
    QString name;
    bool visible = true;
    bool operator==(const ToolBarRow &) const = default;
};
// All items: the shown ones first in their order, then the hidden ones in the
// default order.
std::vector<ToolBarRow> toolBarRows(const QStringList &shown);
// Every item shown, in the default order (no toolbar.txt).
std::vector<ToolBarRow> defaultToolBarRows();
// The names of the visible rows, in row order: what Save writes.
QStringList visibleToolBarNames(const std::vector<ToolBarRow> &rows);
