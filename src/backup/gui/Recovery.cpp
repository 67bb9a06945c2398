// Auto recover: the recovery copy of the active tab's unsaved text, written
// on every tick, and the offer after an unclean exit: when the last run left
// unsaved changes and a recovery copy, the deferred start-up asks whether to
// load it.
#include "backup/gui/Recovery.h"

#include "backup/RecoveryEncoding.h"
#include "backup/gui/AutoServices.h"
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "files/gui/FileCommands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <stdexcept>
#include <sys/stat.h>

QString recoveryCopyPath(const TAppForm &f) { return f.dataFolder() + QStringLiteral("AutoRecover.tmp"); }

bool writeRecoveryCopy(TAppForm &f, int tag, QString *error)
{
    EditorEngine *e = f.editorOf(tag);
    if (!e) {
        if (error)
            *error = QStringLiteral("No editor in this tab");
        return false;
    }
    const QString path = recoveryCopyPath(f);
    const int index = recoveryEncodingIndex(e->textForSave(), f.tabs()[tag].encoding);
    // Unsaved text is private. The atomic save gives the new file the old
    // one's mode, or the default mode less the umask when there is none.
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const mode_t oldMask = ::umask(077);
    // The save sets the document's mark flag for what it writes; the tab keeps its own.
    Document *doc = f.documentOf(tag);
    const bool writeBom = doc->writeBom();
    bool written = false;
    try {
        written = f.Memo1Kaydet(tag, path, index);
        if (!written && error)
            *error = QStringLiteral("Not written");
    } catch (const std::exception &ex) {
        if (error)
            *error = QString::fromUtf8(ex.what());
    }
    doc->setWriteBom(writeBom);
    ::umask(oldMask);
    return written;
}

void AutoServices::TimerAutoRecoverTimer()
{
    QElapsedTimer took;
    took.start();
    // A kill during a write leaves the copy of the tick before, and keys
    // pressed during a write wait for its end. Ticks come sooner than the
    // period by twice the longest recent write and a margin, so that the copy
    // on disk always holds everything typed more than one period ago.
    const auto keepPace = qScopeGuard([&] {
        m_recoverTickMs = qMax(took.elapsed(), m_recoverTickMs * 3 / 4);
        if (!m_autoRecover.isActive())
            return;
        const qint64 next = m_recoverPeriod - 2 * m_recoverTickMs - m_recoverPeriod / 20;
        m_autoRecover.setInterval(int(qMax<qint64>(m_recoverPeriod / 2, next)));
    });
    // A document between its new name and its new text is not copied.
    if (fileAccessRunning())
        return;
    const int tag = f.currentTag();
    QString error;
    f.Ini.WriteString(kSettings, QStringLiteral("AutoRecoverFilename"), f.tabs()[tag].fileName);
    if (!f.Ini.UpdateFile(&error))
        f.reportCaught(QStringLiteral("TimerAutoRecover Error"), error);
    EditorEngine *e = f.editorOf(tag);
    if (!e || !f.tabs()[tag].modified || e->linesCount() < 1)
        return;
    if (writeRecoveryCopy(f, tag, &error)) {
        m_recoveryFailureShown = false;
        return;
    }
    // Once, not every tick; it is shown again after a copy was written.
    if (m_recoveryFailureShown)
        return;
    m_recoveryFailureShown = true;
    showSaveFailure(f, recoveryCopyPath(f), error);
}

void TAppForm::offerRecovery()
{
    if (Ini.ReadString(kSettings, QStringLiteral("AutoRecover"), QString()) == QLatin1String("False"))
        return;
    const bool marker = Ini.ReadString(kSettings, QStringLiteral("UnsavedChanges"), QString()) == QLatin1String("Yes");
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
                const QString original = Ini.ReadString(kSettings, QStringLiteral("AutoRecoverFilename"), QString());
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
