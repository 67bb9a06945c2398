#pragma once
// The stored look: the two key sets of editor font and colours (light and
// dark), colour texts and font style codes as the settings file holds them.
#include <QString>
#include <optional>

// Names of one look's keys and the defaults that apply when a key is absent.
// Colours are 0xRRGGBB here: this layer knows no painting types.
using Rgb = quint32;
struct LookKeys {
    QString fontName, fontSize, fontStyle, textColor, backgroundColor, activeLineColor;
    Rgb defaultText, defaultBackground, defaultActiveLine;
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

// A colour as written: a colour name where the colour has one ("clBlack"),
// else "$" and eight hexadecimal digits 00BBGGRR.
QString colorToText(Rgb color);
// Names, decimal and "$" hexadecimal integers (blue-green-red); nothing for
// an unreadable text.
std::optional<Rgb> colorFromText(const QString &text);

// The chosen look as stored under "VCL": "Auto" or absent follows the desktop;
// an unknown value shows "Automatic" checked but stays light without asking.
enum class LookChoice { Automatic, Light, Dark, Unknown };
LookChoice lookChoiceFromText(const QString &vcl, bool present);
