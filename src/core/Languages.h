#pragma once
// Interface languages: the language-file format, the translators' entry, the
// mapping from the system's language to a file (LanguageCodes.csv), and the
// loading of the chosen file at start, which fills the Translate lookup.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

// ---- the file format (pure; fed to the fuzzer) ----

// The lines of a language file read as UTF-8: a leading byte-order mark and
// the CR of CR LF line ends dropped. Bytes that are not UTF-8 become U+FFFD.
QStringList parseLanguageFile(const QByteArray &bytes);
// The rest of the first entry beginning with "{" + key + "}" (possibly empty);
// the key itself when no entry has it.
QString lookupLanguageEntry(const QStringList &entries, const QString &key);
// The translators named by the "INFO:Translated By" entry, split at commas
// and trimmed, empty pieces dropped.
QStringList translatorsOf(const QStringList &entries);
// The right value of the first "code, file" line of LanguageCodes.csv whose
// left value is code; spaces around either value ignored, lines without a
// comma ignored, only the first comma splits. Empty when none matches.
QString languageFileForCode(const QByteArray &csv, const QString &code);

// ---- the system's language ----

// The Windows user-interface language identifier of a language and territory
// (German/Germany 1031, Turkish 1055, ...); 0 for languages without one.
int windowsLanguageId(const QLocale &locale);
// The locale the user's messages are shown in: LC_ALL, else LC_MESSAGES,
// else LANG ("C" and "POSIX" are US English).
QLocale systemUiLocale();

// ---- loading at start ----

struct LanguageState {
    QString folder;           // the language folder, ending with '/'
    QStringList files;        // its *lang.txt files, in listing order
    QString currentFile;      // full path of the loaded file, or empty
    QString currentName;      // the loaded file's name before ".lang.txt", or empty
};
const LanguageState &languageState();

// Where the language files are: SCRIVORA_LANGUAGE_DIR when set, else the
// Languages folder of the shared data folder (beside the executable, or the
// installed share/scrivora).
QString languageFolder();
// The *lang.txt files of folder (no folders), sorted by name.
QStringList ListLanguageFiles(const QString &folder);
// The file name to load for the stored LanguageFile value: the trimmed value,
// or, when that is empty, the file LanguageCodes.csv gives for systemCode
// (matched against listing ignoring case). Empty: no translation.
QString chooseLanguageFile(const QString &stored, const QStringList &listing, const QByteArray &languageCodes,
                           int systemCode);
// Fills the language state and the Translate entries from the stored value
// (no file, no folder, or a bad name: English).
void LoadLanguage(const QString &stored, const QString &folder = languageFolder());
