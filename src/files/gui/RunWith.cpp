// The Run With submenu. A program is started directly with an argument list,
// never through a shell, so no file name can turn into a command.
#include "files/gui/RunWith.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "files/StateFiles.h"
#include "files/gui/WindowState.h"
#include "files/gui/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <stdexcept>

namespace {

const QString kRunWithFile = QStringLiteral("runwith.txt");
const QString kRunWithMenu = QStringLiteral("File/Run With");

// The programs are held in the order their menu items were added.
struct RunWithList : QObject {
    QStringList programs;
};

RunWithList &state(TAppForm &f) { return windowState<RunWithList>(f, QStringLiteral("RunWithList")); }

// With no Run With menu, no item is added. The caption doubles '&', the data keeps the raw path,
// and a click calls MyMenuItemClick1 with the captured program.
void addProgramItem(TAppForm &f, const QString &program)
{
    QMenu *menu = f.menu(kRunWithMenu);
    if (!menu)
        return;
    QAction *a = menu->addAction(QString(program).replace(u'&', QLatin1String("&&")));
    a->setData(program);
    QObject::connect(a, &QAction::triggered, &f, [&f, program] { MyMenuItemClick1(f, program); });
}

const CommandRegistrar runWithRows({
    menuItem("Browse1", "File/Run With", "Browse...", Browse1Click, 45),
});

// With no runwith.txt there are no items. Otherwise each line goes into both the list and the
// menu, in file order.
const LifecycleRegistrar loadRunWith(LifecycleStage::WindowCreating, [](TAppForm &f, int) {
    const QString file = f.dataFolder() + kRunWithFile;
    if (!QFileInfo::exists(file))
        return true;
    for (const QString &program : decodeStateLines(readStateFile(file))) {
        state(f).programs << program;
        addProgramItem(f, program);
    }
    return true;
});

// The same (*.*) to (*) rewrite as the other pickers, on the translated text.
QString programFilter()
{
    QString any = Translate("Any Files (*.*)");
    any.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    return Translate("Executables (*.exe)") + QStringLiteral(";;") + any;
}

} // namespace

QStringList runWithPrograms(TAppForm &f) { return state(f).programs; }

void Browse1Click(TAppForm &f)
{
    const QStringList chosen = f.dialogs().openFileNames(&f, Translate("Browse..."), QString(), programFilter());
    // Only the first chosen file is used, even though the picker can return several.
    if (chosen.isEmpty())
        return;
    const QString program = chosen.first();
    // The item is added and the program started before the list is saved. The program is kept even
    // when it fails to start, and one chosen twice gets two items.
    addProgramItem(f, program);
    MyMenuItemClick1(f, program);
    state(f).programs << program;
    // A failed write is only shown; the menu item and the entry in memory stay.
    try {
        writeFileWhole(f.dataFolder() + kRunWithFile, encodeStateLines(state(f).programs));
    } catch (const std::exception &ex) {
        f.showGeneralError(QString::fromUtf8(ex.what()));
    }
}

void MyMenuItemClick1(TAppForm &f, const QString &program)
{
    // The active tab's file name is used; a blank or whitespace-only name gives a warning instead.
    const QString file = f.tabs()[f.currentTag()].fileName;
    if (file.trimmed().isEmpty()) {
        showWarningBox(f, Translate("There is no file to execute!"));
        return;
    }
    // A missing program gets its own message. One that is not a regular file, is not executable,
    // or fails to launch gets "could not be started".
    const QFileInfo info(program);
    if (!info.exists()) {
        f.showError(Translate("File does NOT exist: ") + program);
        return;
    }
    // The path is one argument as it stands: no quotes, no shell.
    if (!info.isFile() || !info.isExecutable() || !f.platform().startDetached(program, {file}))
        f.showError(Translate("The program could not be started: ") + program);
}
