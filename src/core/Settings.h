#pragma once
// The typed settings of settings.ini: one table of entries (key, type,
// default, how a flag is read and written) and typed access over the
// SettingsStore underneath, with a signal when an entry's stored value changes.
// Nothing outside this module reads or writes settings.ini by key name.
#include "core/SettingsStore.h"

#include <QObject>
#include <QString>
#include <optional>
#include <span>

// Colours are 0xRRGGBB here: this layer knows no painting types.
using Rgb = quint32;

enum class Setting {
    // flags
    AutoSave, AutoRecover, AutoRefreshFile, MonitorExternallyModifiedFile, AutoCopyHighlightedText,
    AutoPasteWhenClipboardChanges, AllowMultipleInstances, DebugMode, BigIcons, RememberCurrentSessionForNextLaunch,
    EnableSessionSnapshot, Reopen, RightToLeft, TabsToSpaces, TabIndent, HighlightSelectedText, HighlightActiveLine,
    WordWrap, ToolBar, CodeFolding, DisplaySpecialChars, FixedPitchFontsOnly, StatusBar, MenuHotkeys, LineNumbers,
    DisplayLoadTime, AlwaysOnTop, UnsavedChanges, NonEnglishAlphabet,
    // numbers
    ExtraLineSpacing, TabWidth, FontSize, FontSizeDark, FontStyle, FontStyleDark, MenuFontSize, MenuFontStyle,
    PrintMarginLeft, PrintMarginTop, PrintMarginRight, PrintMarginBottom, AutoSaveInterval, AutoRecoverInterval,
    Left, Top, Width, Height,
    // texts
    LanguageFile, TextEngine, WindowState, DefaultSyntax, DefaultEncoding, DictionaryCode, FeedbackAddress, Look,
    FontName, FontNameDark, MenuFontName, AutoRecoverFilename, InsertTextBeginning, InsertTextEnd,
    // colours
    TextColor, TextColorDark, BackgroundColor, BackgroundColorDark, ActiveLineColor, ActiveLineColorDark,
    MenuTextColor,
    Count
};

enum class SettingType { Flag, Number, Text, Color };

// How a flag's stored text reads; `on` and `off` are the entry's two words
// (mostly "True" and "False"). An absent key reads as the empty text.
enum class FlagRule {
    ExactlyOn,       // on only for `on`, case included
    AnythingButOff,  // on unless exactly `off`
    OnAnyCase,       // on for `on` in any case
    AnyButOffAnyCase // on unless `off` in any case
};

struct SettingEntry {
    Setting id;
    const char *key;        // as written in the file, case included
    SettingType type;
    bool hasDefault;        // false: the caller supplies one (window place, menu font size)
    qint64 number;          // Number: the default; Color: the default colour
    const char *text;       // Text: the default
    FlagRule rule;          // Flag only
    const char *on, *off;   // Flag only: the words written
};

// The whole table, in the order of Setting.
std::span<const SettingEntry> settingTable();
const SettingEntry &settingEntry(Setting s);
QString settingKey(Setting s);
// How the entry's rule reads a stored text (absent: the empty text).
bool flagFromText(const SettingEntry &e, const QString &text);

// The section every entry lives in.
inline const QString kSettingsSection = QStringLiteral("Settings");

// A flag read from a store before any window exists.
bool settingFlag(const SettingsStore &store, Setting s);

// A colour as written: a colour name where the colour has one ("clBlack"),
// else "$" and eight hexadecimal digits 00BBGGRR.
QString colorToText(Rgb color);
// Names, decimal and "$" hexadecimal integers (blue-green-red); nothing for
// an unreadable text.
std::optional<Rgb> colorFromText(const QString &text);

class Settings : public QObject
{
    Q_OBJECT
public:
    Settings() = default;

    // As SettingsStore::open: a missing file gives an empty store; false when
    // the file cannot be read or decoded.
    bool open(const QString &fileName, QString *error = nullptr);
    void openEmpty();
    // Takes over a store already read (settings.ini read before the window).
    void adopt(SettingsStore store);
    QString fileName() const { return m_store.fileName(); }
    // Writes this window's changes onto the file (see SettingsStore::UpdateFile).
    bool UpdateFile(QString *error = nullptr);

    bool has(Setting s) const;
    // The stored text as it stands (null when absent): for checks of the file's form.
    QString storedText(Setting s) const;

    bool flag(Setting s) const;
    int number(Setting s) const;                        // the table's default when absent or unreadable
    std::optional<int> storedNumber(Setting s) const;   // nothing when absent or unreadable
    QString text(Setting s) const;
    Rgb color(Setting s) const;
    std::optional<Rgb> storedColor(Setting s) const;

    // Setters write into the store only; UpdateFile puts them on disk.
    void setFlag(Setting s, bool on);
    void setNumber(Setting s, int value);
    void setText(Setting s, const QString &value);
    void setColor(Setting s, Rgb color);

Q_SIGNALS:
    // An entry's stored text changed through a setter of this window.
    void changed(Setting s);

private:
    const SettingEntry &checked(Setting s, SettingType type) const;
    void write(Setting s, const QString &value);

    SettingsStore m_store;
};
