// Menu rows and handlers of the workspace core: Edit, Options, Help, File basics.
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/ByteSize.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <Qsci/qsciscintilla.h>

namespace {
// The focused text control, which may be an edit box of a tool window.
template <typename Fn>
bool onFocused(Fn fn)
{
    QWidget *w = QApplication::focusWidget();
    while (w) {
        if (auto *p = qobject_cast<QPlainTextEdit *>(w)) { fn(p); return true; }
        if (auto *t = qobject_cast<QTextEdit *>(w)) { fn(t); return true; }
        if (auto *l = qobject_cast<QLineEdit *>(w)) { fn(l); return true; }
        if (auto *s = qobject_cast<QsciScintilla *>(w)) { fn(s); return true; }
        w = w->parentWidget();
    }
    return false;
}

const CommandRegistrar coreRows({
    {"New1", "File", "&New", QKeySequence(QStringLiteral("Ctrl+N")), "New", "ToolButtonNew", false, false, 10,
     [](TAppForm &f) { f.New1Click(); }},
    {"N_Exit", "File", "-", {}, {}, {}, false, false, 990, nullptr},
    {"Exit1", "File", "E&xit", {}, "Exit", {}, false, false, 1000, [](TAppForm &f) { f.Exit1Click(); }},

    {"Undo1", "Edit", "&Undo", QKeySequence(QStringLiteral("Ctrl+Z")), "Undo", "ToolButtonUndo", false, false, 10,
     [](TAppForm &f) { f.Undo1Click(); }},
    {"Redo1", "Edit", "&Redo", QKeySequence(QStringLiteral("Ctrl+Y")), "Redo", "ToolButtonRedo", true, false, 20,
     [](TAppForm &f) { f.Redo1Click(); }},
    {"N_Edit1", "Edit", "-", {}, {}, {}, false, false, 25, nullptr},
    {"Cut1", "Edit", "Cu&t", QKeySequence(QStringLiteral("Ctrl+X")), "Cut", "ToolButtonCut", false, false, 30,
     [](TAppForm &f) { f.Cut1Click(); }},
    {"Copy1", "Edit", "&Copy", QKeySequence(QStringLiteral("Ctrl+C")), "Copy", "ToolButtonCopy", false, false, 40,
     [](TAppForm &f) { f.Copy1Click(); }},
    {"Paste1", "Edit", "&Paste", QKeySequence(QStringLiteral("Ctrl+V")), "Paste", "ToolButtonPaste", false, false, 50,
     [](TAppForm &f) { f.Paste1Click(); }},
    {"Delete1", "Edit", "&Delete", {}, "Delete", {}, false, false, 60, [](TAppForm &f) { f.Delete1Click(); }},
    {"SelectAll1", "Edit", "Select &All", QKeySequence(QStringLiteral("Ctrl+A")), "Select All", {}, false, false, 70,
     [](TAppForm &f) { f.SelectAll1Click(); }},

    {"Wordwrap1", "Options", "&Word Wrap", {}, "Word Wrap", "ToolButtonWordWrap", false, true, 10,
     [](TAppForm &f) { f.Wordwrap1Click(); }},
    {"Classic1", "Options/Text Engine", "Classic", {}, "Classic", {}, false, true, 20,
     [](TAppForm &f) { f.Classic1Click(); }},
    {"SynEdit1", "Options/Text Engine", "QScintilla", {}, "QScintilla", {}, false, true, 21,
     [](TAppForm &f) { f.SynEdit1Click(); }},
    {"N_Options1", "Options", "-", {}, {}, {}, false, false, 900, nullptr},
    {"DebugMode1", "Options", "Debug Mode", {}, "Debug Mode", {}, false, true, 910,
     [](TAppForm &f) { f.DebugMode1Click(); }},
    {"ResettoDefaults1", "Options", "Reset to Defaults", {}, "Reset to Defaults", {}, false, false, 920,
     [](TAppForm &f) { f.ResettoDefaults1Click(); }},

    {"Information1", "Help", "Information...", {}, "Information", {}, false, false, 10,
     [](TAppForm &f) { f.Information1Click(); }},
});
}

void TAppForm::New1Click() { YeniSekmeOlustur(); }

void TAppForm::Exit1Click() { close(); }

void TAppForm::Undo1Click()
{
    onFocused([](auto *w) { w->undo(); });
}

void TAppForm::Redo1Click() { MemoRedo(); }

void TAppForm::Cut1Click()
{
    onFocused([](auto *w) { w->cut(); });
}

void TAppForm::Copy1Click()
{
    onFocused([](auto *w) { w->copy(); });
}

void TAppForm::Paste1Click()
{
    onFocused([](auto *w) { w->paste(); });
}

void TAppForm::Delete1Click()
{
    if (MemoSelLengthGet() == 0) {
        platform().beep();
        return;
    }
    MemoClearSelection();
}

void TAppForm::SelectAll1Click() { MemoSelectAll(); }

void TAppForm::Wordwrap1Click()
{
    const bool on = wordWrapOn();
    applyWordWrapToAll(on);
    Ini.WriteString(kSettings, QStringLiteral("WordWrap"), on ? QStringLiteral("True") : QStringLiteral("False"));
    Ini.UpdateFile();
}

static void switchEngine(TAppForm &f, bool classic)
{
    // The check mark shows the running engine until a restart changes it.
    f.action(QStringLiteral("Classic1"))->setChecked(!f.isProgrammersEngine());
    f.action(QStringLiteral("SynEdit1"))->setChecked(f.isProgrammersEngine());
    if (f.askYesNo(Translate("Restart Application?")) != DialogButton::Yes)
        return;
    f.Ini.WriteString(kSettings, QStringLiteral("TextEngine"), classic ? QStringLiteral("memo") : QStringLiteral("syn"));
    f.Ini.WriteString(kSettings, QStringLiteral("FixedPitchFontsOnly"), classic ? QStringLiteral("False") : QStringLiteral("True"));
    f.Ini.UpdateFile();
    f.restartApplication();
}

void TAppForm::Classic1Click() { switchEngine(*this, true); }
void TAppForm::SynEdit1Click() { switchEngine(*this, false); }

void TAppForm::DebugMode1Click()
{
    const bool on = action(QStringLiteral("DebugMode1"))->isChecked();
    Ini.WriteString(kSettings, QStringLiteral("DebugMode"), on ? QStringLiteral("True") : QStringLiteral("False"));
    Ini.UpdateFile();
}

void TAppForm::ResettoDefaults1Click()
{
    if (askYesNo(Translate("Restart Application?")) != DialogButton::Yes)
        return;
    ReadyFlag = false;
    for (const char *name : {"settings.ini", "remembersession.txt", "runwith.txt", "reopen.txt", "toolbar.txt",
                             "extracttext.txt"})
        QFile::remove(DataFolder + QString::fromLatin1(name));
    QDir snapshots(DataFolder + QStringLiteral("Snapshots"));
    if (snapshots.exists())
        snapshots.removeRecursively();
    restartApplication();
}

void TAppForm::Information1Click()
{
    const QString sep = QStringLiteral("\r\r");
    QString text = Translate("Version: %s").replace(QLatin1String("%s"), QStringLiteral("%1.%2")
                                                         .arg(QCoreApplication::applicationVersion().section(u'.', 0, 0).toInt())
                                                         .arg(QCoreApplication::applicationVersion().section(u'.', 1, 1).toInt()));
    text += sep + Translate("Executable File:") + u'\r' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    text += sep + Translate("Settings File:") + u'\r' + QDir::toNativeSeparators(DataFolder + QStringLiteral("settings.ini"));
    const QString file = TabFileName[CurrentTabTag];
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        text += sep + Translate("Filename: %s").replace(QLatin1String("%s"), QDir::toNativeSeparators(file));
        text += sep + Translate("File Size: %s").replace(QLatin1String("%s"), FormatByteSize(QFileInfo(file).size(), QLocale()));
    }
    showInfo(text);
}
