/*
 * Builds the Syntax menu from the syntax table and switches the active editor's highlighter and
 * folding to match a menu choice, a file extension or the tab's remembered number. Every choice
 * ends in choose, which updates the editor, the check marks and the number stored on the tab. The
 * per-language click handlers call choose directly, and handlerOf maps a stored number back to one
 * of those handlers. Lifecycle hooks replay a tab's syntax when it is activated, loaded, reset or
 * opened as a large file. remembering wraps those replays so that only a user's own pick writes
 * DefaultSyntax.
 */
#include "appearance/gui/SyntaxCommands.h"

#include "appearance/SyntaxTable.h"
#include "appearance/WebAddresses.h"
#include "appearance/gui/Appearance.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QUrl>
#include <exception>

namespace {
using Handler = void (*)(TAppForm &);

// Handlers by highlighter number, for the table, the extension table and SyntaxHatirla.
Handler handlerOf(int number)
{
    // The position is the highlighter number: entry 3 is Cpp1Click, which itself calls choose(f,
    // 3). Slot 1 holds no handler, so handlerOf gives nullptr for it.
    static const Handler handlers[24] = {
        None1Click, nullptr, URLOpener1Click, Cpp1Click, Csharp1Click, CSS1Click, Fortran1Click, HTML1Click,
        Java1Click, JavaScript1Click, JSON1Click, PHP1Click, PascalDelphi1Click, Perl1Click, Python1Click,
        Ruby1Click, SQL1Click, VisualBasic1Click, XML1Click, BAT1Click, INI1Click, InnoSetup1Click,
        UnixShellScript1Click, UnrealEngineScript1Click};
    // Numbers outside 0..23 give nullptr, and SyntaxHatirla skips a nullptr handler.
    return number >= 0 && number < 24 ? handlers[number] : nullptr;
}

std::vector<CommandRow> syntaxMenuRows()
{
    std::vector<CommandRow> rows;
    int order = 0;
    for (const SyntaxRow &r : syntaxRows()) {
        // Each table row becomes a checkable item, numbered in table order. A separator follows
        // directly after the URL highlighter's row, and Code Folding goes under View at the fixed
        // order 60.
        const char *path = r.miscellaneous ? "Syntax/Miscellaneous" : "Syntax";
        CommandRow row = menuItem(r.id, path, r.caption, handlerOf(r.number), ++order, nullptr, nullptr, true);
        row.checkable = true;
        rows.push_back(row);
        if (r.number == kSyntaxUrl)
            rows.push_back(menuItem("N_Syntax1", "Syntax", "-", nullptr, ++order, nullptr, nullptr, true));
    }
    CommandRow folding = menuItem("CodeFolding1", "View", "Code Folding", CodeFolding1Click, 60, nullptr, nullptr, true);
    folding.checkable = true;
    rows.push_back(folding);
    return rows;
}
const CommandRegistrar syntaxRowsRegistrar(syntaxMenuRows());

bool classic(TAppForm &f) { return !f.isProgrammersEngine(); }

// A choice from the user (not a remembered one) sets the default for new tabs.
void writeDefault(TAppForm &f, const char *value)
{
    // rememberingSyntax is true only while remembering runs a handler, so replays of stored
    // choices leave the default alone.
    if (!Appearance::of(f).rememberingSyntax)
        storeText(f, Setting::DefaultSyntax, QString::fromLatin1(value));
}

void choose(TAppForm &f, int number)
{
    EditorEngine *e = f.currentEditor();
    const SyntaxRow *row = syntaxRow(number);
    if (!e || !row)
        return;
    // Numbers from kSyntaxCpp upward are languages; None and URL never fold, whatever the menu
    // mark says.
    const bool language = number >= kSyntaxCpp;
    const bool fold = language && menuChecked(f, "CodeFolding1");
    // Already in place (a tab activated again): the folds stay as they are.
    const bool same = e->view()->highlighterName() == QLatin1String(row->language) && e->view()->folding() == fold;
    // All marks are cleared first, so exactly one Syntax item ends up checked even when nothing
    // else changes.
    for (const SyntaxRow &r : syntaxRows())
        setMenuChecked(f, r.id, false);
    // Folding is switched off before the highlighter changes and switched on again afterwards, so
    // folding restarts under the new highlighter.
    if (!same) {
        e->view()->setFolding(false);
        e->view()->setHighlighter(QString::fromLatin1(row->language));
        if (fold)
            e->view()->setFolding(true);
    }
    setMenuChecked(f, row->id, true);
    // The tab keeps the number so that SyntaxHatirla can replay it when the tab becomes active
    // again.
    f.tabs().setSyntax(f.currentTag(), number);
    if (!same)
        e->view()->widget()->update();
}

// Runs a handler without writing DefaultSyntax.
void remembering(TAppForm &f, Handler h)
{
    Appearance &a = Appearance::of(f);
    // The previous flag is restored rather than reset to false, so a nested call
    // (SyntaxHighlight's default path inside another replay) keeps the outer state.
    const bool was = a.rememberingSyntax;
    a.rememberingSyntax = true;
    h(f);
    a.rememberingSyntax = was;
}

// The Syntax menu and Code Folding exist for the programmer's engine only.
const LifecycleRegistrar hideForClassic(LifecycleStage::WindowCreating, 110, [](TAppForm &f, int) {
    // The menu is only hidden, not removed, so its actions still exist on the classic engine.
    if (classic(f))
        if (QMenu *m = f.menu(QStringLiteral("Syntax")))
            m->menuAction()->setVisible(false);
    return true;
});

const LifecycleRegistrar linkOpener(LifecycleStage::EditorCreated, 20, [](TAppForm &f, int tag) {
    // Each new editor gets its own connection; the lambda holds the form by reference.
    if (EditorEngine *e = f.editorOf(tag))
        QObject::connect(e, &EditorEngine::linkClicked, &f, [&f](const QString &marked) {
            // Only web and mail addresses leave the program; file: and the rest stay marked only.
            const QString address = openableAddress(marked);
            if (!address.isEmpty())
                f.platform().openUrl(QUrl(address));
        });
    return true;
});

const LifecycleRegistrar resetSyntax(LifecycleStage::DocumentReset, 10, [](TAppForm &f, int) {
    remembering(f, DefaultSyntaxSec);
    return true;
});

const LifecycleRegistrar activatedSyntax(LifecycleStage::TabChanged, 20, [](TAppForm &f, int tag) {
    SyntaxHatirla(f, f.tabPositionOfTag(tag));
    return true;
});

const LifecycleRegistrar loadedSyntax(LifecycleStage::FileLoaded, 20, [](TAppForm &f, int tag) {
    // Only the active tab is highlighted on load; a tab loaded in the background keeps its stored
    // number until the TabChanged hook replays it.
    if (classic(f) || tag != f.currentTag())
        return true;
    SyntaxHighlight(f, extensionOf(f.tabs()[tag].fileName));
    // Folding is set again here even when choose found the highlighter already in place and left
    // the editor untouched.
    if (EditorEngine *e = f.currentEditor(); e && f.tabs()[tag].syntax >= kSyntaxCpp)
        e->view()->setFolding(menuChecked(f, "CodeFolding1"));
    return true;
});

// A very large file opens without a highlighter; the user's default stays.
const LifecycleRegistrar largeFileSyntax(LifecycleStage::LargeFileConfirmed, 10, [](TAppForm &f, int) {
    remembering(f, None1Click);
    return true;
});
}

void HighlighterSifirla(TAppForm &f)
{
    // Only the active editor loses its folding; other tabs keep theirs.
    for (const SyntaxRow &r : syntaxRows())
        setMenuChecked(f, r.id, false);
    if (EditorEngine *e = f.currentEditor())
        e->view()->setFolding(false);
}

void None1Click(TAppForm &f)
{
    if (classic(f))
        return;
    choose(f, kSyntaxNone);
    // The default is written after choose, and only when the call did not come through
    // remembering.
    writeDefault(f, "None");
}

void URLOpener1Click(TAppForm &f)
{
    if (classic(f))
        return;
    choose(f, kSyntaxUrl);
    writeDefault(f, "URL");
}

void Cpp1Click(TAppForm &f) { choose(f, 3); }
void Csharp1Click(TAppForm &f) { choose(f, 4); }
void CSS1Click(TAppForm &f) { choose(f, 5); }
void Fortran1Click(TAppForm &f) { choose(f, 6); }
void HTML1Click(TAppForm &f) { choose(f, 7); }
void Java1Click(TAppForm &f) { choose(f, 8); }
void JavaScript1Click(TAppForm &f) { choose(f, 9); }
void JSON1Click(TAppForm &f) { choose(f, 10); }
void PHP1Click(TAppForm &f) { choose(f, 11); }
void PascalDelphi1Click(TAppForm &f) { choose(f, 12); }
void Perl1Click(TAppForm &f) { choose(f, 13); }
void Python1Click(TAppForm &f) { choose(f, 14); }
void Ruby1Click(TAppForm &f) { choose(f, 15); }
void SQL1Click(TAppForm &f) { choose(f, 16); }
void VisualBasic1Click(TAppForm &f) { choose(f, 17); }
void XML1Click(TAppForm &f) { choose(f, 18); }
void BAT1Click(TAppForm &f) { choose(f, 19); }
void INI1Click(TAppForm &f) { choose(f, 20); }
void InnoSetup1Click(TAppForm &f) { choose(f, 21); }
void UnixShellScript1Click(TAppForm &f) { choose(f, 22); }
void UnrealEngineScript1Click(TAppForm &f) { choose(f, 23); }

void SyntaxHighlight(TAppForm &f, const QString &ext)
{
    if (classic(f))
        return;
    const int number = syntaxForExtension(ext);
    // kSyntaxDefault means the extension has no entry of its own, so the stored default applies
    // without being rewritten. Any other number runs its click handler directly; for None or URL
    // that also writes DefaultSyntax.
    if (number == kSyntaxDefault)
        remembering(f, DefaultSyntaxSec);
    else
        handlerOf(number)(f);
}

void DefaultSyntaxSec(TAppForm &f)
{
    if (classic(f))
        return;
    // Any value other than "None", including an empty or missing setting, gives the URL
    // highlighter.
    if (f.settings().text(Setting::DefaultSyntax) == QLatin1String("None"))
        None1Click(f);
    else
        URLOpener1Click(f);
}

void SyntaxHatirla(TAppForm &f, int index)
{
    if (classic(f))
        return;
    // index is a position on the tab strip, while the tabs table is keyed by tag.
    const int tag = f.tagAt(index);
    const int number = f.tabs()[tag].syntax;
    // A failure during the replay is reported with the syntax number and the tab position, instead
    // of leaving the tab-change hook.
    try {
        if (Handler h = handlerOf(number))
            remembering(f, h);
    } catch (const std::exception &ex) {
        f.reportCaught(QStringLiteral("SyntaxRemember Error\rSyntaxNo:%1\rTabNo:%2").arg(number).arg(index),
                       QString::fromUtf8(ex.what()));
    }
}

void CodeFolding1Click(TAppForm &f)
{
    // The setting is stored before the classic check, so the classic engine still saves the
    // choice.
    storeFlag(f, Setting::CodeFolding, menuChecked(f, "CodeFolding1"));
    if (classic(f))
        return;
    // Folding follows in every document that has a language.
    const bool fold = menuChecked(f, "CodeFolding1");
    for (int i = 0; i < f.tabBar()->count(); ++i) {
        const int tag = f.tagAt(i);
        // Only tabs that have a language and a different folding state are touched, so editors
        // already in the right state keep their folds.
        if (EditorEngine *e = f.editorOf(tag); e && f.tabs()[tag].syntax >= kSyntaxCpp && e->view()->folding() != fold)
            e->view()->setFolding(fold);
    }
}
