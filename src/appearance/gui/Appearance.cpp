/*
 * Keeps the window's look state in an Appearance object parented to the main form and applies
 * stored settings to editors, menus, the tab strip and the tool bar. applyLook sets DarkFlag first
 * and then calls FontHatirla, which reads the key set that DarkFlag selects. For that reason the
 * flag must be right before any font or colour is read or stored. FontKaydet writes the active
 * editor's font back to that same key set and saves the file. The small helpers for menu checks,
 * immediate settings writes and open editors serve the look, syntax and view commands.
 */
#include "appearance/gui/Appearance.h"

#include "appearance/gui/PortalColorScheme.h"
#include "core/gui/AppForm.h"
#include "core/gui/EditorEngine.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

Appearance::Appearance(TAppForm &f) : QObject(&f)
{
    setObjectName(QStringLiteral("Appearance"));
}

// The search covers direct children by the object name the constructor sets, so a second call
// finds the first instance. A new instance is parented to the form, which owns and deletes it.
Appearance &Appearance::of(TAppForm &f)
{
    if (auto *a = f.findChild<Appearance *>(QStringLiteral("Appearance"), Qt::FindDirectChildrenOnly))
        return *a;
    return *new Appearance(f);
}

PortalColorScheme &Appearance::portal()
{
    // Created on first use with this object as parent, so it lives as long as Appearance does.
    if (!m_portal)
        m_portal = new PortalColorScheme(this);
    return *m_portal;
}

bool menuChecked(TAppForm &f, const char *id)
{
    // A missing action counts as unchecked. setMenuChecked likewise ignores a missing id.
    QAction *a = f.action(QString::fromLatin1(id));
    return a && a->isChecked();
}

void setMenuChecked(TAppForm &f, const char *id, bool on)
{
    if (QAction *a = f.action(QString::fromLatin1(id)))
        a->setChecked(on);
}

void storeFlag(TAppForm &f, Setting s, bool on)
{
    f.settings().setFlag(s, on);
    // Every call saves the file, so several changes in a row mean several writes.
    f.settings().UpdateFile();
}

void storeText(TAppForm &f, Setting s, const QString &value)
{
    f.settings().setText(s, value);
    f.settings().UpdateFile();
}

QList<EditorEngine *> openEditors(TAppForm &f)
{
    QList<EditorEngine *> out;
    // Tabs without an editor are skipped, so the list can be shorter than the tab count.
    for (int i = 0; i < f.tabBar()->count(); ++i)
        if (EditorEngine *e = f.editorOf(f.tagAt(i)))
            out << e;
    return out;
}

// ------------------------------------------------------------------ editor font and colours

static bool installed(const QString &family)
{
    QFont probe(family);
    // A family that is not installed is resolved to a substitute, so the resolved name matches the
    // request only when the font exists. The case is ignored.
    return QFontInfo(probe).family().compare(family, Qt::CaseInsensitive) == 0;
}

QFont editorFontFor(const QString &family, int pointSize)
{
    QFont font = installed(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    // A size of zero or below becomes 1.
    font.setPointSize(qMax(1, pointSize));
    return font;
}

static QColor storedColor(TAppForm &f, Setting s)
{
    // fromRgb ignores the alpha byte, so the 24-bit values FontKaydet stores come back opaque.
    return QColor::fromRgb(f.settings().color(s));
}

void FontHatirla(TAppForm &f, EditorEngine *e)
{
    if (!e)
        e = f.currentEditor();
    if (!e)
        return;
    // DarkFlag selects which look's keys (light or dark) are read.
    const bool dark = Appearance::of(f).DarkFlag;
    const LookKeys &k = lookKeys(dark);
    // Only the programmer's engine gets active-line, link and gutter colours. Other editors get
    // just the text colours and the font.
    if (e->isProgrammers()) {
        // When the item is off, the view's current active-line colour is passed back, so turning
        // it off does not change that colour.
        if (menuChecked(f, "HighlightActiveLine1"))
            e->view()->setActiveLine(true, storedColor(f, k.activeLineColor));
        else
            e->view()->setActiveLine(false, e->view()->activeLineColor());
        e->view()->setLinkColors(dark ? QColor(0, 255, 0) : QColor(0, 0, 255), dark ? QColor(0, 128, 0) : QColor(128, 0, 128));
        const QPalette pal = QApplication::palette();
        e->view()->setGutterColors(pal.color(QPalette::Button), dark ? QColor(128, 128, 128) : pal.color(QPalette::WindowText));
    }
    e->view()->setColors(storedColor(f, k.backgroundColor), storedColor(f, k.textColor));
    const Settings &settings = f.settings();
    const QString name = settings.text(k.fontName);
    int size = settings.number(k.fontSize);
    // A missing or non-positive stored size falls back to kDefaultFontSize.
    if (size <= 0)
        size = kDefaultFontSize;
    QFont font = editorFontFor(name.isEmpty() ? kDefaultFontName : name, size);
    // Without a stored style the face keeps its default weight, underline and slant.
    if (settings.has(k.fontStyle)) {
        const FontStyle style = fontStyleFromCode(settings.number(k.fontStyle));
        font.setBold(style.bold);
        font.setUnderline(style.underline);
        font.setItalic(style.italic);
    }
    e->view()->setEditorFont(font);
}

void FontKaydet(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    const LookKeys &k = lookKeys(Appearance::of(f).DarkFlag);
    const QFont font = e->view()->editorFont();
    // A stored name that is not installed here stays stored: the editor shows
    // the system's fixed-pitch face in its place.
    Settings &settings = f.settings();
    QString name = settings.text(k.fontName);
    if (name.isEmpty())
        name = kDefaultFontName;
    // Keeps an uninstalled stored name while the editor still shows its fallback face. Example:
    // "Foo" is stored but not installed, and the editor shows the system fixed face, which equals
    // editorFontFor("Foo", 10).family(), so "Foo" stays stored. If the font is installed, or the
    // user picked another face, the editor's family is stored instead. The size 10 does not
    // matter, because only the family is compared.
    if (installed(name) || font.family() != editorFontFor(name, 10).family())
        name = font.family();
    const QColor ink = e->view()->textColor();
    // Only RGB is kept and the alpha byte is masked off.
    settings.setColor(k.textColor, ink.rgb() & 0xFFFFFF);
    settings.setText(k.fontName, name);
    settings.setNumber(k.fontSize, font.pointSize());
    settings.setNumber(k.fontStyle, fontStyleCode({font.bold(), font.underline(), font.italic()}));
    settings.UpdateFile();
}

// ------------------------------------------------------------------ looks

static QPalette darkPalette()
{
    QPalette p;
    // These four colours are reused across several roles below.
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230), disabled(128, 128, 128);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(86, 156, 214));
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(70, 70, 74));
    p.setColor(QPalette::Midlight, QColor(60, 60, 64));
    p.setColor(QPalette::Mid, QColor(40, 40, 43));
    p.setColor(QPalette::Dark, QColor(25, 25, 27));
    p.setColor(QPalette::Shadow, Qt::black);
    // Greys out the text of disabled widgets.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

static QString tabStripStyle(bool dark)
{
    if (dark)
        return QStringLiteral(
            "QTabBar::tab { background: rgb(22,28,31); color: white; padding: 4px 10px; border: none; }"
            "QTabBar::tab:selected { background: rgb(55,71,79); color: white; }"
            "QTabBar::tab:hover:!selected { background: rgb(22,28,31); color: white; }");
    return QStringLiteral(
        "QTabBar::tab { background: rgb(205,217,231); color: rgb(85,62,70); padding: 4px 10px; border: none; }"
        "QTabBar::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, "
        "stop:1 rgb(248,249,248)); color: black; }"
        "QTabBar::tab:hover:!selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgb(216,226,239), stop:1 rgb(215,225,237)); color: rgb(64,64,64); }");
}

static QString newTabButtonStyle(bool dark)
{
    return dark ? QStringLiteral("QToolButton { background: rgb(55,71,79); color: white; border: none; padding: 2px 8px; }")
                : QStringLiteral("QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 rgb(196,208,218), stop:1 rgb(195,207,218)); color: black; border: none; "
                                 "padding: 2px 8px; }");
}

void applyLook(TAppForm &f, bool dark)
{
    Appearance::of(f).DarkFlag = dark;
    // Switches to Fusion only when another style is active. The light palette below is taken from
    // the style after this switch, so the order matters.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Light uses Fusion's own standard palette rather than a hand-built one.
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    // Breeze's icons are drawn for a light bar; its dark twin for a dark one.
    const QString icons = QIcon::themeName();
    // Only the breeze pair is swapped. Any other icon theme is left as it is.
    if (dark && icons == QLatin1String("breeze"))
        QIcon::setThemeName(QStringLiteral("breeze-dark"));
    else if (!dark && icons == QLatin1String("breeze-dark"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    f.tabBar()->setStyleSheet(tabStripStyle(dark));
    // The new-tab button is found by object name, and nothing happens if it is absent.
    if (auto *add = f.findChild<QToolButton *>(QStringLiteral("AddTabButton")))
        add->setStyleSheet(newTabButtonStyle(dark));
    // Called last, so the active editor picks up the key set of the new DarkFlag.
    FontHatirla(f);
}

void checkLookItem(TAppForm &f, LookChoice choice)
{
    // Unknown is shown as Automatic.
    setMenuChecked(f, "Auto1", choice == LookChoice::Automatic || choice == LookChoice::Unknown);
    setMenuChecked(f, "Dark1", choice == LookChoice::Dark);
    setMenuChecked(f, "Light1", choice == LookChoice::Light);
}

// ------------------------------------------------------------------ menu font

void applyMenuFont(TAppForm &f, const QFont &font, const QColor &color)
{
    // The per-class fonts cover menus created later. The loop below covers every menu that already
    // exists under the form.
    QApplication::setFont(font, "QMenu");
    QApplication::setFont(font, "QMenuBar");
    f.menuBar()->setFont(font);
    for (QMenu *m : f.findChildren<QMenu *>())
        m->setFont(font);
    // An invalid colour (no MenuTextColor stored) leaves the menu bar palette unchanged.
    if (color.isValid()) {
        QPalette p = f.menuBar()->palette();
        p.setColor(QPalette::ButtonText, color);
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        f.menuBar()->setPalette(p);
    }
    // The tab strip takes the menu font's name and size.
    QFont tabs = f.tabBar()->font();
    // Only the family and size are copied; the tab bar keeps its own weight and slant.
    tabs.setFamily(font.family());
    tabs.setPointSize(font.pointSize());
    f.tabBar()->setFont(tabs);
}

void applyStoredMenuFont(TAppForm &f)
{
    using S = Setting;
    const Settings &settings = f.settings();
    // When no Menu-* key is stored, the platform menu font is left alone.
    if (!settings.has(S::MenuTextColor) && !settings.has(S::MenuFontName) && !settings.has(S::MenuFontSize)
        && !settings.has(S::MenuFontStyle))
        return;
    // Starts from the current menu font, so any key that is absent keeps its current value.
    QFont font = QApplication::font("QMenu");
    QColor color;
    if (auto c = settings.storedColor(S::MenuTextColor))
        color = QColor::fromRgb(*c);
    if (settings.has(S::MenuFontName))
        font.setFamily(settings.text(S::MenuFontName));
    if (settings.has(S::MenuFontSize))
        font.setPointSize(qMax(1, settings.storedNumber(S::MenuFontSize).value_or(font.pointSize())));
    if (settings.has(S::MenuFontStyle)) {
        const FontStyle s = fontStyleFromCode(settings.number(S::MenuFontStyle));
        font.setBold(s.bold);
        font.setUnderline(s.underline);
        font.setItalic(s.italic);
    }
    applyMenuFont(f, font, color);
}

// ------------------------------------------------------------------ tool bar icons

int ScaleDimension(TAppForm &f, int x)
{
    // The product is taken in 64 bits before dividing, and the division truncates. Example: at 144
    // dpi, 32 gives 32*144/96 = 48.
    return int(qint64(x) * f.logicalDpiX() / 96);
}

void BigIconsTrue(TAppForm &f)
{
    // Does nothing when the form has no tool bar. The sizes are given at 96 dpi and scaled:
    // 32-pixel icons with text below and a 50-pixel minimum height here, and 16-pixel icons only
    // with a 25-pixel minimum height in BigIconsFalse.
    if (QToolBar *bar = f.toolBar()) {
        bar->setIconSize(QSize(ScaleDimension(f, 32), ScaleDimension(f, 32)));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setMinimumHeight(ScaleDimension(f, 50));
    }
}

void BigIconsFalse(TAppForm &f)
{
    if (QToolBar *bar = f.toolBar()) {
        bar->setIconSize(QSize(ScaleDimension(f, 16), ScaleDimension(f, 16)));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMinimumHeight(ScaleDimension(f, 25));
    }
}
