/*
 * Holds the table that gives each Setting its ini key, type, default and flag reading, and the
 * Settings class that reads and writes values in kSettingsSection of its SettingsStore. Every
 * typed getter and setter of Settings goes through checked, which throws std::logic_error when a
 * setting is used as another type. Reads of numbers and colours fall back to the table's default
 * when the key is missing or its text does not parse; every setter goes through write, which emits
 * changed only when the stored text differs. Colours are stored as a name from the named-colour
 * table or as "$" hex in blue-green-red order.
 */
#include "core/Settings.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {
using S = Setting;
using R = FlagRule;

// Flags carry no default. A missing key reads as empty text, which the rule then judges; for
// example, AnythingButOff turns a missing key into true.
constexpr SettingEntry flag(S id, const char *key, R rule, const char *on = "True", const char *off = "False")
{
    return {id, key, SettingType::Flag, true, 0, nullptr, rule, on, off};
}
constexpr SettingEntry number(S id, const char *key, int def)
{
    return {id, key, SettingType::Number, true, def, nullptr, R::ExactlyOn, nullptr, nullptr};
}
constexpr SettingEntry numberOfCaller(S id, const char *key)
{
    // The false in the fourth place sets these apart from number, but Settings::number still falls
    // back to the 0 stored here.
    return {id, key, SettingType::Number, false, 0, nullptr, R::ExactlyOn, nullptr, nullptr};
}
constexpr SettingEntry text(S id, const char *key, const char *def = "")
{
    return {id, key, SettingType::Text, true, 0, def, R::ExactlyOn, nullptr, nullptr};
}
constexpr SettingEntry textOfCaller(S id, const char *key)
{
    return {id, key, SettingType::Text, false, 0, nullptr, R::ExactlyOn, nullptr, nullptr};
}
constexpr SettingEntry color(S id, const char *key, Rgb def)
{
    // A colour default is held in the number field as an Rgb and read back through Rgb(number) in
    // Settings::color.
    return {id, key, SettingType::Color, true, def, nullptr, R::ExactlyOn, nullptr, nullptr};
}
constexpr SettingEntry colorOfCaller(S id, const char *key)
{
    return {id, key, SettingType::Color, false, 0, nullptr, R::ExactlyOn, nullptr, nullptr};
}

// Each flag keeps the reading its key has always had: files written by hand
// or by older versions must keep meaning what they meant.
constexpr std::array<SettingEntry, std::size_t(S::Count)> kTable = {{
    flag(S::AutoSave, "AutoSave", R::ExactlyOn),
    flag(S::AutoRecover, "AutoRecover", R::AnythingButOff),
    flag(S::AutoRefreshFile, "AutoRefreshFile", R::ExactlyOn),
    flag(S::MonitorExternallyModifiedFile, "MonitorExternallyModifiedFile", R::AnythingButOff),
    flag(S::AutoCopyHighlightedText, "AutoCopyHighlightedText", R::ExactlyOn),
    flag(S::AutoPasteWhenClipboardChanges, "AutoPasteWhenClipboardChanges", R::ExactlyOn),
    flag(S::AllowMultipleInstances, "AllowMultipleInstances", R::AnythingButOff),
    flag(S::DebugMode, "DebugMode", R::ExactlyOn),
    flag(S::BigIcons, "BigIcons", R::ExactlyOn),
    flag(S::RememberCurrentSessionForNextLaunch, "RememberCurrentSessionForNextLaunch", R::ExactlyOn),
    flag(S::EnableSessionSnapshot, "EnableSessionSnapshot", R::ExactlyOn),
    flag(S::Reopen, "Reopen", R::AnythingButOff),
    flag(S::RightToLeft, "RightToLeft", R::ExactlyOn),
    flag(S::TabsToSpaces, "TabsToSpaces", R::ExactlyOn),
    flag(S::TabIndent, "TabIndent", R::AnythingButOff),
    flag(S::HighlightSelectedText, "HighlightSelectedText", R::AnythingButOff),
    flag(S::HighlightActiveLine, "HighlightActiveLine", R::AnyButOffAnyCase),
    flag(S::WordWrap, "WordWrap", R::OnAnyCase),
    flag(S::ToolBar, "ToolBar", R::AnyButOffAnyCase),
    flag(S::CodeFolding, "CodeFolding", R::AnyButOffAnyCase),
    flag(S::DisplaySpecialChars, "DisplaySpecialChars", R::OnAnyCase),
    flag(S::FixedPitchFontsOnly, "FixedPitchFontsOnly", R::AnyButOffAnyCase),
    flag(S::StatusBar, "StatusBar", R::AnyButOffAnyCase),
    flag(S::MenuHotkeys, "MenuHotkeys", R::AnyButOffAnyCase),
    flag(S::LineNumbers, "LineNumbers", R::AnyButOffAnyCase),
    flag(S::DisplayLoadTime, "DisplayLoadTime", R::AnyButOffAnyCase),
    flag(S::AlwaysOnTop, "AlwaysOnTop", R::OnAnyCase),
    // The unclean-exit marker: "Yes" while unsaved changes exist, else empty.
    flag(S::UnsavedChanges, "UnsavedChanges", R::ExactlyOn, "Yes", ""),
    flag(S::NonEnglishAlphabet, "Alphabet", R::OnAnyCase, "NonEnglish", "English"),

    number(S::ExtraLineSpacing, "ExtraLineSpacing", 0),
    number(S::TabWidth, "TabWidth", 0),
    number(S::FontSize, "Fontsize", 11),
    number(S::FontSizeDark, "FontsizeDark", 11),
    number(S::FontStyle, "Fontstyle", 0),
    number(S::FontStyleDark, "FontstyleDark", 0),
    numberOfCaller(S::MenuFontSize, "Menu-Fontsize"),
    number(S::MenuFontStyle, "Menu-Fontstyle", 0),
    // Hundredths of a millimetre.
    number(S::PrintMarginLeft, "PrintMarginLeft", 1000),
    number(S::PrintMarginTop, "PrintMarginTop", 1000),
    number(S::PrintMarginRight, "PrintMarginRight", 1000),
    number(S::PrintMarginBottom, "PrintMarginBottom", 1000),
    // Milliseconds.
    number(S::AutoSaveInterval, "AutoSaveInterval", 10000),
    number(S::AutoRecoverInterval, "AutoRecoverInterval", 10000),
    numberOfCaller(S::Left, "Left"),
    numberOfCaller(S::Top, "Top"),
    numberOfCaller(S::Width, "Width"),
    numberOfCaller(S::Height, "Height"),

    text(S::LanguageFile, "LanguageFile"),
    text(S::TextEngine, "TextEngine"),              // "memo" (classic) or "syn"
    text(S::WindowState, "WindowState"),            // "Maximized" or "Normal"
    text(S::DefaultSyntax, "DefaultSyntax"),
    text(S::DefaultEncoding, "DefaultEncoding", "UTF8"),
    text(S::DictionaryCode, "DictionaryCode", "None"),
    text(S::FeedbackAddress, "FeedbackAddress", "https://feedback.scrivora.app/php/feedback.php"),
    text(S::Look, "VCL"),                           // "Auto", "Dark" or "Light"
    text(S::FontName, "Fontname"),
    text(S::FontNameDark, "FontnameDark"),
    textOfCaller(S::MenuFontName, "Menu-Fontname"),
    text(S::AutoRecoverFilename, "AutoRecoverFilename"),
    text(S::InsertTextBeginning, "InsertTextBeginning"),
    text(S::InsertTextEnd, "InsertTextEnd"),

    color(S::TextColor, "Textcolor", 0x000000),
    color(S::TextColorDark, "TextcolorDark", 0xFFFFFF),
    color(S::BackgroundColor, "BackgroundColor", 0xFFFFFF),
    color(S::BackgroundColorDark, "BackgroundColorDark", 0x191919),
    color(S::ActiveLineColor, "ActiveLineColor", 0xE8E8FF),
    color(S::ActiveLineColorDark, "ActiveLineColorDark", 0x000080),
    colorOfCaller(S::MenuTextColor, "Menu-Textcolor"),
}};

// Checks at compile time that each entry sits at the index of its id, which settingEntry relies on
// when it indexes by enum value.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (std::size_t(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table lists the entries in the order of Setting");

// The named colours written and read back; every one maps to one RGB value.
constexpr std::array<std::pair<const char *, Rgb>, 16> kNamedColors = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},  {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},   {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
}};
} // namespace

// The table is constexpr with static storage, so the span stays valid for the whole run.
std::span<const SettingEntry> settingTable() { return kTable; }

// at() throws std::out_of_range for Setting::Count or any value outside the table.
const SettingEntry &settingEntry(Setting s) { return kTable.at(std::size_t(s)); }

QString settingKey(Setting s) { return QString::fromLatin1(settingEntry(s).key); }

// Example: for WordWrap (OnAnyCase, on "True") "true" reads as on. For ToolBar (AnyButOffAnyCase)
// both "no" and "" read as on; only "false", in any case, reads as off.
bool flagFromText(const SettingEntry &e, const QString &text)
{
    const QLatin1StringView on(e.on), off(e.off);
    switch (e.rule) {
    case FlagRule::ExactlyOn: return text == on;
    case FlagRule::AnythingButOff: return text != off;
    case FlagRule::OnAnyCase: return text.compare(on, Qt::CaseInsensitive) == 0;
    case FlagRule::AnyButOffAnyCase: return text.compare(off, Qt::CaseInsensitive) != 0;
    }
    // Reached only for a rule value outside the enum.
    return false;
}

static QString stored(const SettingsStore &store, const SettingEntry &e)
{
    // A missing key reads as empty, so flags judge "" and colours get nullopt.
    return store.ReadString(kSettingsSection, QString::fromLatin1(e.key), QString());
}

bool settingFlag(const SettingsStore &store, Setting s)
{
    const SettingEntry &e = settingEntry(s);
    if (e.type != SettingType::Flag)
        throw std::logic_error("not a flag setting");
    return flagFromText(e, stored(store, e));
}

QString colorToText(Rgb color)
{
    // The high byte is masked off before matching, so a value with it set is written as its plain
    // colour.
    const Rgb rgb = color & 0xFFFFFF;
    for (const auto &[name, value] : kNamedColors)
        if (value == rgb)
            return QString::fromLatin1(name);
    // Red and blue swap places. Example: Rgb 0x123456 becomes 0x563412, which arg pads to eight
    // hex digits, so it is written as "$00563412".
    const uint bgr = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<Rgb> colorFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Names match ignoring case, so "CLRED" reads as 0xFF0000.
    for (const auto &[name, value] : kNamedColors)
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    bool ok = false;
    // A '$' prefix means hex, anything else decimal. Example: "$00563412" and "5649426" both give
    // v = 0x563412 and so Rgb 0x123456, which inverts colorToText.
    const qlonglong v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Only plain colours: system-colour codes (high byte set) are not ours to read.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    return Rgb((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF));
}

// ------------------------------------------------------------------ Settings

bool Settings::open(const QString &fileName, QString *error) { return m_store.open(fileName, error); }

void Settings::openEmpty() { m_store.openEmpty(); }

// The whole store is replaced, and no changed signal is emitted for the values it brings.
void Settings::adopt(SettingsStore store) { m_store = std::move(store); }

bool Settings::UpdateFile(QString *error) { return m_store.UpdateFile(error); }

// The entry is returned so that callers can read its default and flag texts once the type is
// confirmed.
const SettingEntry &Settings::checked(Setting s, SettingType type) const
{
    const SettingEntry &e = settingEntry(s);
    if (e.type != type)
        throw std::logic_error(std::string("setting ") + e.key + " read or written as another type");
    return e;
}

// The type is not checked, so any setting may be asked.
bool Settings::has(Setting s) const
{
    return m_store.ValueExists(kSettingsSection, settingKey(s));
}

// The raw stored text, with no type check and no default.
QString Settings::storedText(Setting s) const { return stored(m_store, settingEntry(s)); }

bool Settings::flag(Setting s) const
{
    const SettingEntry &e = checked(s, SettingType::Flag);
    return flagFromText(e, stored(m_store, e));
}

std::optional<int> Settings::storedNumber(Setting s) const
{
    const SettingEntry &e = checked(s, SettingType::Number);
    int v = 0;
    // The existence test keeps a missing key apart; text that parseIniInteger rejects also yields
    // nullopt.
    if (m_store.ValueExists(kSettingsSection, settingKey(s)) && parseIniInteger(stored(m_store, e), &v))
        return v;
    return std::nullopt;
}

int Settings::number(Setting s) const
{
    // Example: with "Fontsize" missing, FontSize reads 11. MenuFontSize, which has no table
    // default, reads 0.
    return storedNumber(s).value_or(int(checked(s, SettingType::Number).number));
}

QString Settings::text(Setting s) const
{
    const SettingEntry &e = checked(s, SettingType::Text);
    // The table default goes to ReadString. For textOfCaller entries that default is a null
    // pointer, which QString::fromLatin1 turns into an empty string.
    return m_store.ReadString(kSettingsSection, settingKey(s), QString::fromLatin1(e.text));
}

std::optional<Rgb> Settings::storedColor(Setting s) const
{
    // Empty, missing or unreadable text all give nullopt.
    return colorFromText(stored(m_store, checked(s, SettingType::Color)));
}

Rgb Settings::color(Setting s) const
{
    // Example: TextColorDark with nothing stored gives 0xFFFFFF, while a stored "clNavy" gives
    // 0x000080.
    return storedColor(s).value_or(Rgb(checked(s, SettingType::Color).number));
}

void Settings::write(Setting s, const QString &value)
{
    const QString key = settingKey(s);
    // differs has to be computed before the write, because afterwards the stored text always
    // equals value. Writing an empty value to a missing key still counts as a change.
    const bool differs = !m_store.ValueExists(kSettingsSection, key)
                         || m_store.ReadString(kSettingsSection, key, QString()) != value;
    m_store.WriteString(kSettingsSection, key, value);
    if (differs)
        Q_EMIT changed(s);
}

void Settings::setFlag(Setting s, bool on)
{
    const SettingEntry &e = checked(s, SettingType::Flag);
    // The entry's own texts are written: "Yes" or "" for UnsavedChanges, "NonEnglish" or "English"
    // for Alphabet.
    write(s, QString::fromLatin1(on ? e.on : e.off));
}

void Settings::setNumber(Setting s, int value)
{
    // The result is discarded; the call is there for its type check, which throws before anything
    // is written.
    checked(s, SettingType::Number);
    write(s, QString::number(value));
}

void Settings::setText(Setting s, const QString &value)
{
    checked(s, SettingType::Text);
    write(s, value);
}

void Settings::setColor(Setting s, Rgb color)
{
    checked(s, SettingType::Color);
    // Because colorToText masks the high byte, color() reads the value back with that byte
    // cleared.
    write(s, colorToText(color));
}
