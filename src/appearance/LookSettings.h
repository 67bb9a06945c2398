#pragma once
// The stored look: the two entry sets of editor font and colours (light and
// dark) and font style codes as the settings file holds them.
#include "core/Settings.h"

#include <QString>
#include <optional>

// One look's entries; their defaults (colours when absent) are in the settings table.
struct LookKeys {
    Setting fontName, fontSize, fontStyle, textColor, backgroundColor, activeLineColor;
};
const LookKeys &lookKeys(bool dark);

inline const QString kDefaultFontName = QStringLiteral("Consolas");
constexpr int kDefaultFontSize = 11;

// Font style code: 1 bold + 2 underline + 4 italic (strike-out is not stored).
struct FontStyle {
    bool bold = false, underline = false, italic = false;
    bool operator==(const FontStyle &) const = default;
};
int fontStyleCode(const FontStyle &style);
// Bold if bit 0 is set; underline for 2, 3, 6 and 7; italic above 3.
FontStyle fontStyleFromCode(int code);

// Colour texts (colorToText, colorFromText) are those of core/Settings.h.

// The chosen look as stored under "VCL": "Auto" or absent follows the desktop;
// an unknown value shows "Automatic" checked but stays light without asking.
enum class LookChoice { Automatic, Light, Dark, Unknown };
LookChoice lookChoiceFromText(const QString &vcl, bool present);
