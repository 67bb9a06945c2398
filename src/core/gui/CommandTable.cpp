#include "core/gui/CommandTable.h"

#include <QStringList>

std::vector<CommandRow> &commandTable()
{
    static std::vector<CommandRow> rows;
    return rows;
}

const QStringList &topLevelMenus()
{
    static const QStringList menus = {
        QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Search"),
        QStringLiteral("&Text"), QStringLiteral("&Insert"), QStringLiteral("E&xtras"),
        QStringLiteral("&Encoding"), QStringLiteral("&View"), QStringLiteral("&Options"),
        QStringLiteral("&Help")};
    return menus;
}
