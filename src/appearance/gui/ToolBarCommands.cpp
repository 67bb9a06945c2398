// The Customize Tool Bar commands and the tool bar's context menu.
#include "appearance/gui/ToolBarCommands.h"

#include "appearance/gui/FormCustomizeToolBar.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {
const CommandRegistrar toolBarRows({
    menuItem("CustomizeToolbar1", "View", "Customize Tool Bar...", CustomizeToolbar1Click, 7),
});

// The tool bar's right click opens its own menu instead of the window's list
// of bars.
const LifecycleRegistrar toolBarMenu(LifecycleStage::WindowCreating, 120, [](TAppForm &f, int) {
    QToolBar *bar = f.toolBar();
    if (!bar)
        return true;
    auto *popup = new QMenu(bar);
    popup->setObjectName(QStringLiteral("PopupMenuToolBar"));
    QAction *customize = popup->addAction(Translate("Customize Tool Bar..."));
    customize->setObjectName(QStringLiteral("CustomizeToolBar2"));
    QObject::connect(customize, &QAction::triggered, &f, [&f] { CustomizeToolBar2Click(f); });
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(bar, &QWidget::customContextMenuRequested, popup,
                     [bar, popup](const QPoint &pos) { popup->popup(bar->mapToGlobal(pos)); });
    return true;
});
}

void CustomizeToolbar1Click(TAppForm &f)
{
    openToolWindow<TFormCustomizeToolBar>(f);
}

void CustomizeToolBar2Click(TAppForm &f)
{
    CustomizeToolbar1Click(f);
}
