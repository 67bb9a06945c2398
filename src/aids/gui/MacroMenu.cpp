// The Macro menu: recording, playback, the repeat question and macro files.
#include "aids/gui/MacroMenu.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/DocumentWork.h"
#include "core/gui/EngineMacros.h"
#include "core/gui/Lifecycle.h"
#include "files/StateFiles.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <stdexcept>

namespace {
// The Macro submenu's path under Tools. The menu rows and the window-creation hook both look the
// submenu up by this string, so all of them must use it.
const char *const kMacroMenu = "Tools/Macro";

// The submenu closes the Tools menu: menus are placed by their rows' order.
const CommandRegistrar macroRows({
    menuItem("N_Macro1", "Tools", "-", nullptr, 400, nullptr, nullptr, true),
    menuItem("StartRecording1", kMacroMenu, "Start Recording", StartRecording1Click, 410, nullptr, nullptr, true),
    menuItem("StopRecording1", kMacroMenu, "Stop Recording", StopRecording1Click, 420, nullptr, nullptr, true),
    menuItem("RunMacro1", kMacroMenu, "Run Macro", RunMacro1Click, 430, "Ctrl+Shift+P", nullptr, true),
    menuItem("RunMacroMultipleTimes1", kMacroMenu, "Run Macro Multiple Times...", RunMacroMultipleTimes1Click, 440,
             nullptr, nullptr, true),
    menuItem("N_Macro2", kMacroMenu, "-", nullptr, 450, nullptr, nullptr, true),
    menuItem("LoadMacroFile1", kMacroMenu, "Load Macro File...", LoadMacroFile1Click, 460, nullptr, nullptr, true),
    menuItem("SaveMacroFile1", kMacroMenu, "Save Macro File...", SaveMacroFile1Click, 470, nullptr, nullptr, true),
});

// Looks the action up by its object name. An id with no action is passed over silently.
void enable(TAppForm &f, const char *id, bool on)
{
    if (QAction *a = f.action(QString::fromLatin1(id)))
        a->setEnabled(on);
}

// Returns false both for a disabled action and for one that doesn't exist, so a caller may trigger
// the action only after this returns true.
bool enabled(TAppForm &f, const char *id)
{
    QAction *a = f.action(QString::fromLatin1(id));
    return a && a->isEnabled();
}

// The items Start Recording disables and Stop Recording enables again.
void setIdleItems(TAppForm &f, bool on)
{
    // While recording, only Stop Recording is usable. For example, on = false disables these five
    // items and enables StopRecording1, and on = true reverses both.
    for (const char *id : {"StartRecording1", "RunMacro1", "RunMacroMultipleTimes1", "LoadMacroFile1", "SaveMacroFile1"})
        enable(f, id, on);
    enable(f, "StopRecording1", !on);
}

// The translated "Any File (*.*)" has its pattern swapped for "(*)", so that names without a dot
// are listed too. The swap only happens if the translation kept "(*.*)" literally.
QString macroFilter()
{
    QString any = Translate("Any File (*.*)");
    any.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    return Translate("Text File (*.txt)") + QStringLiteral(";;") + any;
}

// Initially nothing to run or save; the classic engine has no macros at all.
const LifecycleRegistrar macroMenuStates(LifecycleStage::WindowCreating, 130, [](TAppForm &f, int) {
    // Run, Run Multiple Times and Save start disabled because no macro exists yet. Start Recording
    // and Load stay enabled.
    for (const char *id : {"StopRecording1", "RunMacro1", "RunMacroMultipleTimes1", "SaveMacroFile1"})
        enable(f, id, false);
    // The whole submenu is hidden when f.isProgrammersEngine() is false.
    if (QMenu *m = f.menu(QString::fromLatin1(kMacroMenu)))
        m->menuAction()->setVisible(f.isProgrammersEngine());
    return true;
});

// A closing tab stops recording into its editor.
const LifecycleRegistrar forgetClosedEditor(LifecycleStage::TabClosing, 10, [](TAppForm &f, int tag) {
    // Only the closing tab's editor stops recording. The recorder's own flag stays set, so the
    // other watched editors keep recording.
    if (EditorEngine *e = f.editorOf(tag))
        e->macros()->setMacroRecording(false);
    return true;
});
}

// ------------------------------------------------------------------ recorder

MacroRecorder::MacroRecorder(TAppForm &f) : QObject(&f), m_form(f)
{
    // The object name is how of() finds this instance again among the form's children.
    setObjectName(QStringLiteral("MacroRecorder"));
}

MacroRecorder &MacroRecorder::of(TAppForm &f)
{
    // There is one recorder per form. The first call creates it with the form as its Qt parent,
    // which also owns it. Later calls find it by name among the form's direct children only.
    if (auto *r = f.findChild<MacroRecorder *>(QStringLiteral("MacroRecorder"), Qt::FindDirectChildrenOnly))
        return *r;
    return *new MacroRecorder(f);
}

bool MacroRecorder::watches(const EditorEngine *e) const
{
    for (const auto &w : m_watched)
        if (w == e)
            return true;
    return false;
}

void MacroRecorder::watch(EditorEngine *e)
{
    // A null editor is ignored. A second watch of the same editor returns here, so its signals are
    // connected only once and its events are never appended twice.
    if (!e || watches(e))
        return;
    m_watched.append(e);
    // Every watched editor feeds the single m_macro. Events arriving while m_recording is false
    // are dropped.
    connect(e, &EditorEngine::macroRecorded, this, [this](const MacroEvent &event) {
        if (m_recording)
            m_macro.append(event);
    });
    // The recorder's own keys in a watched editor: the menu items, as far as they are available.
    connect(e, &EditorEngine::recorderKey, this, [this](bool play) {
        TAppForm &f = m_form;
        // The play key means Run Macro. Otherwise the key toggles between Stop Recording while
        // recording and Start Recording while not. Going through the action keeps the key subject
        // to the same enabled states and handlers as the menu.
        const char *id = play ? "RunMacro1" : m_recording ? "StopRecording1" : "StartRecording1";
        if (enabled(f, id))
            f.action(QString::fromLatin1(id))->trigger();
    });
    // An editor watched in mid-recording starts recording at once, like the others.
    if (m_recording)
        e->macros()->setMacroRecording(true);
}

void MacroRecorder::start()
{
    // Starting discards the previous macro, whether it was loaded or recorded. Stopping keeps it.
    m_macro.clear();
    m_recording = true;
    // Editors destroyed since being watched are null here and are skipped.
    for (const auto &w : m_watched)
        if (w)
            w->macros()->setMacroRecording(true);
}

void MacroRecorder::stop()
{
    m_recording = false;
    for (const auto &w : m_watched)
        if (w)
            w->macros()->setMacroRecording(false);
}

qint64 MacroRecorder::play(EditorEngine *e, qint64 times)
{
    // Returns 0 and does nothing for a null editor, an empty macro or a count of zero or less.
    if (!e || m_macro.isEmpty() || times <= 0)
        return 0;
    qint64 skipped = 0;
    // One beginUpdate/endUpdate pair brackets every repetition. Skips are counted per repetition:
    // 2 unplayable events over 3 runs return 6.
    e->beginUpdate();
    for (qint64 t = 0; t < times; ++t)
        for (const MacroEvent &event : std::as_const(m_macro))
            if (!e->macros()->playMacroEvent(event))
                ++skipped;
    e->endUpdate();
    e->ensureCaretVisible();
    return skipped;
}

// ------------------------------------------------------------------ commands

void StartRecording1Click(TAppForm &f)
{
    MacroRecorder &r = MacroRecorder::of(f);
    // Only the current editor is added here. Editors watched earlier record too, so one recording
    // can gather events from several tabs.
    r.watch(f.currentEditor());
    r.start();
    setIdleItems(f, false);
}

void StopRecording1Click(TAppForm &f)
{
    MacroRecorder::of(f).stop();
    // Run is enabled even when nothing was recorded; play() returns at once for an empty macro.
    setIdleItems(f, true);
}

void RunMacro1Click(TAppForm &f)
{
    // The count of skipped events is dropped here.
    MacroRecorder::of(f).play(f.currentEditor(), 1);
}

void RunMacroMultipleTimes1Click(TAppForm &f)
{
    // Played into the document of the command, whatever tab is active after the question.
    const DocumentHandle doc = f.currentDocument();
    // The question offers 1 as the default answer.
    QString answer = QStringLiteral("1");
    if (!f.inputQuery(Translate("Run Macro"), Translate("Number of Times:"), answer))
        return;
    bool ok = false;
    // Only a base-10 whole number above zero runs the macro. " 3 " trims to 3, while "0", "-2",
    // "2.5" or an empty answer end the command with no message.
    const qint64 times = answer.trimmed().toLongLong(&ok, 10);
    if (!ok || times <= 0)
        return;
    // The document taken before the question is used, not whichever tab is current now. A null
    // result ends the command.
    if (Document *d = documentOrWarn(f, doc))
        MacroRecorder::of(f).play(d->editor(), times);
}

QString macroFileDamage(const MacroFileRead &read)
{
    // CutShort and BadStringLength fall through to the shared message after the switch.
    switch (read.problem) {
    case MacroFileProblem::None:
        return {};
    case MacroFileProblem::NoCount:
        return Translate("The macro file is too short to hold a macro.");
    case MacroFileProblem::NegativeCount:
        return Translate("The macro file gives a negative number of events (%1); nothing was loaded.")
            .arg(read.declaredCount);
    case MacroFileProblem::UnknownCommand:
        return Translate("The macro file holds an unknown command (%1) at byte %2. %3 events were loaded; "
                         "%4 bytes after them were skipped.")
            .arg(read.problemCommand)
            .arg(read.problemOffset)
            .arg(read.events.size())
            .arg(read.skippedBytes);
    case MacroFileProblem::CutShort:
    case MacroFileProblem::BadStringLength:
        break;
    }
    // Example: offset 120, 4 events read of 10 declared and 37 bytes skipped gives "…at byte 120.
    // 4 of 10 events were loaded; 37 bytes after them were skipped."
    return Translate("The macro file is cut short or damaged at byte %1. %2 of %3 events were loaded; "
                     "%4 bytes after them were skipped.")
        .arg(read.problemOffset)
        .arg(read.events.size())
        .arg(read.declaredCount)
        .arg(read.skippedBytes);
}

void LoadMacroFile1Click(TAppForm &f)
{
    // Only the first chosen file is read.
    const QStringList files = f.dialogs().openFileNames(&f, Translate("Load Macro File"), QString(), macroFilter());
    if (files.isEmpty())
        return;
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly)) {
        f.showGeneralError(file.errorString());
        return;
    }
    // A read error after a successful open is reported too, and the current macro is kept.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        f.showGeneralError(file.errorString());
        return;
    }
    // A damaged file still replaces the macro with the events read before the damage. The warning
    // is shown after the replacement.
    MacroFileRead read = readMacroFile(bytes);
    const QString damage = macroFileDamage(read);
    MacroRecorder &r = MacroRecorder::of(f);
    // Recording is turned off in every watched editor before the macro is swapped, so no new
    // events are appended to the loaded one.
    r.stop();
    r.setMacro(std::move(read.events));
    // The Run items are enabled even when the file held no events.
    enable(f, "RunMacro1", true);
    enable(f, "RunMacroMultipleTimes1", true);
    if (!damage.isEmpty())
        f.showWarning(damage);
}

void SaveMacroFile1Click(TAppForm &f)
{
    SaveRequest req;
    req.title = Translate("Save Macro File");
    req.filter = macroFilter();
    req.encodingIndex = -1;
    req.defaultSuffix = QStringLiteral("txt");
    // A cancelled dialog or an empty name does nothing.
    if (!f.dialogs().saveFileName(&f, req) || req.fileName.isEmpty())
        return;
    try {
        // Any std::exception from encoding or writing is shown as a general error instead of
        // leaving the handler.
        writeFileWhole(req.fileName, writeMacroFile(MacroRecorder::of(f).macro()));
    } catch (const std::exception &e) {
        f.showGeneralError(QString::fromUtf8(e.what()));
    }
}
