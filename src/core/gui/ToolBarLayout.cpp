// The icon theme choice and the tool bar arranged from toolbar.txt.
#include "core/gui/ToolBarLayout.h"

#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

void chooseIconTheme()
{
    // The platform theme names the desktop's icons; without one, Qt would show
    // no icons at all.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}

QString toolBarFilePath(const TAppForm &f)
{
    return f.dataFolder() + QStringLiteral("toolbar.txt");
}

void LoadToolBar(TAppForm &f)
{
    QToolBar *bar = f.toolBar();
    static const char *const kLoaded = "toolBarLayoutLoaded";
    if (!bar || bar->property(kLoaded).toBool())
        return;
    bar->setProperty(kLoaded, true);

    const std::optional<QStringList> shown = readToolBarFile(toolBarFilePath(f));
    if (!shown)
        return;   // absent or unreadable: the default bar

    // Buttons not shown leave the bar but stay with the window, so their
    // state keeps following the commands; separators are made anew.
    for (QAction *a : bar->actions()) {
        bar->removeAction(a);
        if (a->isSeparator())
            delete a;
    }
    for (const QString &name : *shown) {
        const ToolBarItem *item = toolBarItem(name);
        if (item->isSeparator()) {
            bar->addSeparator();
            continue;
        }
        QAction *button = f.action(item->buttonName());
        if (!button)
            continue;   // its command is not in this build
        bar->addAction(button);
        if (QWidget *w = bar->widgetForAction(button))
            w->setObjectName(item->buttonName());
    }
}

namespace {
// First step of the deferred start-up.
const LifecycleRegistrar loadToolBarAtStart(LifecycleStage::ToolBarLayout, [](TAppForm &f, int) {
    LoadToolBar(f);
    return true;
});
}
