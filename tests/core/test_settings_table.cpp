// The typed settings: every entry's key, type and default, how each flag
// reads the texts found in real files, and that typed writes leave
// settings.ini exactly as the raw writes of the same values did.
#include "core/Settings.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {
using S = Setting;

// Raw bytes of the file, so that BOM, CR LF and encoding take part in the comparison.
QByteArray readAll(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// How each flag key was read where it was read by hand: the expressions stand
// here as they stood at those call sites, so a changed rule in the table shows.
enum class Reading { EqualsTrue, NotFalse, LowerEqualsTrue, LowerNotFalse, EqualsYes, LowerEqualsNonEnglish };

// Applies one historical rule to a stored text. For example, with "" EqualsTrue gives false but
// NotFalse gives true. With "FALSE" NotFalse still gives true, because only the Lower rules fold
// case first.
bool readAs(Reading r, const QString &raw)
{
    switch (r) {
    case Reading::EqualsTrue: return raw == QLatin1String("True");
    case Reading::NotFalse: return raw != QLatin1String("False");
    case Reading::LowerEqualsTrue: return raw.toLower() == QLatin1String("true");
    case Reading::LowerNotFalse: return raw.toLower() != QLatin1String("false");
    case Reading::EqualsYes: return raw == QLatin1String("Yes");
    case Reading::LowerEqualsNonEnglish: return raw.toLower() == QLatin1String("nonenglish");
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

// One row per flag: the enum id, the key it must have in the table, and the rule its old call
// sites used to read it.
struct FlagRow {
    S id;
    const char *key;
    Reading reading;
    const char *on, *off;   // as written
};

// Nearly every flag writes True/False. UnsavedChanges writes "Yes" or an empty text, and
// NonEnglishAlphabet lives under the key "Alphabet" and writes NonEnglish/English, which its rule
// reads as true/false.
const std::vector<FlagRow> kFlags = {
    {S::AutoSave, "AutoSave", Reading::EqualsTrue, "True", "False"},
    {S::AutoRecover, "AutoRecover", Reading::NotFalse, "True", "False"},
    {S::AutoRefreshFile, "AutoRefreshFile", Reading::EqualsTrue, "True", "False"},
    {S::MonitorExternallyModifiedFile, "MonitorExternallyModifiedFile", Reading::NotFalse, "True", "False"},
    {S::AutoCopyHighlightedText, "AutoCopyHighlightedText", Reading::EqualsTrue, "True", "False"},
    {S::AutoPasteWhenClipboardChanges, "AutoPasteWhenClipboardChanges", Reading::EqualsTrue, "True", "False"},
    {S::AllowMultipleInstances, "AllowMultipleInstances", Reading::NotFalse, "True", "False"},
    {S::DebugMode, "DebugMode", Reading::EqualsTrue, "True", "False"},
    {S::BigIcons, "BigIcons", Reading::EqualsTrue, "True", "False"},
    {S::RememberCurrentSessionForNextLaunch, "RememberCurrentSessionForNextLaunch", Reading::EqualsTrue, "True",
     "False"},
    {S::EnableSessionSnapshot, "EnableSessionSnapshot", Reading::EqualsTrue, "True", "False"},
    {S::Reopen, "Reopen", Reading::NotFalse, "True", "False"},
    {S::RightToLeft, "RightToLeft", Reading::EqualsTrue, "True", "False"},
    {S::TabsToSpaces, "TabsToSpaces", Reading::EqualsTrue, "True", "False"},
    {S::TabIndent, "TabIndent", Reading::NotFalse, "True", "False"},
    {S::HighlightSelectedText, "HighlightSelectedText", Reading::NotFalse, "True", "False"},
    {S::HighlightActiveLine, "HighlightActiveLine", Reading::LowerNotFalse, "True", "False"},
    {S::WordWrap, "WordWrap", Reading::LowerEqualsTrue, "True", "False"},
    {S::ToolBar, "ToolBar", Reading::LowerNotFalse, "True", "False"},
    {S::CodeFolding, "CodeFolding", Reading::LowerNotFalse, "True", "False"},
    {S::DisplaySpecialChars, "DisplaySpecialChars", Reading::LowerEqualsTrue, "True", "False"},
    {S::FixedPitchFontsOnly, "FixedPitchFontsOnly", Reading::LowerNotFalse, "True", "False"},
    {S::StatusBar, "StatusBar", Reading::LowerNotFalse, "True", "False"},
    {S::MenuHotkeys, "MenuHotkeys", Reading::LowerNotFalse, "True", "False"},
    {S::LineNumbers, "LineNumbers", Reading::LowerNotFalse, "True", "False"},
    {S::DisplayLoadTime, "DisplayLoadTime", Reading::LowerNotFalse, "True", "False"},
    {S::AlwaysOnTop, "AlwaysOnTop", Reading::LowerEqualsTrue, "True", "False"},
    {S::UnsavedChanges, "UnsavedChanges", Reading::EqualsYes, "Yes", ""},
    {S::NonEnglishAlphabet, "Alphabet", Reading::LowerEqualsNonEnglish, "NonEnglish", "English"},
};

// Numbers, texts and colours: the key and the value read from an empty file
// (nothing: the caller supplies the default).
struct ValueRow {
    // Which setting the row checks.
    S id;
    // The key exactly as stored, odd spellings such as "Fontsize" or "VCL" included.
    const char *key;
    SettingType type;
    // std::nullopt means the entry has no default, so hasDefault must be false and the typed
    // getter is not checked.
    std::optional<qint64> def;   // Number and Color
    // nullptr means no default, which is distinct from "", an explicit empty default; both read
    // back as an empty text from an empty file.
    const char *text;            // Text default (nullptr: the caller's)
};

// Together with kFlags this covers the whole enum, which the first test checks by counting against
// S::Count.
const std::vector<ValueRow> kValues = {
    {S::ExtraLineSpacing, "ExtraLineSpacing", SettingType::Number, 0, nullptr},
    {S::TabWidth, "TabWidth", SettingType::Number, 0, nullptr},
    {S::FontSize, "Fontsize", SettingType::Number, 11, nullptr},
    {S::FontSizeDark, "FontsizeDark", SettingType::Number, 11, nullptr},
    {S::FontStyle, "Fontstyle", SettingType::Number, 0, nullptr},
    {S::FontStyleDark, "FontstyleDark", SettingType::Number, 0, nullptr},
    {S::MenuFontSize, "Menu-Fontsize", SettingType::Number, std::nullopt, nullptr},
    {S::MenuFontStyle, "Menu-Fontstyle", SettingType::Number, 0, nullptr},
    {S::PrintMarginLeft, "PrintMarginLeft", SettingType::Number, 1000, nullptr},
    {S::PrintMarginTop, "PrintMarginTop", SettingType::Number, 1000, nullptr},
    {S::PrintMarginRight, "PrintMarginRight", SettingType::Number, 1000, nullptr},
    {S::PrintMarginBottom, "PrintMarginBottom", SettingType::Number, 1000, nullptr},
    {S::AutoSaveInterval, "AutoSaveInterval", SettingType::Number, 10000, nullptr},
    {S::AutoRecoverInterval, "AutoRecoverInterval", SettingType::Number, 10000, nullptr},
    {S::Left, "Left", SettingType::Number, std::nullopt, nullptr},
    {S::Top, "Top", SettingType::Number, std::nullopt, nullptr},
    {S::Width, "Width", SettingType::Number, std::nullopt, nullptr},
    {S::Height, "Height", SettingType::Number, std::nullopt, nullptr},
    {S::LanguageFile, "LanguageFile", SettingType::Text, {}, ""},
    {S::TextEngine, "TextEngine", SettingType::Text, {}, ""},
    {S::WindowState, "WindowState", SettingType::Text, {}, ""},
    {S::DefaultSyntax, "DefaultSyntax", SettingType::Text, {}, ""},
    {S::DefaultEncoding, "DefaultEncoding", SettingType::Text, {}, "UTF8"},
    {S::DictionaryCode, "DictionaryCode", SettingType::Text, {}, "None"},
    {S::FeedbackAddress, "FeedbackAddress", SettingType::Text, {}, "https://feedback.scrivora.app/php/feedback.php"},
    {S::Look, "VCL", SettingType::Text, {}, ""},
    {S::FontName, "Fontname", SettingType::Text, {}, ""},
    {S::FontNameDark, "FontnameDark", SettingType::Text, {}, ""},
    {S::MenuFontName, "Menu-Fontname", SettingType::Text, {}, nullptr},
    {S::AutoRecoverFilename, "AutoRecoverFilename", SettingType::Text, {}, ""},
    {S::InsertTextBeginning, "InsertTextBeginning", SettingType::Text, {}, ""},
    {S::InsertTextEnd, "InsertTextEnd", SettingType::Text, {}, ""},
    {S::TextColor, "Textcolor", SettingType::Color, 0x000000, nullptr},
    {S::TextColorDark, "TextcolorDark", SettingType::Color, 0xFFFFFF, nullptr},
    {S::BackgroundColor, "BackgroundColor", SettingType::Color, 0xFFFFFF, nullptr},
    {S::BackgroundColorDark, "BackgroundColorDark", SettingType::Color, 0x191919, nullptr},
    {S::ActiveLineColor, "ActiveLineColor", SettingType::Color, 0xE8E8FF, nullptr},
    {S::ActiveLineColorDark, "ActiveLineColorDark", SettingType::Color, 0x000080, nullptr},
    {S::MenuTextColor, "Menu-Textcolor", SettingType::Color, std::nullopt, nullptr},
};

// Settings over INI text as a file holds it.
void load(Settings &s, const QString &ini)
{
    // Parses the text into a store and hands that store to s, so a test can feed exact file
    // contents without touching disk.
    SettingsStore store;
    store.parse(ini);
    s.adopt(store);
}
} // namespace

TEST(SettingsTable, EveryEntryIsListedOnceUnderItsOwnKey)
{
    // Every enum value must have exactly one row across the two tables.
    EXPECT_EQ(kFlags.size() + kValues.size(), std::size_t(S::Count));
    QSet<QString> keys;
    for (const SettingEntry &e : settingTable()) {
        // Keys are compared case-folded, so "WordWrap" and "wordwrap" would count as one. This
        // matters because lookups in the file match keys without regard to case, as the
        // byte-identical test shows.
        const QString folded = QString::fromLatin1(e.key).toCaseFolded();
        EXPECT_FALSE(keys.contains(folded)) << e.key;
        keys.insert(folded);
    }
    // Distinct keys equal S::Count, so there are as many table entries as enum values and none
    // share a key.
    EXPECT_EQ(keys.size(), qsizetype(S::Count));
    for (const FlagRow &r : kFlags) {
        const SettingEntry &e = settingEntry(r.id);
        EXPECT_EQ(QString::fromLatin1(e.key), QString::fromLatin1(r.key));
        EXPECT_EQ(e.type, SettingType::Flag) << r.key;
    }
    for (const ValueRow &r : kValues) {
        EXPECT_EQ(settingKey(r.id), QString::fromLatin1(r.key));
        EXPECT_EQ(settingEntry(r.id).type, r.type) << r.key;
    }
}

TEST(SettingsTable, DefaultsOfAnEmptyFile)
{
    Settings s;
    s.openEmpty();
    // An absent flag reads as its rule applied to an empty text: the NotFalse and LowerNotFalse
    // flags come out true, all others false.
    for (const FlagRow &r : kFlags)
        EXPECT_EQ(s.flag(r.id), readAs(r.reading, QString())) << r.key;
    for (const ValueRow &r : kValues) {
        EXPECT_FALSE(s.has(r.id)) << r.key;
        switch (r.type) {
        case SettingType::Number:
            EXPECT_FALSE(s.storedNumber(r.id).has_value()) << r.key;
            // For numbers, hasDefault must agree with the row. number() is only asked when a
            // default exists, since without one the caller has to supply it.
            EXPECT_EQ(settingEntry(r.id).hasDefault, r.def.has_value()) << r.key;
            if (r.def) {
                EXPECT_EQ(s.number(r.id), *r.def) << r.key;
            }
            break;
        case SettingType::Text:
            EXPECT_EQ(settingEntry(r.id).hasDefault, r.text != nullptr) << r.key;
            // A text with no default still reads as an empty string.
            EXPECT_EQ(s.text(r.id), QString::fromLatin1(r.text ? r.text : "")) << r.key;
            break;
        case SettingType::Color:
            EXPECT_FALSE(s.storedColor(r.id).has_value()) << r.key;
            EXPECT_EQ(settingEntry(r.id).hasDefault, r.def.has_value()) << r.key;
            if (r.def) {
                EXPECT_EQ(s.color(r.id), Rgb(*r.def)) << r.key;
            }
            break;
        // No value row should be a Flag; this catches a row filed in the wrong table.
        case SettingType::Flag:
            ADD_FAILURE() << r.key;
        }
    }
}

TEST(SettingsTable, EachFlagReadsStoredTextsAsItsKeyAlwaysDid)
{
    // The texts cover case variants and blanks around the value, which no rule trims. So " True"
    // and "True " read false under EqualsTrue, and under NotFalse they read true. They also
    // include texts of the other flags' vocabularies.
    const char *texts[] = {"True", "true", "TRUE", "False", "false", "FALSE", "", " True", "True ", "yes", "Yes",
                           "YES", "1", "0", "NonEnglish", "nonenglish", "English", "no"};
    for (const FlagRow &r : kFlags)
        for (const char *t : texts) {
            const QString raw = QString::fromLatin1(t);
            // Through the store as a file holds it: the value is taken as it
            // stands after "=", blanks included.
            Settings s;
            // No line end follows the value, so it runs to the end of the text and its blanks are
            // kept.
            load(s, QStringLiteral("[Settings]\r\n") + QString::fromLatin1(r.key) + u'=' + raw);
            EXPECT_EQ(s.flag(r.id), readAs(r.reading, raw)) << r.key << " = \"" << t << '"';
        }
}

TEST(SettingsTable, NumbersAndColoursFallBackOnUnreadableTexts)
{
    Settings s;
    // " 8 " still reads as 8, so number parsing tolerates blanks, unlike the flag rules. "big"
    // falls back to the default 11. "x" for Top, which has no default, leaves the key present but
    // no stored number.
    load(s, QStringLiteral("[Settings]\r\nTabWidth= 8 \r\nFontsize=big\r\nLeft=-20\r\nTop=x\r\n"
                                           "Textcolor=clRed\r\nBackgroundColor=nonsense\r\nMenu-Textcolor=$00FF0000\r\n"));
    EXPECT_EQ(s.number(S::TabWidth), 8);
    EXPECT_EQ(s.number(S::FontSize), 11);
    EXPECT_EQ(s.storedNumber(S::Left), -20);
    EXPECT_TRUE(s.has(S::Top));
    EXPECT_FALSE(s.storedNumber(S::Top).has_value());
    // The named colour clRed reads as 0xFF0000, and unreadable "nonsense" falls back to the
    // default 0xFFFFFF.
    EXPECT_EQ(s.color(S::TextColor), 0xFF0000u);
    EXPECT_EQ(s.color(S::BackgroundColor), 0xFFFFFFu);
    // Stored hex lists the bytes in reverse order, so "$00FF0000" is Rgb 0x0000FF.
    EXPECT_EQ(s.storedColor(S::MenuTextColor), 0x0000FFu);
    // Asking for a value through a getter of the wrong type throws std::logic_error rather than
    // converting.
    EXPECT_THROW(s.number(S::WordWrap), std::logic_error);
    EXPECT_THROW(s.flag(S::TabWidth), std::logic_error);
}

// The same actions through the raw store (as the call sites wrote them) and
// through the typed setters leave byte-identical files, over an existing file.
TEST(SettingsTable, TypedWritesLeaveTheFileByteIdenticalToRawWrites)
{
    // The existing file has a UTF-8 BOM, a lower-case key, an unknown key, a second section and
    // blank separator lines, all of which must survive both kinds of write.
    const QByteArray existing = "\xEF\xBB\xBF[Settings]\r\nwordwrap=true\r\nTextEngine=syn\r\nOther=kept\r\n\r\n"
                                "[Elsewhere]\r\nA=1\r\n\r\n";
    QTemporaryDir dir;
    auto prepare = [&](const QString &name) {
        const QString file = dir.filePath(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(existing);
        return file;
    };

    // Each raw write below pairs one-to-one, in the same order, with a typed setter in the second
    // block.
    const QString rawFile = prepare("raw.ini");
    SettingsStore raw;
    ASSERT_TRUE(raw.open(rawFile));
    const QString k = QStringLiteral("Settings");
    raw.WriteString(k, "WordWrap", "False");
    raw.WriteString(k, "UnsavedChanges", "Yes");
    // An empty string leaves the key with an empty value; the key is not deleted.
    raw.WriteString(k, "UnsavedChanges", QString());
    raw.WriteString(k, "Alphabet", "NonEnglish");
    raw.WriteString(k, "TextEngine", "memo");
    raw.WriteString(k, "FixedPitchFontsOnly", "False");
    raw.WriteInteger(k, "Left", -12);
    raw.WriteInteger(k, "Fontsize", 14);
    // For the files to match, setColor(0xE8E8FF) must write "$00FFE8E8", with the bytes reversed,
    // and setColor(0x000080) must write the name clNavy.
    raw.WriteString(k, "Textcolor", "$00FFE8E8");
    raw.WriteString(k, "BackgroundColorDark", "clNavy");
    // Leading and trailing blanks, non-ASCII letters, ';' and '=' must all pass through unchanged.
    raw.WriteString(k, "InsertTextEnd", QString::fromUtf8(" ğüş € ;=x "));
    raw.WriteString(k, "VCL", "Dark");
    raw.WriteString(k, "AutoSave", "True");
    // Writes the store's contents to the file; the comparison below reads what is on disk.
    ASSERT_TRUE(raw.UpdateFile());

    const QString typedFile = prepare("typed.ini");
    Settings typed;
    ASSERT_TRUE(typed.open(typedFile));
    typed.setFlag(S::WordWrap, false);
    typed.setFlag(S::UnsavedChanges, true);
    // Switching the flag off writes the empty text, which matches the raw write of QString().
    typed.setFlag(S::UnsavedChanges, false);
    // Written under the key "Alphabet" as NonEnglish.
    typed.setFlag(S::NonEnglishAlphabet, true);
    typed.setText(S::TextEngine, "memo");
    typed.setFlag(S::FixedPitchFontsOnly, false);
    typed.setNumber(S::Left, -12);
    typed.setNumber(S::FontSize, 14);
    typed.setColor(S::TextColor, 0xE8E8FF);
    typed.setColor(S::BackgroundColorDark, 0x000080);
    typed.setText(S::InsertTextEnd, QString::fromUtf8(" ğüş € ;=x "));
    typed.setText(S::Look, "Dark");
    typed.setFlag(S::AutoSave, true);
    ASSERT_TRUE(typed.UpdateFile());

    const QByteArray rawBytes = readAll(rawFile);
    // Compared as std::string so that a mismatch prints both file contents.
    EXPECT_EQ(readAll(typedFile).toStdString(), rawBytes.toStdString());
    // The existing key keeps its place and spelling; the cleared marker stays as an empty value.
    EXPECT_TRUE(rawBytes.startsWith("\xEF\xBB\xBF[Settings]\r\nwordwrap=False\r\nTextEngine=memo\r\nOther=kept\r\n"));
    // New keys are appended to the section in the order they were first written.
    EXPECT_TRUE(rawBytes.contains("\r\nUnsavedChanges=\r\nAlphabet=NonEnglish\r\n"));
}

TEST(SettingsTable, ChangedIsSignalledOncePerChangeOfTheStoredText)
{
    Settings s;
    s.openEmpty();
    std::vector<S> seen;
    // Records every id that the changed signal reports.
    QObject::connect(&s, &Settings::changed, [&](S id) { seen.push_back(id); });
    s.setFlag(S::AutoSave, true);
    s.setFlag(S::AutoSave, true);              // same text: no change
    // An absent key becoming an empty text counts as a change, but writing the same empty text
    // again does not.
    s.setFlag(S::UnsavedChanges, false);       // absent to empty: a change
    s.setFlag(S::UnsavedChanges, false);
    s.setNumber(S::TabWidth, 4);
    s.setText(S::TextEngine, "syn");
    // Colour 0 on an absent key is still a change, because a text now exists.
    s.setColor(S::TextColor, 0);
    // True to False changes the text, so AutoSave is reported a second time.
    s.setFlag(S::AutoSave, false);
    EXPECT_EQ(seen, (std::vector<S>{S::AutoSave, S::UnsavedChanges, S::TabWidth, S::TextEngine, S::TextColor,
                                    S::AutoSave}));
}
