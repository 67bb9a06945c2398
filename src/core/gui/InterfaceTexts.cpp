/*
 * Gathers the menu and tool-bar texts from the command table and the default tool-bar layout into
 * a set, then returns them sorted, so each text appears once and in a stable order.
 */
#include "core/gui/InterfaceTexts.h"

#include "core/gui/CommandTable.h"
#include "core/gui/ToolBarLayout.h"

#include <QSet>

QStringList tableInterfaceTexts()
{
    QSet<QString> texts;
    // Empty texts and the "-" separator marker are never collected.
    auto add = [&texts](const QString &t) {
        if (!t.isEmpty() && t != QLatin1String("-"))
            texts.insert(t);
    };
    for (const QString &top : topLevelMenus())
        add(top);
    for (const CommandRow &row : commandTable()) {
        const QStringList parts = row.menuPath.split(u'/', Qt::SkipEmptyParts);
        // The top-level menu is shown with its access key, from topLevelMenus().
        for (qsizetype i = 1; i < parts.size(); ++i)
            add(parts[i]);
        if (parts.size() == 1) {
            bool known = false;
            for (const QString &top : topLevelMenus())
                known = known || QString(top).remove(u'&') == parts[0];
            if (!known)
                add(parts[0]);
        }
        add(row.caption);
        add(row.hint);
    }
    for (const ToolBarItem &item : defaultToolBarLayout()) {
        if (item.isSeparator())
            continue;
        add(item.name);
        add(item.hint);
    }
    QStringList sorted(texts.begin(), texts.end());
    sorted.sort();
    return sorted;
}
