// Options > Auto Copy Highlighted Text / Auto Paste When Clipboard Changes.
#include "aids/gui/ClipboardAuto.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>

namespace {
// An Options menu item with a check mark; the handlers read that mark to decide on or off.
CommandRow toggle(const char *id, const char *caption, void (*handler)(TAppForm &), int order)
{
    CommandRow r = menuItem(id, "Options", caption, handler, order);
    r.checkable = true;
    return r;
}

// The ids are those the editor's creation checks from the stored settings.
const CommandRegistrar clipboardRows({
    toggle("AutoCopyHighlightedText1", "Auto Copy Highlighted Text to Clipboard",
           Autocopyhighlightedtexttoclipboard1Click, 535),
    toggle("AutoPasteWhenClipboardChanges1", "Auto Paste When Clipboard Changes",
           AutoPasteWhenClipboardChanges1Click, 540),
});

// False when no action has that id.
bool checked(TAppForm &f, const char *id)
{
    QAction *a = f.action(QString::fromLatin1(id));
    return a && a->isChecked();
}

// Each new editor reports mouse movement and starts the timers its settings ask for.
const LifecycleRegistrar clipboardOfNewEditor(LifecycleStage::EditorCreated, 40, [](TAppForm &f, int tag) {
    // Timers are started only when idle, so all editors share the one pair of timers, and every
    // editor's mouse movement sets the same flag.
    ClipboardAuto &c = ClipboardAuto::of(f);
    if (EditorEngine *e = f.editorOf(tag))
        QObject::connect(e, &EditorEngine::mouseMoved, &c, [&c] { c.mouseMoved = true; });
    if (f.settings().flag(Setting::AutoCopyHighlightedText) && !c.copyTimer.isActive())
        c.copyTimer.start();
    if (f.settings().flag(Setting::AutoPasteWhenClipboardChanges) && !c.pasteTimer.isActive()) {
        // Text already on the clipboard when the option comes on is not pasted.
        c.lastClipboardText = f.platform().clipboardText();
        c.pasteTimer.start();
    }
    return true;
});
}

// Parented to the form, so it lives as long as the form; the object name is what of() looks for.
ClipboardAuto::ClipboardAuto(TAppForm &f) : QObject(&f)
{
    setObjectName(QStringLiteral("ClipboardAuto"));
    copyTimer.setInterval(100);
    pasteTimer.setInterval(500);
    connect(&copyTimer, &QTimer::timeout, this, [&f] { TimerAutoCopyTimer(f); });
    connect(&pasteTimer, &QTimer::timeout, this, [&f] { TimerAutoPasteTimer(f); });
}

ClipboardAuto &ClipboardAuto::of(TAppForm &f)
{
    // One instance per form, made on first use; the name must match the one set in the
    // constructor.
    if (auto *c = f.findChild<ClipboardAuto *>(QStringLiteral("ClipboardAuto"), Qt::FindDirectChildrenOnly))
        return *c;
    return *new ClipboardAuto(f);
}

void Autocopyhighlightedtexttoclipboard1Click(TAppForm &f)
{
    ClipboardAuto &c = ClipboardAuto::of(f);
    // The mark already shows the new state when this runs; it is stored as the setting and written
    // to the settings file.
    const bool on = checked(f, "AutoCopyHighlightedText1");
    f.settings().setFlag(Setting::AutoCopyHighlightedText, on);
    if (on)
        c.copyTimer.start();
    else
        c.copyTimer.stop();
    f.settings().UpdateFile();
}

void AutoPasteWhenClipboardChanges1Click(TAppForm &f)
{
    ClipboardAuto &c = ClipboardAuto::of(f);
    if (checked(f, "AutoPasteWhenClipboardChanges1")) {
        c.lastClipboardText = f.platform().clipboardText();
        f.settings().setFlag(Setting::AutoPasteWhenClipboardChanges, true);
        c.pasteTimer.start();
    } else {
        f.settings().setFlag(Setting::AutoPasteWhenClipboardChanges, false);
        c.pasteTimer.stop();
        c.lastClipboardText.clear();
    }
}

void TimerAutoCopyTimer(TAppForm &f)
{
    ClipboardAuto &c = ClipboardAuto::of(f);
    EditorEngine *e = f.currentEditor();
    // The flag makes each copy wait for new mouse movement, so one selection is not copied again
    // every 100 ms.
    if (!c.mouseMoved || !e || e->selLength() < 1)
        return;
    c.mouseMoved = false;
    // Other programs here expect LF line breaks.
    QString text = e->selText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    f.platform().setClipboardText(text);
}

void TimerAutoPasteTimer(TAppForm &f)
{
    ClipboardAuto &c = ClipboardAuto::of(f);
    const QString text = f.platform().clipboardText();
    // With no editor open the text is not recorded as seen, so it is pasted once an editor exists;
    // it is handed to MemoLinesAppend, then MemoSynChange runs.
    if (text.isEmpty() || text == c.lastClipboardText || !f.currentEditor())
        return;
    c.lastClipboardText = text;
    f.MemoLinesAppend(text);
    f.MemoSynChange();
}
