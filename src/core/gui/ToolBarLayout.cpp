// The default tool bar layout table and the icon theme choice.
#include "core/gui/ToolBarLayout.h"

#include <QDir>
#include <QIcon>

QString ToolBarItem::buttonName() const
{
    return QStringLiteral("ToolButton") + QString(name).remove(u' ').remove(u'-');
}

const std::vector<ToolBarItem> &defaultToolBarLayout()
{
    static const std::vector<ToolBarItem> items = [] {
        struct Row {
            const char *name, *command, *hint, *icon;
        };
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
    for (const ToolBarItem &item : defaultToolBarLayout())
        if (item.name == name)
            return &item;
    return nullptr;
}

void chooseIconTheme()
{
    // The platform theme names the desktop's icons; without one, Qt would show
    // no icons at all.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}
