// Menu rows and handlers of fonts, colours and looks, and the start-up steps
// that apply the stored look.
#include "appearance/gui/LookCommands.h"

#include "appearance/gui/Appearance.h"
#include "appearance/gui/LookWindows.h"
#include "appearance/gui/PortalColorScheme.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/SettingChecks.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {
// Rows that need a check mark are built in small lambdas that set checkable on the row menuItem
// returns.
const CommandRegistrar lookRows({
    menuItem("N_Font1", "Options", "-", nullptr, 100),
    [] { auto r = menuItem("FixedPitchFontsOnly1", "Options", "Fixed-Pitch Fonts Only", FixedPitchFontsOnly1Click, 101);
         r.checkable = true; return r; }(),
    menuItem("FontProperties1", "Options", "&Change Font...", FontProperties1Click, 102, nullptr, "Change font"),
    menuItem("IncreaseFontSize1", "Options", "Increase Font Size", IncreaseFontSize1Click, 103, "Ctrl+1"),
    menuItem("DecreaseFontSize1", "Options", "Decrease Font Size", DecreaseFontSize1Click, 104, "Ctrl+2"),
    menuItem("ChangeActiveLineColor1", "Options/Change Color", "Change Active Line Color...",
             ChangeActiveLineColor1Click, 105, nullptr, nullptr, true),
    menuItem("BackgroundColor1", "Options/Change Color", "&Change Background Color...", BackgroundColor1Click, 106,
             nullptr, "Change background color"),
    menuItem("ChangeTextColor1", "Options/Change Color", "Change Text Color...", ChangeTextColor1Click, 107),
    menuItem("ChangeLineSpacing1", "Options", "Change Line Spacing...", ChangeLineSpacing1Click, 108, nullptr,
             nullptr, true),
    menuItem("ChangeMenuFont1", "Options", "Change Menu Font...", ChangeMenuFont1Click, 109),
    menuItem("TabOptions1", "Options", "Tab Options...", TabOptions1Click, 110, nullptr, nullptr, true),

    menuItem("ChangeTheme1", "View/Theme", "Change Theme...", ChangeTheme1Click, 1),
    menuItem("N_Theme1", "View/Theme", "-", nullptr, 2),
    [] { auto r = menuItem("Auto1", "View/Theme", "Automatic", Auto1Click, 3); r.checkable = true; return r; }(),
    [] { auto r = menuItem("Dark1", "View/Theme", "Dark", Dark1Click, 4); r.checkable = true; return r; }(),
    [] { auto r = menuItem("Light1", "View/Theme", "Light", Light1Click, 5); r.checkable = true; return r; }(),
    [] { auto r = menuItem("BigIcons1", "View", "Big Icons", BigIcons1Click, 6); r.checkable = true; return r; }(),
});

// Zoom keys as the desktop knows them, beside the menu's own Ctrl+1 and Ctrl+2.
const LifecycleRegistrar zoomKeys(LifecycleStage::WindowCreating, 90, [](TAppForm &f, int) {
    // setShortcuts replaces the action's whole shortcut list, so Ctrl+1 (and Ctrl+2 below) must be
    // listed again to keep working.
    if (QAction *a = f.action(QStringLiteral("IncreaseFontSize1")))
        a->setShortcuts({QKeySequence(QStringLiteral("Ctrl+1")), QKeySequence::ZoomIn,
                         QKeySequence(QStringLiteral("Ctrl+="))});
    if (QAction *a = f.action(QStringLiteral("DecreaseFontSize1")))
        a->setShortcuts({QKeySequence(QStringLiteral("Ctrl+2")), QKeySequence::ZoomOut});
    return true;
});

// The stored look at window creation: "Dark", "Light", or the desktop's
// preference for "Auto" and an absent key. The key is not written here.
const LifecycleRegistrar startLook(LifecycleStage::WindowCreating, 100, [](TAppForm &f, int) {
    // The second argument lets an absent key be told apart from one stored with an empty or
    // unknown text.
    const LookChoice choice = lookChoiceFromText(f.settings().text(Setting::Look), f.settings().has(Setting::Look));
    checkLookItem(f, choice);
    Appearance &a = Appearance::of(f);
    bool dark = choice == LookChoice::Dark;
    // The desktop preference is asked only for Automatic while the window is not yet visible.
    // Otherwise dark stays true only for Dark.
    if (choice == LookChoice::Automatic && f.isVisible() == false)
        dark = a.portal().prefersDark();
    applyLook(f, dark);
    // "Automatic" follows the desktop while the program runs.
    QObject::connect(&a.portal(), &PortalColorScheme::changed, &f, [&f](bool nowDark) {
        // The look is re-applied only while Automatic is checked and the new preference differs
        // from the current DarkFlag, so a repeated signal with the same value does nothing.
        if (menuChecked(f, "Auto1") && nowDark != Appearance::of(f).DarkFlag)
            applyLook(f, nowDark);
    });
    bindCheck(f, "BigIcons1", Setting::BigIcons);
    // Icon size follows the stored flag at start-up, the same way BigIcons1Click applies it later.
    f.settings().flag(Setting::BigIcons) ? BigIconsTrue(f) : BigIconsFalse(f);
    applyStoredMenuFont(f);
    return true;
});

// A new editor and an activated tab take the stored font and colours.
const LifecycleRegistrar newEditorLook(LifecycleStage::EditorCreated, 10, [](TAppForm &f, int tag) {
    // The editor may be null; FontHatirla is still called, but the wheel hook is only connected
    // when there is an editor.
    EditorEngine *e = f.editorOf(tag);
    FontHatirla(f, e);
    if (e)
        QObject::connect(e, &EditorEngine::ctrlWheel, &f, [&f](int delta) {
            if (delta > 0)
                IncreaseFontSize1Click(f);
            else if (delta < 0)
                DecreaseFontSize1Click(f);
        });
    return true;
});

const LifecycleRegistrar activatedLook(LifecycleStage::TabChanged, 10, [](TAppForm &f, int) {
    FontHatirla(f);
    return true;
});

// The window is raised and activated last, after the look is applied. writeKey false is used by
// Auto1Click, which stores "Auto" itself.
void chooseLook(TAppForm &f, bool dark, LookChoice item, bool writeKey)
{
    checkLookItem(f, item);
    if (writeKey)
        storeText(f, Setting::Look, item == LookChoice::Dark    ? QStringLiteral("Dark")
                                    : item == LookChoice::Light ? QStringLiteral("Light")
                                                                : QStringLiteral("Auto"));
    applyLook(f, dark);
    f.raise();
    f.activateWindow();
}

void resize(TAppForm &f, int step)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    QFont font = e->view()->editorFont();
    const int size = font.pointSize();
    // The size never goes below 1. A 2 pt font shrinks to 1, but at 1 pt a decrease returns before
    // changing anything or calling FontKaydet.
    if (step < 0 && size < 2)
        return;
    font.setPointSize(size + step);
    e->view()->setEditorFont(font);
    FontKaydet(f);
}

void storeColor(TAppForm &f, Setting s, const QColor &c)
{
    // Only the low 24 bits are kept, dropping alpha, and the settings file is written at once.
    f.settings().setColor(s, c.rgb() & 0xFFFFFF);
    f.settings().UpdateFile();
}
}

void FixedPitchFontsOnly1Click(TAppForm &f)
{
    storeFlag(f, Setting::FixedPitchFontsOnly, menuChecked(f, "FixedPitchFontsOnly1"));
}

void FontProperties1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    QFont font = e->view()->editorFont();
    if (!f.dialogs().chooseFont(&f, font, menuChecked(f, "FixedPitchFontsOnly1")))
        return;
    e->view()->setEditorFont(font);
    FontKaydet(f);
}

void IncreaseFontSize1Click(TAppForm &f) { resize(f, +1); }
void DecreaseFontSize1Click(TAppForm &f) { resize(f, -1); }

void ChangeTextColor1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    // Text colour is saved through FontKaydet together with the font, unlike the background and
    // active-line colours, which use storeColor.
    QColor c = e->view()->textColor();
    if (!f.dialogs().chooseColor(&f, c))
        return;
    e->view()->setColors(e->view()->backgroundColor(), c);
    FontKaydet(f);
}

void BackgroundColor1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    QColor c = e->view()->backgroundColor();
    if (!f.dialogs().chooseColor(&f, c))
        return;
    e->view()->setColors(c, e->view()->textColor());
    // The key depends on the current look, so Dark and Light each keep their own background
    // colour.
    storeColor(f, lookKeys(Appearance::of(f).DarkFlag).backgroundColor, c);
}

void ChangeActiveLineColor1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    QColor c = e->view()->activeLineColor();
    if (!f.dialogs().chooseColor(&f, c))
        return;
    storeColor(f, lookKeys(Appearance::of(f).DarkFlag).activeLineColor, c);
    // Triggering the action, rather than only checking it, lets its own handler turn highlighting
    // on before the new colour is applied to the view.
    if (!menuChecked(f, "HighlightActiveLine1"))
        f.action(QStringLiteral("HighlightActiveLine1"))->trigger();
    e->view()->setActiveLine(true, c);
    e->view()->widget()->update();
}

void ChangeLineSpacing1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    // The dialog starts from the stored value, not from the view, and nothing changes if it is
    // cancelled.
    int pixels = f.settings().number(Setting::ExtraLineSpacing);
    if (!askLineSpacing(f, pixels))
        return;
    e->view()->setExtraLineSpacing(pixels);
    f.settings().setNumber(Setting::ExtraLineSpacing, pixels);
    f.settings().UpdateFile();
}

void TabOptions1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    TabOptionValues v{e->view()->tabWidth(), e->view()->tabsToSpaces(), e->view()->tabIndents()};
    if (!askTabOptions(f, v))
        return;
    e->view()->setTabOptions(v.width, v.tabsToSpaces, v.tabIndent);
    Settings &settings = f.settings();
    settings.setNumber(Setting::TabWidth, v.width);
    settings.setFlag(Setting::TabsToSpaces, v.tabsToSpaces);
    settings.setFlag(Setting::TabIndent, v.tabIndent);
    settings.UpdateFile();
}

void ChangeMenuFont1Click(TAppForm &f)
{
    QFont font = QApplication::font("QMenu");
    if (!f.dialogs().chooseFont(&f, font, false))
        return;
    // The menu bar's current text colour is kept and saved beside the new font, so both are
    // restored together by applyStoredMenuFont.
    const QColor color = f.menuBar()->palette().color(QPalette::ButtonText);
    applyMenuFont(f, font, color);
    Settings &settings = f.settings();
    settings.setColor(Setting::MenuTextColor, color.rgb() & 0xFFFFFF);
    settings.setText(Setting::MenuFontName, font.family());
    settings.setNumber(Setting::MenuFontSize, font.pointSize());
    settings.setNumber(Setting::MenuFontStyle, fontStyleCode({font.bold(), font.underline(), font.italic()}));
    settings.UpdateFile();
}

void Light1Click(TAppForm &f) { chooseLook(f, false, LookChoice::Light, true); }
void Dark1Click(TAppForm &f) { chooseLook(f, true, LookChoice::Dark, true); }

void Auto1Click(TAppForm &f)
{
    // Marks and stores Automatic itself, then passes writeKey false so chooseLook does not write
    // the key a second time.
    checkLookItem(f, LookChoice::Automatic);
    storeText(f, Setting::Look, QStringLiteral("Auto"));
    chooseLook(f, Appearance::of(f).portal().prefersDark(), LookChoice::Automatic, false);
}

void ChangeTheme1Click(TAppForm &f)
{
    // LookChoice::Unknown, returned when the window is closed without OK, leaves the look
    // unchanged.
    switch (askTheme(f)) {
    case LookChoice::Dark: Dark1Click(f); break;
    case LookChoice::Light: Light1Click(f); break;
    default: break;
    }
}

void BigIcons1Click(TAppForm &f)
{
    // The check mark has already toggled when this runs, so the new state is read from it and then
    // applied and stored.
    const bool big = menuChecked(f, "BigIcons1");
    big ? BigIconsTrue(f) : BigIconsFalse(f);
    storeFlag(f, Setting::BigIcons, big);
}
