// The instance menu items and the check of "Allow Multiple Instances" at
// window creation.
#include "core/gui/InstanceCommands.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/SettingChecks.h"

#include <QAction>
#include <QCoreApplication>

namespace {
const CommandRegistrar instanceRows({
    {"NewWindow1", "File", "New &Window", QKeySequence(QStringLiteral("Ctrl+Shift+N")), "New Window", false,
     false, 12, NewWindow1Click},
    {"AllowMultipleInstances1", "Options", "Allow Multiple Instances", {}, "Allow Multiple Instances", false,
     true, 880, AllowMultipleInstances1Click},
});

// Checked unless the setting is "False": several instances are the default.
const LifecycleRegistrar showInstanceSetting(LifecycleStage::WindowCreating, 30, [](TAppForm &f, int) {
    bindCheck(f, "AllowMultipleInstances1", Setting::AllowMultipleInstances);
    return true;
});
}

void NewWindow1Click(TAppForm &f)
{
    f.platform().startDetached(QCoreApplication::applicationFilePath(), {});
}

void AllowMultipleInstances1Click(TAppForm &f)
{
    const bool on = f.action(QStringLiteral("AllowMultipleInstances1"))->isChecked();
    f.settings().setFlag(Setting::AllowMultipleInstances, on);
    f.settings().UpdateFile();
}
