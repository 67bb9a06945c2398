// The change monitor: asks when another program changed or deleted the active
// tab's file. A timer checks every second; a file system watcher makes the
// check come at once. A question on screen stops both, so that a second change
// is not asked about on top of the first.
#include "backup/gui/AutoServices.h"

#include "core/gui/AppForm.h"
#include "core/gui/TabCommands.h"
#include "files/FileNames.h"

#include <QAction>
#include <QFileInfo>

void AutoServices::TimerFileMonitorTimer()
{
    if (m_asking || fileAccessRunning())
        return;
    watchActiveFile();
    const int tag = f.currentTag();
    const QString file = f.tabs()[tag].fileName;
    if (file.isEmpty() || !checked(kMonitorItem) || !f.editorOf(tag))
        return;
    const QFileInfo info(longPathForm(file));
    if (checked(kAutoRefreshItem)) {
        // Auto refresh reloads the file itself: its reloads never ask.
        if (info.exists())
            f.tabs().setFileDate(tag, info.lastModified());
        return;
    }
    if (info.exists()) {
        const QDateTime now = info.lastModified();
        if (now == f.tabs()[tag].fileDate)
            return;
        f.tabs().setFileDate(tag, now);
        m_monitor.stop();
        {
            const Asking asking(*this);
            const bool reload = askYesNo(file + QStringLiteral("\r\r")
                                         + Translate("This file has been modified by another program.") + u'\r'
                                         + Translate("Do you want to reload the file?"));
            if (f.currentTag() != tag) {
                // Another tab came to the front meanwhile: nothing to reload.
            } else if (reload) {
                f.DosyaAc(file, 0);
            } else {
                // The same change is not asked about again.
                const QFileInfo again(longPathForm(file));
                if (again.exists())
                    f.tabs().setFileDate(tag, again.lastModified());
            }
        }
        updateMonitorTimer();
        return;
    }
    m_monitor.stop();
    {
        const Asking asking(*this);
        const bool close = askYesNo(file + QStringLiteral("\r\r") + Translate("This file doesn't exist anymore.")
                                    + u'\r' + Translate("Do you want to close the file?"));
        if (close) {
            if (f.currentTag() == tag)
                CloseTab1Click(f);
        } else {
            // The text stays and can be saved again; the monitor rests until
            // its key is applied again (a new tab, the next start).
            if (QAction *save = f.action(QStringLiteral("ToolButtonSave")))
                save->setEnabled(true);
            setChecked(kMonitorItem, false);
        }
    }
    updateMonitorTimer();
}

void AutoServices::watchActiveFile()
{
    const QString file = f.tabs()[f.currentTag()].fileName;
    QString folder;
    if (!file.isEmpty())
        folder = QFileInfo(file).absolutePath();
    for (const QString &p : m_watcher.files())
        if (p != file)
            m_watcher.removePath(p);
    for (const QString &p : m_watcher.directories())
        if (p != folder)
            m_watcher.removePath(p);
    if (file.isEmpty())
        return;
    // A save by rename puts a new file in place: the old watch went with the
    // old file, and the folder's watch tells that a new one arrived.
    if (!m_watcher.files().contains(file) && QFileInfo::exists(file))
        m_watcher.addPath(file);
    if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder))
        m_watcher.addPath(folder);
}

void AutoServices::queueMonitorCheck()
{
    if (m_monitorCheckQueued)
        return;
    m_monitorCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_monitorCheckQueued = false;
        watchActiveFile();
        // Only when the timer itself would check now.
        if (m_monitor.isActive())
            TimerFileMonitorTimer();
    });
}
