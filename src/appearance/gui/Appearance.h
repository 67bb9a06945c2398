#pragma once
// The window's look: the light or dark look in force, the stored editor font
// and colours of that look (FontHatirla, FontKaydet), the menu font, the tab
// strip's palette, and the desktop preference that "Automatic" follows.
#include "appearance/LookSettings.h"

#include <QFont>
#include <QObject>

class EditorEngine;
class PortalColorScheme;
class TAppForm;

class Appearance : public QObject
{
    Q_OBJECT
public:
    // The window's one instance, made on first use.
    static Appearance &of(TAppForm &f);

    bool DarkFlag = false;         // the dark look is in force: it picks the key set
    bool rememberingSyntax = false;   // SyntaxHatirla runs: no DefaultSyntax writes
    PortalColorScheme &portal();

private:
    explicit Appearance(TAppForm &f);
    PortalColorScheme *m_portal = nullptr;
};

// Applies the stored font and colours of the current look to an editor
// (the active one when e is null).
void FontHatirla(TAppForm &f, EditorEngine *e = nullptr);
// Stores the active editor's font (name, size, style, colour) in the current
// look's key set and saves the settings file.
void FontKaydet(TAppForm &f);
// The editor font for a stored name: the system's fixed-pitch face at the same
// size when that name is not installed.
QFont editorFontFor(const QString &family, int pointSize);

// The look switch without writing "VCL": Fusion palette, tab strip colours,
// the stored font and colours on the active editor.
void applyLook(TAppForm &f, bool dark);
// Menu items "Automatic", "Dark", "Light": only the chosen one checked.
void checkLookItem(TAppForm &f, LookChoice choice);
// The menu font from the Menu-* keys present (start-up).
void applyStoredMenuFont(TAppForm &f);
void applyMenuFont(TAppForm &f, const QFont &font, const QColor &color);

// Size x in pixels at 96 dots per inch scaled to the window's resolution.
int ScaleDimension(TAppForm &f, int x);
void BigIconsTrue(TAppForm &f);
void BigIconsFalse(TAppForm &f);

// Settings helpers shared by the look, syntax and view commands.
bool menuChecked(TAppForm &f, const char *id);
void setMenuChecked(TAppForm &f, const char *id, bool on);
// One entry written and put on disk at once.
void storeFlag(TAppForm &f, Setting s, bool on);
void storeText(TAppForm &f, Setting s, const QString &value);
// Every open tab's editor, in strip order.
QList<EditorEngine *> openEditors(TAppForm &f);
