#include "appearance/LookSettings.h"

#include <array>
#include <utility>

const LookKeys &lookKeys(bool dark)
{
    static const LookKeys light{QStringLiteral("Fontname"), QStringLiteral("Fontsize"), QStringLiteral("Fontstyle"),
                                QStringLiteral("Textcolor"), QStringLiteral("BackgroundColor"),
                                QStringLiteral("ActiveLineColor"), 0x000000, 0xFFFFFF, 0xE8E8FF};
    static const LookKeys darkKeys{QStringLiteral("FontnameDark"), QStringLiteral("FontsizeDark"),
                                   QStringLiteral("FontstyleDark"), QStringLiteral("TextcolorDark"),
                                   QStringLiteral("BackgroundColorDark"), QStringLiteral("ActiveLineColorDark"),
                                   0xFFFFFF, 0x191919, 0x000080};
    return dark ? darkKeys : light;
}

int fontStyleCode(const FontStyle &s)
{
    return (s.bold ? 1 : 0) + (s.underline ? 2 : 0) + (s.italic ? 4 : 0);
}

FontStyle fontStyleFromCode(int code)
{
    FontStyle s;
    s.bold = code & 1;
    s.underline = code == 2 || code == 3 || code == 6 || code == 7;
    s.italic = code > 3;
    return s;
}

namespace {
// The named colours written and read back; every one maps to one RGB value.
const std::array<std::pair<const char *, Rgb>, 16> &namedColors()
{
    static const std::array<std::pair<const char *, Rgb>, 16> names = {{
        {"clBlack", 0x000000},        {"clMaroon", 0x800000},  {"clGreen", 0x008000},
        {"clOlive", 0x808000},    {"clNavy", 0x000080},    {"clPurple", 0x800080},
        {"clTeal", 0x008080},     {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
        {"clRed", 0xFF0000},        {"clLime", 0x00FF00},    {"clYellow", 0xFFFF00},
        {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},
        {"clWhite", 0xFFFFFF},
    }};
    return names;
}
}

QString colorToText(Rgb color)
{
    const Rgb rgb = color & 0xFFFFFF;
    for (const auto &[name, value] : namedColors())
        if (value == rgb)
            return QString::fromLatin1(name);
    const uint bgr = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<Rgb> colorFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const auto &[name, value] : namedColors())
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    bool ok = false;
    const qlonglong v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Only plain colours: system-colour codes (high byte set) are not ours to read.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    return Rgb((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF));
}

LookChoice lookChoiceFromText(const QString &vcl, bool present)
{
    if (present && vcl == QLatin1String("Dark"))
        return LookChoice::Dark;
    if (present && vcl == QLatin1String("Light"))
        return LookChoice::Light;
    if (!present || vcl == QLatin1String("Auto"))
        return LookChoice::Automatic;
    return LookChoice::Unknown;
}
