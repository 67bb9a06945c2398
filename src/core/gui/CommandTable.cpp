/*
 * Holds the shared registries of command rows and menu hooks as function-local statics created on
 * first use. It also holds the fixed list of top-level menu captions, whose & marks the mnemonic
 * letter, and menuItem, which builds one command row from plain C strings.
 */
#include "core/gui/CommandTable.h"

#include "core/gui/AppForm.h"

#include <QStringList>

std::vector<CommandRow> &commandTable()
{
    static std::vector<CommandRow> rows;
    return rows;
}

std::vector<MenuHook> &menuHooks()
{
    static std::vector<MenuHook> hooks;
    return hooks;
}

const QStringList &topLevelMenus()
{
    static const QStringList menus = {
        QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Search"),
        QStringLiteral("&Text"), QStringLiteral("&Insert"), QStringLiteral("E&xtras"), QStringLiteral("Too&ls"),
        QStringLiteral("E&ncoding"), QStringLiteral("S&yntax"), QStringLiteral("&View"), QStringLiteral("&Options"),
        QStringLiteral("&Help")};
    return menus;
}

CommandRow menuItem(const char *id, const char *path, const char *caption, void (*handler)(TAppForm &),
                    int order, const char *shortcut, const char *hint, bool programmers)
{
    CommandRow r;
    // The id and path are Latin-1, while the caption and hint are UTF-8.
    r.id = QString::fromLatin1(id);
    r.menuPath = QString::fromLatin1(path);
    r.caption = QString::fromUtf8(caption);
    if (shortcut)
        r.shortcut = QKeySequence(QString::fromLatin1(shortcut));
    // With no hint the caption is used, with every & removed; for example, "&Open" gives "Open".
    r.hint = QString::fromUtf8(hint ? hint : caption).remove(u'&');
    r.needsProgrammersEngine = programmers;
    r.order = order;
    r.handler = handler;
    return r;
}
