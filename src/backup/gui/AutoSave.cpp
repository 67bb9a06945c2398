// Auto save: a modified active tab that has a file is saved as File > Save
// does, written on the background writer's thread. A timer never asks, and a
// failure is reported once, not every tick.
#include "backup/gui/AutoServices.h"

#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "files/FileNames.h"
#include "files/StateFiles.h"
#include "files/gui/FileCommands.h"


void AutoServices::TimerAutoSaveTimer()
{
    // Not while the user is asked whether to take another program's version.
    if (m_asking || fileAccessRunning())
        return;
    // One write at a time: a tick during a write runs again when it is done.
    if (f.backgroundWriter().busy()) {
        m_autoSavePending = true;
        return;
    }
    m_autoSavePending = false;
    const int tag = f.currentTag();
    Document *doc = f.documentOf(tag);
    EditorEngine *e = doc ? doc->editor() : nullptr;
    if (!e || doc->fileName().isEmpty() || !doc->modified())
        return;
    if (prepareSnapshot(*doc, &AutoServices::TimerAutoSaveTimer))
        return;
    const QString file = doc->fileName();
    const SaveEncoding se = saveEncodingForIndex(-1, doc->saveEncoding());
    // Save would ask whether to write '?' instead: that stays the user's call.
    const QString unencodable =
        Translate("The text contains characters that cannot be saved in this encoding (%s).")
            .replace(QLatin1String("%s"), encodingStatusText(se.encoding));
    const quint64 revision = e->textRevision();
    const LineBreakStyle breaks = e->lineBreakStyle;
    // The monitor must not take this write for another program's.
    runLifecycleHooks(LifecycleStage::FileAccessStarting, f, tag);
    const DocumentHandle handle(doc);
    f.backgroundWriter().start(
        [snapshot = e->snapshotForSave(), path = longPathForm(file), se, unencodable] {
            const QString text = snapshot();
            if (findUnencodable(text, se.encoding) >= 0)
                return unencodable;
            writeFileWhole(path, encodeDocument(text, se.encoding, se.writeBom));
            return QString();
        },
        [this, handle, file, se, revision, breaks](const QString &failure) {
            Document *doc = handle.data();
            // A Save As under way renamed the document and finishes the access itself.
            if (doc && doc->fileName() != file) {
                runPendingTicks();
                return;
            }
            if (!failure.isEmpty()) {
                // The monitor stays stopped until the next successful load or save.
                if (m_autoSaveFailureShown != file) {
                    m_autoSaveFailureShown = file;
                    showSaveFailure(f, file, failure);
                }
            } else if (!doc) {
                // The tab was closed meanwhile: the file is written all the same.
                runLifecycleHooks(LifecycleStage::FileAccessFinished, f, f.currentTag());
            } else {
                const int tag = doc->tag();
                doc->setWriteBom(se.writeBom);
                doc->setFileEncoding(se.encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : se.encoding);
                f.readLastModifiedDate(tag);
                runLifecycleHooks(LifecycleStage::FileAccessFinished, f, tag);
                m_autoSaveFailureShown.clear();
                // Typing during the write keeps the tab modified: the file
                // holds the text of the tick, not what came after.
                EditorEngine *e = doc->editor();
                if (e && e->textRevision() == revision && e->lineBreakStyle == breaks) {
                    f.markSaved(tag);
                    if (tag == f.currentTag()) {
                        f.EncodingGoster();
                        f.status().setText(StatusPanel::Modified, Translate("Auto Saved"));
                    }
                }
            }
            runPendingTicks();
        });
}
