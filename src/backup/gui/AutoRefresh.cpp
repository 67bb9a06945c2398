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
    if (m_asking || fileAccessRunning())
        return;
    const int tag = f.currentTag();
    const QString file = f.tabs()[tag].fileName;
    if (f.tabs()[tag].modified || file.isEmpty() || !f.editorOf(tag))
        return;
    if (QFileInfo::exists(longPathForm(file))) {
        // Only a file another program changed is read again, and the user
        // keeps their place in it.
        const Document *doc = f.documentOf(tag);
        if (doc && FileStamp::of(longPathForm(file)) == doc->diskStamp())
            return;
        EditorEngine *e = f.editorOf(tag);
        const int caretLine = e->caretY();
        const int topLine = e->view()->firstVisibleLine();
        f.DosyaAc(file, 0);
        if (EditorEngine *after = f.editorOf(tag); after && f.tabs()[tag].fileName == file) {
            after->setCaretY(qBound(1, caretLine, after->linesCount()));
            after->view()->setFirstVisibleLine(topLine);
        }
        f.status().setText(StatusPanel::Modified, Translate("Auto Refreshed"));
        return;
    }
    m_autoRefresh.stop();
    bool close = false;
    {
        const Asking asking(*this);
        close = askYesNo(file + QStringLiteral("\r\r") + Translate("This file doesn't exist anymore.") + u'\r'
                         + Translate("Do you want to close the file?"));
        if (close && f.currentTag() == tag)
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
