// The tool bar's item table and the toolbar.txt format.
#include "appearance/ToolBarFile.h"

#include "files/StateFiles.h"
#include "files/TextEncoding.h"

#include <QFile>
#include <QHash>
#include <QSet>

QString ToolBarItem::buttonName() const
{
    // Spaces and hyphens are both removed, e.g. "Generate E-mail List" gives
    // "ToolButtonGenerateEmailList".
    return QStringLiteral("ToolButton") + QString(name).remove(u' ').remove(u'-');
}

const std::vector<ToolBarItem> &defaultToolBarLayout()
{
    // Built once by an immediately invoked lambda. fromLatin1 turns the null pointers in the table
    // into empty strings. That gives separators an empty commandId, so isSeparator is true, and
    // gives items without a hint an empty hint.
    static const std::vector<ToolBarItem> items = [] {
        struct Row {
            const char *name, *command, *hint, *icon;
        };
        // This order is the default left-to-right layout and also the order of hidden rows in
        // toolBarRows. The names are what toolbar.txt stores, so renaming an entry makes existing
        // files drop that item.
        static const Row rows[] = {
            {"New", "New1", nullptr, "document-new"},
            {"Open", "Open1", nullptr, "document-open"},
            {"Save", "FileSave1", nullptr, "document-save"},
            {"Print", "Print1", nullptr, "document-print"},
            {"Splitter 1", nullptr, nullptr, nullptr},
            {"Cut", "Cut1", nullptr, "edit-cut"},
            {"Copy", "Copy1", nullptr, "edit-copy"},
            {"Paste", "Paste1", nullptr, "edit-paste"},
            {"Splitter 2", nullptr, nullptr, nullptr},
            {"Undo", "Undo1", nullptr, "edit-undo"},
            {"Redo", "Redo1", nullptr, "edit-redo"},
            {"Find", "Find1", nullptr, "edit-find"},
            {"Replace", "Replace1", nullptr, "edit-find-replace"},
            {"Spell Check", "NextMisspelling1", "Spell Check", "tools-check-spelling"},
            {"Splitter 3", nullptr, nullptr, nullptr},
            {"Analyze", "Analyze1", "Analyze", "view-statistics"},
            {"Full Screen", "FullScreen1", "Full screen", "view-fullscreen"},
            {"ASCII Art", "ASCIIArt1", "Import picture as text...", "insert-image"},
            {"Encode", "Encode1", "Encode", "document-encrypt"},
            {"Decode", "Decode1", "Decode", "document-decrypt"},
            {"Change Font", "FontProperties1", "Change font", "format-font-size-more"},
            {"Change Background Color", "BackgroundColor1", "Change background color", "color-fill"},
            {"Combine Lines", "SeparateLines1", "Combine lines", "merge"},
            {"Clip Lines", "CropLines1", "Clip lines", "edit-cut"},
            {"Generate Word List", "GenerateWordList1", "Generate word list", "view-list-text"},
            {"Generate E-mail List", "GenerateEmailList1", "Generate e-mail list", "mail-message"},
            {"Insert Numbers", "ToExistingLines1", "Insert line numbers", "format-list-ordered"},
            {"KeyPress Simulator", "Computerwillpresskeys1", "Keypress simulator", "input-keyboard"},
            {"Reverse Line Contents", "ReverseLineContents1", "Reverse line contents", "object-flip-horizontal"},
            {"Reverse Line Sequence", "ReverseLines1", "Reverse line sequence", "object-flip-vertical"},
            {"Sort Lines", "SortLines1", "Sort lines", "view-sort-ascending"},
            {"Lowercase", "MakeLowercase1", "Lowercase", "format-text-lowercase"},
            {"Uppercase", "MakeUppercaseABC1", "Uppercase", "format-text-uppercase"},
            {"Date and Time", "N11", "Add date and time", "view-calendar"},
            {"Delete Unnecessary Lines", "DeleteEmptyLines1", "Delete empty lines", "edit-delete"},
            {"Extract Text", "Extract1", "Extract text...", "edit-select-text"},
        };
        std::vector<ToolBarItem> out;
        for (const Row &r : rows)
            out.push_back({QString::fromLatin1(r.name), QString::fromLatin1(r.command),
                           QString::fromLatin1(r.hint), QString::fromLatin1(r.icon)});
        return out;
    }();
    return items;
}

const ToolBarItem *toolBarItem(const QString &name)
{
    // The map holds pointers into the static vector of defaultToolBarLayout, which never changes
    // after it is built, so the pointers stay valid.
    static const QHash<QString, const ToolBarItem *> byName = [] {
        QHash<QString, const ToolBarItem *> map;
        for (const ToolBarItem &item : defaultToolBarLayout())
            map.insert(item.name, &item);
        return map;
    }();
    // The lookup is exact and case-sensitive. Any other name gives nullptr.
    return byName.value(name, nullptr);
}

QStringList decodeToolBarFile(const QByteArray &bytes)
{
    return decodeStateLines(bytes);
}

std::optional<QStringList> readToolBarFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives nullopt, and the caller then uses the default layout.
    // This differs from an empty file, which yields an empty list and so shows no items.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error is treated like an absent file rather than as a partial list.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Unknown and repeated lines are filtered here, so callers only ever receive valid, distinct
    // item names.
    return shownToolBarItems(decodeToolBarFile(bytes));
}

QByteArray encodeToolBarFile(const QStringList &names)
{
    QByteArray out;
    for (const QString &name : names) {
        // Every name, the last one included, ends with CR LF. An empty list therefore encodes to
        // no bytes, which reads back as an empty list.
        out += encodeAnsi(name);
        out += "\r\n";
    }
    return out;
}

QStringList shownToolBarItems(const QStringList &lines)
{
    QStringList shown;
    QSet<QString> seen;
    for (const QString &line : lines) {
        // Example: the lines "Cut", "cut", "Cut", "Splitter 1" give "Cut", "Splitter 1". "cut"
        // fails the exact lookup, and the second "Cut" is already in seen.
        if (!toolBarItem(line) || seen.contains(line))
            continue;
        seen.insert(line);
        shown << line;
    }
    return shown;
}

std::vector<ToolBarRow> toolBarRows(const QStringList &shown)
{
    std::vector<ToolBarRow> rows;
    // Each layout item ends up in the result exactly once: the listed ones from the first loop,
    // the rest from the second. Names that are unknown or repeated are dropped.
    rows.reserve(defaultToolBarLayout().size());
    QSet<QString> listed;
    for (const QString &name : shown) {
        if (!toolBarItem(name) || listed.contains(name))
            continue;
        listed.insert(name);
        rows.push_back({name, true});
    }
    // Example: shown "Paste", "New" gives Paste and New as visible rows, then Open, Save, Print,
    // Splitter 1, Cut and so on as hidden rows, skipping New and Paste.
    for (const ToolBarItem &item : defaultToolBarLayout())
        if (!listed.contains(item.name))
            rows.push_back({item.name, false});
    return rows;
}

std::vector<ToolBarRow> defaultToolBarRows()
{
    std::vector<ToolBarRow> rows;
    // Used when there is no toolbar.txt, so every item is visible in its default place.
    for (const ToolBarItem &item : defaultToolBarLayout())
        rows.push_back({item.name, true});
    return rows;
}

QStringList visibleToolBarNames(const std::vector<ToolBarRow> &rows)
{
    QStringList names;
    // Keeps row order, so reordering in the customize window becomes the saved order. Separators
    // are written like any other visible item.
    for (const ToolBarRow &row : rows)
        if (row.visible)
            names << row.name;
    return names;
}
