// Auto recover: the recovery copy of the active tab's unsaved text, written
// on a worker thread at each tick that finds the text changed, and the offer
// after an unclean exit: when the last run left unsaved changes and a
// recovery copy, the deferred start-up asks whether to load it.
#include "backup/gui/Recovery.h"

#include "backup/RecoveryEncoding.h"
#include "backup/gui/AutoServices.h"
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "files/FileNames.h"
#include "files/StateFiles.h"
#include "files/gui/FileCommands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>

QString recoveryCopyPath(const TAppForm &f) { return f.dataFolder() + QStringLiteral("AutoRecover.tmp"); }

void writeRecoveryCopy(const QString &path, const EditorEngine::TextSnapshot &snapshot, TextEncoding checked)
{
    const QString text = snapshot();
    const SaveEncoding se = saveEncodingForIndex(recoveryEncodingIndex(text, checked), checked);
    const QString target = longPathForm(path);
    // Unsaved text is private: a new copy is made owner-only, and an old one
    // left readable by anything before becomes so (the replacement keeps the
    // old file's mode).
    ::chmod(QFile::encodeName(target).constData(), 0600);
    writeFileWhole(target, encodeDocument(text, se.encoding, se.writeBom), 0600);
}

// The copy on disk and the name stored beside it always belong to one
// document: a copy of another document is removed before the name changes,
// so an unclean exit never offers one file's text under another's name.
bool AutoServices::storeRecoveryName(Document &doc)
{
    const QString name = doc.fileName();
    Settings &ini = f.settings();
    if (m_copyDoc != &doc) {
        QFile::remove(recoveryCopyPath(f));
        m_copyDoc = &doc;
        m_copyState = {};
    }
    if (!m_recoveryNameUnwritten && ini.text(Setting::AutoRecoverFilename) == name)
        return true;
    ini.setText(Setting::AutoRecoverFilename, name);
    QString error;
    m_recoveryNameUnwritten = !ini.UpdateFile(&error);
    if (m_recoveryNameUnwritten)
        f.reportCaught(QStringLiteral("TimerAutoRecover Error"), error);
    return !m_recoveryNameUnwritten;
}

void AutoServices::TimerAutoRecoverTimer()
{
    // One write at a time: a tick during a write runs again when it is done.
    if (f.backgroundWriter().busy()) {
        m_recoverPending = true;
        return;
    }
    m_recoverPending = false;
    // A document between its new name and its new text is not copied.
    if (fileAccessRunning())
        return;
    const int tag = f.currentTag();
    Document *doc = f.documentOf(tag);
    EditorEngine *e = doc ? doc->editor() : nullptr;
    if (!e || !doc->modified() || e->linesCount() < 1)
        return;
    // The copy on disk holds this very text: nothing to write.
    const CopyState state{e->textRevision(), e->lineBreakStyle, doc->saveEncoding()};
    if (m_copyDoc == doc && m_copyState == state)
        return;
    if (!storeRecoveryName(*doc))
        return;   // tried again at the next tick
    if (prepareSnapshot(*doc, &AutoServices::TimerAutoRecoverTimer))
        return;
    QElapsedTimer took;
    took.start();
    const DocumentHandle handle(doc);
    f.backgroundWriter().start(
        [path = recoveryCopyPath(f), snapshot = e->snapshotForSave(), checked = doc->saveEncoding()] {
            writeRecoveryCopy(path, snapshot, checked);
            return QString();
        },
        [this, handle, state, took](const QString &error) {
            // A kill during a write leaves the copy of the tick before. Ticks
            // come sooner than the period by twice the longest recent write
            // and a margin, so that the copy on disk always holds everything
            // typed more than one period ago.
            m_recoverTickMs = qMax(took.elapsed(), m_recoverTickMs * 3 / 4);
            if (m_autoRecover.isActive()) {
                const qint64 next = m_recoverPeriod - 2 * m_recoverTickMs - m_recoverPeriod / 20;
                m_autoRecover.setInterval(int(qMax<qint64>(m_recoverPeriod / 2, next)));
            }
            if (error.isEmpty()) {
                if (m_copyDoc == handle)
                    m_copyState = state;
                m_recoveryFailureShown = false;
            } else if (!m_recoveryFailureShown) {
                // Once, not every tick; shown again after a copy was written.
                m_recoveryFailureShown = true;
                showSaveFailure(f, recoveryCopyPath(f), error);
            }
            runPendingTicks();
        });
}

void TAppForm::offerRecovery()
{
    if (!Ini.flag(Setting::AutoRecover))
        return;
    const bool marker = Ini.flag(Setting::UnsavedChanges);
    const QString recovery = recoveryCopyPath(*this);
    bool recovered = false;
    if (marker && QFileInfo::exists(recovery)) {
        if (askYesNo(Translate("The application didn't properly close last time. Would you like to load the "
                               "auto-saved file?")) == DialogButton::Yes) {
            try {
                // A tab holding a command-line file or a restored document is
                // not overwritten: the recovered text gets a tab of its own.
                if (tabInUse(currentTag()))
                    YeniSekmeOlustur();
                DosyaAc(recovery, 0);
                const int tag = currentTag();
                const QString original = Ini.text(Setting::AutoRecoverFilename);
                if (original.isEmpty()) {
                    tabs().setFileName(tag, QString());
                    setTabCaption(tag, Translate("New") + QStringLiteral(" 1"));
                } else {
                    tabs().setFileName(tag, original);
                    setTabCaption(tag, QFileInfo(original).fileName());
                    // The time read was the recovery copy's: the monitor
                    // compares with the file's own, and asks only about later changes.
                    const QFileInfo info(original);
                    tabs().setFileDate(tag, info.exists() ? info.lastModified() : QDateTime());
                }
                updateWindowCaption();
                // The recovered text is not on disk yet: closing must ask.
                tabs().setModified(tag, true);
                recovered = true;
            } catch (const std::exception &ex) {
                showGeneralError(QString::fromUtf8(ex.what()));
            }
        }
    }
    if (marker)
        writeUnsavedMarker(false);
    if (recovered)
        writeUnsavedMarker(true);
    runLifecycleHooks(LifecycleStage::RecoveryTimer, *this);
}
