/*
 * Picks the light or dark set of look keys, converts FontStyle to and from its stored code, and
 * reads the stored look text into a LookChoice.
 */
#include "appearance/LookSettings.h"

const LookKeys &lookKeys(bool dark)
{
    static constexpr LookKeys light{Setting::FontName, Setting::FontSize, Setting::FontStyle, Setting::TextColor,
                                    Setting::BackgroundColor, Setting::ActiveLineColor};
    static constexpr LookKeys darkKeys{Setting::FontNameDark, Setting::FontSizeDark, Setting::FontStyleDark,
                                       Setting::TextColorDark, Setting::BackgroundColorDark,
                                       Setting::ActiveLineColorDark};
    return dark ? darkKeys : light;
}

int fontStyleCode(const FontStyle &s)
{
    // Bold with italic gives 1 + 4 = 5.
    return (s.bold ? 1 : 0) + (s.underline ? 2 : 0) + (s.italic ? 4 : 0);
}

FontStyle fontStyleFromCode(int code)
{
    FontStyle s;
    s.bold = code & 1;
    // Underline is set only for codes with bit 1 set, within 0 to 7. Italic takes any code above
    // 3, so 8 also reads as italic.
    s.underline = code == 2 || code == 3 || code == 6 || code == 7;
    s.italic = code > 3;
    return s;
}

LookChoice lookChoiceFromText(const QString &vcl, bool present)
{
    if (present && vcl == QLatin1String("Dark"))
        return LookChoice::Dark;
    if (present && vcl == QLatin1String("Light"))
        return LookChoice::Light;
    // The comparisons are case-sensitive. A present "dark" or "" is Unknown, while absent or
    // "Auto" is Automatic.
    if (!present || vcl == QLatin1String("Auto"))
        return LookChoice::Automatic;
    return LookChoice::Unknown;
}
