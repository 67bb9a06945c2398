// The Reopen submenu and its list file. The list lives beside the window as a
// child object; every change is written to reopen.txt at once.
#include "files/gui/RecentFiles.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "files/StateFiles.h"
#include "files/gui/WindowState.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <stdexcept>

namespace {

const QString kReopenFile = QStringLiteral("reopen.txt");
const QString kReopenMenu = QStringLiteral("File/Reopen");

// Kept per window as a child object. The paths are oldest first, so the menu lists them in
// reverse. historyOn mirrors the "Reopen" setting.
struct RecentFileList : QObject {
    QStringList paths;      // oldest first
    bool historyOn = true;
};

// Found or created under the name "RecentFileList", so every call for the same window sees one
// instance.
RecentFileList &state(TAppForm &f) { return windowState<RecentFileList>(f, QStringLiteral("RecentFileList")); }

QString reopenPath(TAppForm &f) { return f.dataFolder() + kReopenFile; }

// Rewrites the whole file from the list in memory. A failed write reaches the caller; of the
// callers here, only MyMenuItemClick3 catches it.
void writeList(TAppForm &f)
{
    writeFileWhole(reopenPath(f), encodeStateLines(state(f).paths));
}

// Menus show '&' as an access-key mark; a path must show as it is.
QString literalCaption(const QString &text) { return QString(text).replace(u'&', QLatin1String("&&")); }

void reportFailure(TAppForm &f, const std::exception &ex) { f.showGeneralError(QString::fromUtf8(ex.what())); }


// All three items are registered, and rebuildReopenMenu picks which ones appear.
const CommandRegistrar reopenRows({
    menuItem("ClearFileHistory1", "File/Reopen", "Clear File History", MyMenuItemClick3, 25),
    menuItem("DisableFileHistory1", "File/Reopen", "Disable File History", MyMenuItemClick4, 26),
    menuItem("EnableFileHistory1", "File/Reopen", "Enable File History", MyMenuItemClick5, 27),
});

const LifecycleRegistrar loadRecentFiles(LifecycleStage::WindowCreating, [](TAppForm &f, int) {
    // History is on unless the setting reads exactly "False". A missing key reads as empty and
    // leaves it on. The list is loaded in both cases.
    state(f).historyOn = f.Ini.ReadString(kSettings, QStringLiteral("Reopen"), QString()) != QLatin1String("False");
    ReopenYukle(f);
    return true;
});

// Every file that comes into a tab by the open routine or Save As joins the
// list; the session's own snapshot files are not documents of the user.
const LifecycleRegistrar rememberLoadedFile(LifecycleStage::FileLoaded, [](TAppForm &f, int tag) {
    const QString path = f.tabs()[tag].fileName;
    // The snapshot test is a plain prefix match on the path string.
    if (fileHistoryOn(f) && !path.isEmpty() && !path.startsWith(f.snapshotFolder()))
        ReopenEkle(f, path);
    return true;
});

} // namespace

QStringList recentFiles(TAppForm &f) { return state(f).paths; }
bool fileHistoryOn(TAppForm &f) { return state(f).historyOn; }

void showWarningBox(TAppForm &f, const QString &message)
{
    f.ShowMessageDialog(message, DialogKind::Warning, {DialogButton::OK}, Translate("WARNING"), {Translate("OK")});
}

static void rebuildReopenMenu(TAppForm &f)
{
    RecentFileList &s = state(f);
    QMenu *menu = f.menu(kReopenMenu);
    if (!menu)
        return;
    menu->clear();   // the registered items belong to the window and survive
    auto item = [&](const char *id) {
        if (QAction *a = f.action(QString::fromLatin1(id)))
            menu->addAction(a);
    };
    // With history off, the menu holds only the Enable item: no paths and no Disable item.
    if (!s.historyOn) {
        item("EnableFileHistory1");
        return;
    }
    if (s.paths.isEmpty()) {
        menu->addAction(Translate("Empty"))->setEnabled(false);
    } else {
        // Reverse order puts the newest entry first; paths [a, b, c] show as c, b, a.
        for (qsizetype i = s.paths.size() - 1; i >= 0; --i) {
            const QString path = s.paths[i];
            QAction *a = menu->addAction(literalCaption(path));
            // The caption doubles '&', while the data keeps the raw path.
            a->setData(path);
            // The path is captured by value, so later changes to the list do not alter what this
            // item opens.
            QObject::connect(a, &QAction::triggered, &f, [&f, path] { MyMenuItemClick2(f, path); });
        }
    }
    menu->addSeparator();
    // Clear is offered only when there is something to clear.
    if (!s.paths.isEmpty())
        item("ClearFileHistory1");
    item("DisableFileHistory1");
}

void ReopenYukle(TAppForm &f)
{
    const QString file = reopenPath(f);
    // A missing list file gives an empty list.
    state(f).paths = QFileInfo::exists(file) ? decodeStateLines(readStateFile(file)) : QStringList();
    rebuildReopenMenu(f);
}

void ReopenEkle(TAppForm &f, const QString &path)
{
    RecentFileList &s = state(f);
    // The menu is rebuilt before the write, so a failed write leaves both the memory and the menu
    // already changed.
    s.paths = addRecentPath(s.paths, path);
    rebuildReopenMenu(f);
    writeList(f);
}

void MyMenuItemClick2(TAppForm &f, const QString &path)
{
    // The trimmed path is tested and opened, while the message shows the path as stored.
    const QString tested = path.trimmed();
    if (tested.isEmpty()) {
        showWarningBox(f, Translate("File not found!"));
        return;
    }
    if (QFileInfo::exists(tested))
        f.DosyayiGuzelAc(tested);
    else
        showWarningBox(f, Translate("This file doesn't exist anymore.") + QStringLiteral("\r\r") + path);
}

void MyMenuItemClick3(TAppForm &f)
{
    // The list is cleared and the menu rebuilt first; if writing the empty file fails, the error
    // is shown and the list stays empty.
    state(f).paths.clear();
    rebuildReopenMenu(f);
    try {
        writeList(f);
    } catch (const std::exception &ex) {
        reportFailure(f, ex);
    }
}

void MyMenuItemClick4(TAppForm &f)
{
    RecentFileList &s = state(f);
    s.historyOn = false;
    // The setting is written and flushed at once, and the list file is deleted, so nothing is kept
    // while history is off.
    f.Ini.WriteString(kSettings, QStringLiteral("Reopen"), QStringLiteral("False"));
    f.Ini.UpdateFile();
    s.paths.clear();
    QFile::remove(reopenPath(f));
    rebuildReopenMenu(f);
}

void MyMenuItemClick5(TAppForm &f)
{
    // The list is reloaded from reopen.txt. Disable deleted that file, so the list starts empty
    // unless the file exists again.
    state(f).historyOn = true;
    f.Ini.WriteString(kSettings, QStringLiteral("Reopen"), QStringLiteral("True"));
    f.Ini.UpdateFile();
    ReopenYukle(f);
}
