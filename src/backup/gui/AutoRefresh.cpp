// Auto refresh: an unmodified active tab is loaded again from its file; a
// file that is gone is asked about once.
#include "backup/gui/AutoServices.h"

#include "core/gui/AppForm.h"
#include "core/gui/TabCommands.h"
#include "files/FileNames.h"

#include <QAction>
#include <QFileInfo>

void AutoServices::TimerAutoRefreshTimer()
{
    if (m_asking)
        return;
    const int tag = f.CurrentTabTag;
    const QString file = f.Tabs[tag].fileName;
    if (f.Tabs[tag].modified || file.isEmpty() || !f.editorOf(tag))
        return;
    if (QFileInfo::exists(longPathForm(file))) {
        f.DosyaAc(file, 0);
        f.status().setText(StatusPanel::Modified, Translate("Auto Refreshed"));
        return;
    }
    m_autoRefresh.stop();
    bool close = false;
    {
        const Asking asking(*this);
        close = askYesNo(file + QStringLiteral("\r\r") + Translate("This file doesn't exist anymore.") + u'\r'
                         + Translate("Do you want to close the file?"));
        if (close && f.CurrentTabTag == tag)
            CloseTab1Click(f);
    }
    if (close) {
        if (checked(kAutoRefreshItem))
            m_autoRefresh.start();
        updateMonitorTimer();
        return;
    }
    // The text stays, and can be saved again; both services rest until their
    // keys are applied again (a new tab, the next start).
    if (QAction *save = f.action(QStringLiteral("ToolButtonSave")))
        save->setEnabled(true);
    setChecked(kAutoRefreshItem, false);
    if (checked(kMonitorItem))
        setChecked(kMonitorItem, false);
    updateMonitorTimer();
}
