// Menu rows and handlers of the workspace core: Edit, Options, Help, File basics.
#include "core/gui/CoreCommands.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "core/ByteSize.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The focused text control: the active editor, or an edit box of a tool window.
template <typename Fn>
bool onFocused(TAppForm &f, Fn fn)
{
    // Walks from the focused widget up through its parents, and the first text control found wins,
    // so an edit box inside a tool window gets the command instead of the editor. The editor's
    // view is tested before the Qt casts, so the engine gets the call even when its view is itself
    // one of those classes.
    QWidget *w = QApplication::focusWidget();
    EditorEngine *editor = f.currentEditor();
    for (; w; w = w->parentWidget()) {
        if (editor && w == editor->view()->widget()) { fn(editor); return true; }
        if (auto *p = qobject_cast<QPlainTextEdit *>(w)) { fn(p); return true; }
        if (auto *t = qobject_cast<QTextEdit *>(w)) { fn(t); return true; }
        if (auto *l = qobject_cast<QLineEdit *>(w)) { fn(l); return true; }
    }
    // Nothing focused, or no text control among its parents; the handlers here ignore this, so the
    // command then does nothing.
    return false;
}

// Order numbers are unique within each top-level menu: for example Edit uses 10, 20, 25, 30 to 70.
// Rows with caption "-" and no handler are separators. The Text Engine submenu sits at 20, its
// first row, between Word Wrap at 10 and the separator at 900. Redo is the only row here that
// needs the programmers' engine.
const CommandRegistrar coreRows({
    {"New1", "File", "&New", QKeySequence(QStringLiteral("Ctrl+N")), "New", false, false, 10,
     New1Click},
    {"N_Exit", "File", "-", {}, {}, false, false, 990, nullptr},
    {"Exit1", "File", "E&xit", QKeySequence(QStringLiteral("Alt+F4")), "Exit", false, false, 1000, Exit1Click},

    {"Undo1", "Edit", "&Undo", QKeySequence(QStringLiteral("Ctrl+Z")), "Undo", false, false, 10,
     Undo1Click},
    {"Redo1", "Edit", "&Redo", QKeySequence(QStringLiteral("Ctrl+Y")), "Redo", true, false, 20,
     Redo1Click},
    {"N_Edit1", "Edit", "-", {}, {}, false, false, 25, nullptr},
    {"Cut1", "Edit", "Cu&t", QKeySequence(QStringLiteral("Ctrl+X")), "Cut", false, false, 30,
     Cut1Click},
    {"Copy1", "Edit", "&Copy", QKeySequence(QStringLiteral("Ctrl+C")), "Copy", false, false, 40,
     Copy1Click},
    {"Paste1", "Edit", "&Paste", QKeySequence(QStringLiteral("Ctrl+V")), "Paste", false, false, 50,
     Paste1Click},
    {"Delete1", "Edit", "&Delete", {}, "Delete", false, false, 60, Delete1Click},
    {"SelectAll1", "Edit", "Select &All", QKeySequence(QStringLiteral("Ctrl+A")), "Select All", false, false, 70,
     SelectAll1Click},

    {"Wordwrap1", "Options", "&Word Wrap", {}, "Word Wrap", false, true, 10,
     Wordwrap1Click},
    {"Classic1", "Options/Text Engine", "Classic", {}, "Classic", false, true, 20,
     Classic1Click},
    {"SynEdit1", "Options/Text Engine", "QScintilla", {}, "QScintilla", false, true, 21,
     SynEdit1Click},
    {"N_Options1", "Options", "-", {}, {}, false, false, 900, nullptr},
    {"DebugMode1", "Options", "Debug Mode", {}, "Debug Mode", false, true, 910,
     DebugMode1Click},
    {"ResettoDefaults1", "Options", "Reset to Defaults", {}, "Reset to Defaults", false, false, 920,
     ResettoDefaults1Click},

    {"Information1", "Help", "Information...", {}, "Information", false, false, 10,
     Information1Click},
});
}

// The Text Engine submenu shows the engine of this run.
const LifecycleRegistrar checkRunningEngine(LifecycleStage::WindowCreating, 10, [](TAppForm &f, int) {
    // Exactly one of the two checkable engine items ends up checked, chosen by the engine this run
    // started with.
    f.action(QStringLiteral("Classic1"))->setChecked(!f.isProgrammersEngine());
    f.action(QStringLiteral("SynEdit1"))->setChecked(f.isProgrammersEngine());
    return true;
});

void New1Click(TAppForm &f) { f.YeniSekmeOlustur(); }

void Exit1Click(TAppForm &f) { f.close(); }

void Undo1Click(TAppForm &f)
{
    // The generic lambda is built once for each control type, so each type must offer undo(); cut,
    // copy and paste below work the same way.
    onFocused(f, [](auto *w) { w->undo(); });
}

// Unlike Undo, Redo always acts on the current editor through the form, even when a tool window's
// edit box has focus.
void Redo1Click(TAppForm &f) { f.MemoRedo(); }

void Cut1Click(TAppForm &f)
{
    onFocused(f, [](auto *w) { w->cut(); });
}

void Copy1Click(TAppForm &f)
{
    onFocused(f, [](auto *w) { w->copy(); });
}

void Paste1Click(TAppForm &f)
{
    onFocused(f, [](auto *w) { w->paste(); });
}

void Delete1Click(TAppForm &f)
{
    // With nothing selected there is nothing to delete, so the platform beeps and the editor is
    // left alone.
    if (f.MemoSelLengthGet() == 0) {
        f.platform().beep();
        return;
    }
    f.MemoClearSelection();
}

void SelectAll1Click(TAppForm &f) { f.MemoSelectAll(); }

void Wordwrap1Click(TAppForm &f) { f.applyWordWrapSetting(); }

// A click on a checkable action flips its check mark before the handler runs. The two setChecked
// calls put the mark back on the running engine, whatever the answer to the question.
static void switchEngine(TAppForm &f, bool classic)
{
    // The check mark shows the running engine until a restart changes it.
    f.action(QStringLiteral("Classic1"))->setChecked(!f.isProgrammersEngine());
    f.action(QStringLiteral("SynEdit1"))->setChecked(f.isProgrammersEngine());
    if (f.askYesNo(Translate("Restart Application?")) != DialogButton::Yes)
        return;
    // Classic stores "memo" with fixed-pitch fonts off; QScintilla stores "syn" with fixed-pitch
    // fonts on. The file is written before the restart so the next run reads the new engine.
    f.settings().setText(Setting::TextEngine, classic ? QStringLiteral("memo") : QStringLiteral("syn"));
    f.settings().setFlag(Setting::FixedPitchFontsOnly, !classic);
    f.settings().UpdateFile();
    f.restartApplication();
}

void Classic1Click(TAppForm &f) { switchEngine(f, true); }
void SynEdit1Click(TAppForm &f) { switchEngine(f, false); }

void DebugMode1Click(TAppForm &f)
{
    // The click has already flipped the check mark, so its state is the new value, and it is
    // written to the settings file at once.
    const bool on = f.action(QStringLiteral("DebugMode1"))->isChecked();
    f.settings().setFlag(Setting::DebugMode, on);
    f.settings().UpdateFile();
}

void ResettoDefaults1Click(TAppForm &f)
{
    // Answering anything but Yes leaves every file in place.
    if (f.askYesNo(Translate("Restart Application?")) != DialogButton::Yes)
        return;
    // The run is ending: no placement or marker is written from here on.
    f.startup().setReady(false);
    // The names are appended directly to dataFolder, so that path must end with a separator. A
    // file that is already missing is skipped without complaint.
    for (const char *name : {"settings.ini", "remembersession.txt", "runwith.txt", "reopen.txt", "toolbar.txt",
                             "extracttext.txt"})
        QFile::remove(f.dataFolder() + QString::fromLatin1(name));
    // The snapshot folder goes with everything in it; a folder that does not exist is not an
    // error.
    QDir snapshots(f.dataFolder() + QStringLiteral("Snapshots"));
    if (snapshots.exists())
        snapshots.removeRecursively();
    f.restartApplication();
}

void Information1Click(TAppForm &f)
{
    // Two CRs give a blank line between entries once the message box turns each CR into a line
    // break.
    const QString sep = QStringLiteral("\r\r");
    // Only major.minor are shown, each read as an integer: "2.07.3" shows as "2.7", and a part
    // that is not a number shows as 0.
    QString text = Translate("Version: %s").replace(QLatin1String("%s"), QStringLiteral("%1.%2")
                                                         .arg(QCoreApplication::applicationVersion().section(u'.', 0, 0).toInt())
                                                         .arg(QCoreApplication::applicationVersion().section(u'.', 1, 1).toInt()));
    text += sep + Translate("Executable File:") + u'\r' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    text += sep + Translate("Settings File:") + u'\r' + QDir::toNativeSeparators(f.dataFolder() + QStringLiteral("settings.ini"));
    const QString file = f.tabs()[f.currentTag()].fileName;
    // An unnamed tab, or a file deleted since it was opened, gets no file name or size entries,
    // only version, executable and settings file.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        text += sep + Translate("Filename: %s").replace(QLatin1String("%s"), QDir::toNativeSeparators(file));
        text += sep + Translate("File Size: %s").replace(QLatin1String("%s"), FormatByteSize(QFileInfo(file).size(), QLocale()));
    }
    f.showInfo(text);
}
