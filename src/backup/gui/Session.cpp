// Session memory and snapshots. A snapshot holds its tab's text as UTF-16 LE
// with a mark, so every code unit survives whatever the tab's encoding can
// hold and no save question comes up at close; the tab's own encoding is kept
// in the snapshot folder's index and given back at restore.
#include "backup/gui/Session.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "files/StateFiles.h"
#include "files/TextEncoding.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QThread>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>

void runSessionTestHook(TAppForm &f);   // SessionTestHook.cpp

namespace {

const CommandRegistrar sessionRows({
    {"RememberCurrentSessionforNextLaunch1", "Options/Backup", "Remember Current Session for Next Launch", {},
     "Remember Current Session for Next Launch", false, true, 50, RememberCurrentSessionforNextLaunch1Click},
    {"EnableSessionSnapshot1", "Options/Backup", "Enable Session Snapshot", {}, "Enable Session Snapshot", false,
     true, 60, EnableSessionSnapshot1Click},
});

const LifecycleRegistrar saveAtClose(LifecycleStage::SaveSession, 10, [](TAppForm &f, int) { return writeSession(f); });
const LifecycleRegistrar restoreAtStart(LifecycleStage::RestoreSession, 10, [](TAppForm &f, int) {
    restoreSession(f);
    return true;
});
// After the restore, in this order: the test report hook of the real binary.
const LifecycleRegistrar testHook(LifecycleStage::RestoreSession, 20, [](TAppForm &f, int) {
    runSessionTestHook(f);
    return true;
});

QAction *item(TAppForm &f, const char *id) { return f.action(QString::fromLatin1(id)); }

bool snapshotsOn(TAppForm &f)
{
    QAction *a = item(f, "EnableSessionSnapshot1");
    return a && a->isChecked() && a->isEnabled();
}

void removeSnapshotFolder(TAppForm &f)
{
    QDir folder(f.snapshotFolder());
    if (folder.exists())
        folder.removeRecursively();
}

bool inUse(TAppForm &f, int tag) { return !f.tabs()[tag].fileName.isEmpty() || f.tabs()[tag].modified; }

// A tab for the next document: the active one unless it is in use. False when
// no new tab can be made.
bool freeTab(TAppForm &f)
{
    if (!inUse(f, f.currentTag()))
        return true;
    const int before = f.currentTag();
    f.YeniSekmeOlustur();
    return f.currentTag() != before;
}

// Loads a snapshot into a free tab and gives it back its encoding (when the
// index knows it). Returns the tab's tag, or 0 when nothing was loaded.
int loadSnapshot(TAppForm &f, const QString &file, const QHash<QString, TextEncoding> &index, const QString &name)
{
    if (!freeTab(f))
        return 0;
    const int tag = f.currentTag();
    f.DosyaAc(file, 0);
    if (f.tabs()[tag].fileName != file)
        return 0;   // the load failed and said so
    f.documentOf(tag)->setSnapshotName(name);
    if (index.contains(name)) {
        const TextEncoding enc = index.value(name);
        if (Document *d = f.documentOf(tag)) {
            d->setFileEncoding(enc == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : enc);
            d->setWriteBom(enc != TextEncoding::Ansi && enc != TextEncoding::Utf8);
        }
        f.tabs().setEncoding(tag, enc);
    }
    return tag;
}

void nameTab(TAppForm &f, int tag, const QString &fileName, const QString &caption)
{
    f.tabs().setFileName(tag, fileName);
    f.setTabCaption(tag, caption);
    f.updateWindowCaption();
}

} // namespace

QString sessionFilePath(TAppForm &f) { return f.dataFolder() + QStringLiteral("remembersession.txt"); }

// ------------------------------------------------------------------ options

void RememberCurrentSessionforNextLaunch1Click(TAppForm &f)
{
    QAction *remember = item(f, "RememberCurrentSessionforNextLaunch1");
    QAction *snapshot = item(f, "EnableSessionSnapshot1");
    if (remember->isChecked()) {
        f.settings().setFlag(Setting::RememberCurrentSessionForNextLaunch, true);
        snapshot->setEnabled(true);
    } else {
        // The snapshot item's mark follows its entry.
        f.settings().setFlag(Setting::RememberCurrentSessionForNextLaunch, false);
        f.settings().setFlag(Setting::EnableSessionSnapshot, false);
        QFile::remove(sessionFilePath(f));
        snapshot->setEnabled(false);
        removeSnapshotFolder(f);
    }
    f.settings().UpdateFile();
}

void EnableSessionSnapshot1Click(TAppForm &f)
{
    const bool on = item(f, "EnableSessionSnapshot1")->isChecked();
    f.settings().setFlag(Setting::EnableSessionSnapshot, on);
    if (!on)
        removeSnapshotFolder(f);
    f.settings().UpdateFile();
}

// ------------------------------------------------------------------ writing at close

bool writeSession(TAppForm &f)
{
    QList<SessionEntry> entries;
    bool mayClose = true;
    const bool snapshots = snapshotsOn(f);
    QTabBar *bar = f.tabBar();
    if (snapshots) {
        SnapshotNamer namer;
        QList<QPair<QString, TextEncoding>> index;
        try {
            if (!QDir().mkpath(f.snapshotFolder()))
                throw std::runtime_error(QStringLiteral("Cannot create %1").arg(f.snapshotFolder()).toStdString());
            // Every document in strip order; none needs to be the active one.
            // The texts are taken here and written on worker threads, side by
            // side; UTF-16 holds every code unit, so no question about
            // characters the tab's own encoding lacks comes up.
            // At most a few at once: each holds a copy of its text.
            const size_t parallel = size_t(qBound(1, QThread::idealThreadCount(), 4));
            std::vector<std::future<void>> writes;
            std::optional<std::runtime_error> failure;
            size_t finished = 0;
            const auto finishOne = [&] {
                try {
                    writes[finished].get();
                } catch (const std::exception &ex) {
                    // The session names the documents before the first one
                    // whose snapshot failed.
                    if (!failure) {
                        failure.emplace(ex.what());
                        entries = entries.mid(0, qsizetype(finished));
                        index = index.mid(0, qsizetype(finished));
                    }
                }
                ++finished;
            };
            for (int i = 0; i < bar->count() && !failure; ++i) {
                if (writes.size() - finished >= parallel)
                    finishOne();
                if (failure)
                    break;
                const int tag = f.tagAt(i);
                const TabRecord &rec = f.tabs()[tag];
                SessionEntry entry;
                if (rec.fileName.isEmpty())
                    entry = {SessionEntry::Kind::Unsaved, f.tabCaption(tag)};
                else
                    entry = {rec.modified ? SessionEntry::Kind::ModifiedPath : SessionEntry::Kind::Path, rec.fileName};
                const QString name = namer.next(entry);
                EditorEngine *e = f.editorOf(tag);
                if (!e)
                    throw std::runtime_error("No editor in this tab");
                writes.push_back(std::async(std::launch::async,
                                            [path = f.snapshotFolder() + name, text = e->snapshotForSave()] {
                                                writeFileWhole(path, encodeDocument(text(), TextEncoding::Utf16LE, true));
                                            }));
                if (Document *d = f.documentOf(tag))
                    d->setSnapshotName(name);
                entries << entry;
                index << qMakePair(name, rec.encoding);
            }
            while (finished < writes.size())
                finishOne();
            if (failure)
                throw *failure;
        } catch (const std::exception &ex) {
            mayClose = false;
            f.ShowMessageDialog(Translate("Snapshot Error!") + QStringLiteral("\r\r") + QString::fromUtf8(ex.what()),
                                DialogKind::Error, {DialogButton::OK}, Translate("ERROR"), {Translate("OK")});
        }
        try {
            writeFileWhole(f.snapshotFolder() + kSnapshotIndexName, encodeSnapshotIndex(index));
        } catch (const std::exception &) {
            // Without the index the snapshots come back in UTF-16; their text is whole.
        }
    } else {
        for (int i = 0; i < bar->count(); ++i) {
            f.activateTab(i);
            const int tag = f.tagAt(i);
            if (!f.tabs()[tag].fileName.isEmpty())
                entries << SessionEntry{SessionEntry::Kind::Path, f.tabs()[tag].fileName};
            if (!f.Kapatalimmi(tag, i))
                mayClose = false;
            if (f.closeCancelled())
                break;
        }
    }
    try {
        writeFileWhole(sessionFilePath(f), encodeSession(entries));
    } catch (const std::exception &ex) {
        f.showError(Translate("The session could not be saved.") + QStringLiteral("\r\r") + QString::fromUtf8(ex.what()));
        // Unsaved text lives only in the snapshots, which no session file names now.
        if (snapshots)
            mayClose = false;
    }
    return mayClose;
}

// ------------------------------------------------------------------ restoring at start-up

void restoreSession(TAppForm &f)
{
    const QString file = sessionFilePath(f);
    if (!QFileInfo::exists(file))
        return;
    const QList<SessionEntry> entries = decodeSession(readStateFile(file));
    const QStringList names = snapshotNames(entries);
    const QHash<QString, TextEncoding> index = decodeSnapshotIndex(readStateFile(f.snapshotFolder() + kSnapshotIndexName));
    const bool snapshots = snapshotsOn(f);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SessionEntry &entry = entries[i];
        const QString snapshot = f.snapshotFolder() + names[i];
        if (entry.kind == SessionEntry::Kind::Unsaved) {
            if (!QFileInfo(snapshot).isFile())
                continue;
            if (const int tag = loadSnapshot(f, snapshot, index, names[i])) {
                nameTab(f, tag, QString(), entry.text);
                if (f.MemoLinesCount() > 0)
                    f.tabs().setModified(tag, true);
            }
            continue;
        }
        const QString path = entry.text;
        if (snapshots && QFileInfo(snapshot).isFile()) {
            if (const int tag = loadSnapshot(f, snapshot, index, names[i])) {
                nameTab(f, tag, path, QFileInfo(path).fileName());
                const QFileInfo real(path);
                if (real.exists())
                    f.tabs().setFileDate(tag, real.lastModified());
                if (entry.kind == SessionEntry::Kind::ModifiedPath)
                    f.tabs().setModified(tag, true);
            }
            continue;
        }
        if (entry.kind == SessionEntry::Kind::Path && QFileInfo(path).isFile() && freeTab(f))
            f.DosyaAc(path, 0);
    }
}
