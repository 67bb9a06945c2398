/*
 * Registers the View and Extras toggles and carries each one out. Most handlers write the item's
 * checked state to its setting, then apply it to every open editor or to the window. Handlers read
 * the state back through menuChecked, so they run after the mark has already flipped. The
 * EditorCreated hook gives each new editor the current line shading, selected-word highlighting
 * after a mouse release, and Escape to leave full screen. MemoSynMouseUpYap serves both that hook
 * and the Highlight Selected Text toggle.
 */
#include "appearance/gui/ViewCommands.h"

#include "appearance/gui/Appearance.h"
#include "appearance/gui/SyntaxCommands.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {
// The same as menuItem, but the item is checkable and the shortcut moves after the flag, so most
// rows can leave out both.
CommandRow toggle(const char *id, const char *path, const char *caption, void (*handler)(TAppForm &), int order,
                  bool programmers = false, const char *shortcut = nullptr)
{
    CommandRow r = menuItem(id, path, caption, handler, order, shortcut, nullptr, programmers);
    r.checkable = true;
    return r;
}

// The ids StatusBar1, ToolBar1 and HighlightActiveLine1 are those the
// editor's creation checks from the stored settings.
const CommandRegistrar viewRows({
    menuItem("N_View1", "View", "-", nullptr, 10),
    toggle("StatusBar1", "View", "&Status Bar", ViewStatusBar1Click, 11),
    toggle("ToolBar1", "View", "&Tool Bar", ToolBar2Click, 12),
    toggle("FullScreen1", "View", "Full Screen", FullScreen1Click, 13, false, "F11"),
    toggle("AlwaysonTop1", "View", "&Always on Top", AlwaysonTop1Click, 14),
    menuItem("N_View2", "View", "-", nullptr, 20),
    toggle("DisplayLoadTime1", "View", "Display Load Time", DisplayLoadTime1Click, 21),
    toggle("MenuHotkeys1", "View", "Menu Hotkeys", MenuHotkeys1Click, 22),
    toggle("RighttoLeftLayout1", "View", "Right-to-Left Layout", RighttoLeftLayout1Click, 23),
    menuItem("N_View3", "View", "-", nullptr, 40, nullptr, nullptr, true),
    toggle("DisplaySpecialChars1", "View", "Display Special Chars", DisplaySpecialChars1Click, 41, true),
    toggle("HighlightActiveLine1", "View", "Highlight Active Line", ColoredActiveLine1Click, 42, true),
    toggle("HighlightSelectedText1", "View", "Highlight Selected Text", HighlightSelectedText1Click, 43, true),
    toggle("LineNumbers1", "View", "Line Numbers", LineNumbers1Click, 44, true),
    toggle("HighlightEvenLines1", "Extras/Even Numbered Lines", "Highlight", HighlightEvenLines1Click, 33, true),
    toggle("HighlightOddLines1", "Extras/Odd Numbered Lines", "Highlight", HighlightOddLines1Click, 43, true),
});

void writeToggle(TAppForm &f, Setting s, const char *id)
{
    storeFlag(f, s, menuChecked(f, id));
}

int shading(TAppForm &f)
{
    // Odd takes precedence when both items are checked: 1 for odd, 2 for even, 0 for none.
    return menuChecked(f, "HighlightOddLines1") ? 1 : menuChecked(f, "HighlightEvenLines1") ? 2 : 0;
}

void applyShading(TAppForm &f)
{
    // Every open editor gets the same shading, not only the active one.
    for (EditorEngine *e : openEditors(f))
        e->view()->setLineShading(shading(f));
}

const LifecycleRegistrar editorViewEvents(LifecycleStage::EditorCreated, 30, [](TAppForm &f, int tag) {
    EditorEngine *e = f.editorOf(tag);
    if (!e)
        return true;
    // A new editor starts with whatever shading the menu shows now.
    e->view()->setLineShading(shading(f));
    // After the component has finished with the release (a double click's word).
    QObject::connect(e, &EditorEngine::mouseReleased, &f, [&f, e] {
        // The check runs one event-loop turn later, and only if e is still the active editor; a
        // release in an editor that is no longer current does nothing.
        QTimer::singleShot(0, &f, [&f, e] {
            if (f.currentEditor() == e)
                MemoSynMouseUpYap(f);
        });
    });
    QObject::connect(e, &EditorEngine::keyPressed, &f, [&f](int key) {
        // Escape triggers the menu action, so the checkable mark flips and FullScreen1Click runs
        // just as for a menu click.
        if (key == Qt::Key_Escape && menuChecked(f, "FullScreen1"))
            f.action(QStringLiteral("FullScreen1"))->trigger();
    });
    return true;
});
}

void ViewStatusBar1Click(TAppForm &f)
{
    f.statusBar()->setVisible(menuChecked(f, "StatusBar1"));
    writeToggle(f, Setting::StatusBar, "StatusBar1");
}

void ToolBar2Click(TAppForm &f)
{
    if (QToolBar *bar = f.toolBar())
        bar->setVisible(menuChecked(f, "ToolBar1"));
    writeToggle(f, Setting::ToolBar, "ToolBar1");
}

void AlwaysonTop1Click(TAppForm &f)
{
    const bool on = menuChecked(f, "AlwaysonTop1");
    const bool visible = f.isVisible();
    // Changing window flags hides a visible widget, so a window that was showing is shown again.
    f.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        f.show();
    // The hint panel shows a marker while on top and is cleared when the option is off.
    f.status().setText(StatusPanel::Hint, on ? u' ' + Translate("Stay on Top") : QString());
    writeToggle(f, Setting::AlwaysOnTop, "AlwaysonTop1");
}

void DisplayLoadTime1Click(TAppForm &f)
{
    writeToggle(f, Setting::DisplayLoadTime, "DisplayLoadTime1");
    // Turning the option off also clears the hint panel.
    if (!menuChecked(f, "DisplayLoadTime1"))
        f.status().setText(StatusPanel::Hint, QString());
}

void MenuHotkeys1Click(TAppForm &f)
{
    writeToggle(f, Setting::MenuHotkeys, "MenuHotkeys1");
    // The setting is written before the question, so answering No still applies it at the next
    // start.
    if (f.askYesNo(Translate("Restart Application?")) == DialogButton::Yes)
        f.restartApplication();
}

void DisplaySpecialChars1Click(TAppForm &f)
{
    writeToggle(f, Setting::DisplaySpecialChars, "DisplaySpecialChars1");
    for (EditorEngine *e : openEditors(f))
        e->view()->setWhitespaceVisible(menuChecked(f, "DisplaySpecialChars1"));
}

void ColoredActiveLine1Click(TAppForm &f)
{
    writeToggle(f, Setting::HighlightActiveLine, "HighlightActiveLine1");
    for (EditorEngine *e : openEditors(f)) {
        // Each editor passes through FontHatirla with the new setting and is then repainted.
        FontHatirla(f, e);
        e->view()->widget()->update();
    }
}

void HighlightSelectedText1Click(TAppForm &f)
{
    writeToggle(f, Setting::HighlightSelectedText, "HighlightSelectedText1");
    MemoSynMouseUpYap(f);
}

void LineNumbers1Click(TAppForm &f)
{
    writeToggle(f, Setting::LineNumbers, "LineNumbers1");
    for (EditorEngine *e : openEditors(f))
        e->view()->setLineNumbersVisible(menuChecked(f, "LineNumbers1"));
}

void RighttoLeftLayout1Click(TAppForm &f)
{
    if (f.isProgrammersEngine()) {
        // Scintilla lays lines out left to right only: the item stays as it was.
        setMenuChecked(f, "RighttoLeftLayout1", !menuChecked(f, "RighttoLeftLayout1"));
        f.ShowMessageDialog(Translate("Please use the classic text engine!"), DialogKind::Warning,
                            {DialogButton::OK}, Translate("Right-to-Left Layout"), {Translate("OK")});
        return;
    }
    writeToggle(f, Setting::RightToLeft, "RighttoLeftLayout1");
    for (EditorEngine *e : openEditors(f))
        e->view()->setRightToLeft(menuChecked(f, "RighttoLeftLayout1"));
}

void FullScreen1Click(TAppForm &f)
{
    if (menuChecked(f, "FullScreen1")) {
        // The full-screen size is not the window's placement.
        f.pauseWindowPlacement(true);
        if (f.isMaximized())
            f.showNormal();
        f.showFullScreen();
    } else {
        // Order when leaving: normal state, default size, then the remembered position. Placement
        // tracking resumes only after these steps, so they are not recorded as the user's
        // placement.
        f.showNormal();
        f.SetDefaultWidthAndHeight();
        f.PozisyonHatirla();
        f.pauseWindowPlacement(false);
    }
}

void HighlightEvenLines1Click(TAppForm &f)
{
    // Checking one of the pair unchecks the other; unchecking one leaves both off and the shading
    // at 0.
    if (menuChecked(f, "HighlightEvenLines1") && menuChecked(f, "HighlightOddLines1"))
        setMenuChecked(f, "HighlightOddLines1", false);
    applyShading(f);
}

void HighlightOddLines1Click(TAppForm &f)
{
    if (menuChecked(f, "HighlightOddLines1") && menuChecked(f, "HighlightEvenLines1"))
        setMenuChecked(f, "HighlightEvenLines1", false);
    applyShading(f);
}

void MemoSynMouseUpYap(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e || !e->isProgrammers())
        return;
    if (menuChecked(f, "HighlightSelectedText1")) {
        QString word = e->selText();
        qsizetype from = 0, to = word.size();
        // Spaces and control characters (code points up to 32) are trimmed from both ends; a
        // selection that still spans lines then changes nothing.
        while (from < to && word[from].unicode() <= 32)
            ++from;
        while (to > from && word[to - 1].unicode() <= 32)
            --to;
        word = word.mid(from, to - from);
        if (word.contains(u'\n'))
            return;
        // Each mark is stripped at most once per end, in this order: "(foo)," loses ',' to give
        // "(foo)", then '(' gives "foo)" and ')' gives "foo".
        for (QChar c : {u'.', u',', u';', u'!', u'(', u')'}) {
            if (word.startsWith(c))
                word.remove(0, 1);
            if (word.endsWith(c))
                word.chop(1);
        }
        if (!word.isEmpty()) {
            f.status().setText(StatusPanel::Hint, u' ' + Translate("Highlighting selected text..."));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The selection is saved before setKeywordHighlighter and put back afterwards, so the
            // user's selection is the same after highlighting.
            const qint64 start = e->selStart(), length = e->selLength();
            e->view()->setKeywordHighlighter(word);
            e->setSelStart(start);
            e->setSelLength(length);
            f.status().setText(StatusPanel::Hint, QString());
            QApplication::restoreOverrideCursor();
            return;
        }
    }
    // With nothing to highlight, a keyword highlighter left from an earlier selection gives way to
    // the tab's remembered syntax.
    if (e->view()->highlighterName() == QLatin1String("keyword"))
        SyntaxHatirla(f, f.tabPositionOfTag(f.currentTag()));
}
