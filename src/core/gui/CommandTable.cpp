#include "core/gui/CommandTable.h"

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
        QStringLiteral("&Text"), QStringLiteral("&Insert"), QStringLiteral("E&xtras"), QStringLiteral("T&ools"),
        QStringLiteral("&Encoding"), QStringLiteral("&View"), QStringLiteral("&Options"),
        QStringLiteral("&Help")};
    return menus;
}
