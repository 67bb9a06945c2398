// Auto save: a modified active tab that has a file is saved as File > Save
// does. A timer never asks, and a failure is reported once, not every tick.
#include "backup/gui/AutoServices.h"

#include "core/gui/AppForm.h"
#include "files/gui/FileCommands.h"

void AutoServices::TimerAutoSaveTimer()
{
    // Not while the user is asked whether to take another program's version.
    if (m_asking || fileAccessRunning())
        return;
    const int tag = f.currentTag();
    EditorEngine *e = f.editorOf(tag);
    const TabRecord &tab = f.tabs()[tag];
    if (!e || tab.fileName.isEmpty() || !tab.modified)
        return;
    const QString file = tab.fileName;
    const SaveEncoding se = saveEncodingForIndex(-1, tab.encoding);
    QString failure;
    if (findUnencodable(e->textForSave(), se.encoding) >= 0) {
        // Save would ask whether to write '?' instead: that stays the user's call.
        failure = Translate("The text contains characters that cannot be saved in this encoding (%s).")
                      .replace(QLatin1String("%s"), encodingStatusText(se.encoding));
    } else if (saveToOwnFile(f, tag, &failure)) {
        m_autoSaveFailureShown.clear();
        f.status().setText(StatusPanel::Modified, Translate("Auto Saved"));
        return;
    }
    if (failure.isEmpty() || m_autoSaveFailureShown == file)
        return;
    m_autoSaveFailureShown = file;
    showSaveFailure(f, file, failure);
}
