/*
 * Reads language files and picks the one to load at start. LoadLanguage resets the shared
 * LanguageState and lists the folder's *lang.txt files. When no name is stored, it maps the system
 * locale through systemUiLocale and windowsLanguageId to a numeric code and looks that code up in
 * LanguageCodes.csv. chooseLanguageFile accepts only a name found in the listing, and the parsed
 * lines of the chosen file go to setTranslationEntries. The format functions work on bytes and
 * lists alone, touching no files or state.
 */
#include "core/Languages.h"

#include "core/SharedData.h"
#include "core/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList parseLanguageFile(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A UTF-8 byte-order mark decodes to U+FEFF. It is dropped so that the first entry's '{'
    // stands at position 0 and its key can match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Only the empty piece after a final newline is dropped; blank lines inside the file stay as
    // entries. Empty bytes give an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString lookupLanguageEntry(const QStringList &entries, const QString &key)
{
    // Example: the key "Open" matches the line "{Open}Öffnen" and yields "Öffnen". The match is
    // case-sensitive and only at the start of a line.
    const QString k = u'{' + key + u'}';
    for (const QString &e : entries)
        if (e.startsWith(k))
            return e.mid(k.size());
    // A missing entry yields the key, while an entry with nothing after the braces yields an empty
    // string.
    return key;
}

QStringList translatorsOf(const QStringList &entries)
{
    QStringList names;
    // Example: " A , , B " splits into three pieces and yields A and B.
    for (const QString &piece : lookupLanguageEntry(entries, QStringLiteral("INFO:Translated By")).split(u','))
        if (const QString name = piece.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

QString languageFileForCode(const QByteArray &csv, const QString &code)
{
    for (const QString &line : parseLanguageFile(csv)) {
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0)
            continue;
        // The first matching line wins. Codes are compared as text, so "01031" does not match
        // "1031".
        if (line.left(comma).trimmed() == code)
            return line.mid(comma + 1).trimmed();
    }
    return {};
}

namespace {
struct TerritoryCode {
    QLocale::Territory territory;
    int sublanguage;
};
// One table row: the primary number, the sublanguage used for unlisted territories, and the
// per-territory sublanguages.
struct LanguageCode {
    QLocale::Language language;
    int primary;
    int sublanguage;                        // for territories not listed below
    std::initializer_list<TerritoryCode> territories;
};

// Windows identifiers: primary language | sublanguage << 10.
const LanguageCode kLanguageCodes[] = {
    {QLocale::English, 0x09, 1,
     {{QLocale::UnitedStates, 1}, {QLocale::UnitedKingdom, 2}, {QLocale::Australia, 3}, {QLocale::Canada, 4},
      {QLocale::NewZealand, 5}, {QLocale::Ireland, 6}, {QLocale::SouthAfrica, 7}, {QLocale::India, 16}}},
    {QLocale::German, 0x07, 1,
     {{QLocale::Switzerland, 2}, {QLocale::Austria, 3}, {QLocale::Luxembourg, 4}, {QLocale::Liechtenstein, 5}}},
    {QLocale::French, 0x0C, 1,
     {{QLocale::Belgium, 2}, {QLocale::Canada, 3}, {QLocale::Switzerland, 4}, {QLocale::Luxembourg, 5},
      {QLocale::Monaco, 6}}},
    {QLocale::Turkish, 0x1F, 1, {}},
    {QLocale::Albanian, 0x1C, 1, {}},
    {QLocale::Arabic, 0x01, 1,
     {{QLocale::SaudiArabia, 1}, {QLocale::Iraq, 2}, {QLocale::Egypt, 3}, {QLocale::Libya, 4},
      {QLocale::Algeria, 5}, {QLocale::Morocco, 6}, {QLocale::Tunisia, 7}, {QLocale::Oman, 8},
      {QLocale::Yemen, 9}, {QLocale::Syria, 10}, {QLocale::Jordan, 11}, {QLocale::Lebanon, 12},
      {QLocale::Kuwait, 13}, {QLocale::UnitedArabEmirates, 14}, {QLocale::Bahrain, 15}, {QLocale::Qatar, 16}}},
    {QLocale::Bulgarian, 0x02, 1, {}},
    {QLocale::Czech, 0x05, 1, {}},
    {QLocale::Dutch, 0x13, 1, {{QLocale::Belgium, 2}}},
    {QLocale::Finnish, 0x0B, 1, {}},
    {QLocale::Greek, 0x08, 1, {}},
    {QLocale::Hebrew, 0x0D, 1, {}},
    {QLocale::Hungarian, 0x0E, 1, {}},
    {QLocale::Italian, 0x10, 1, {{QLocale::Switzerland, 2}}},
    {QLocale::Japanese, 0x11, 1, {}},
    {QLocale::Korean, 0x12, 1, {}},
    {QLocale::Persian, 0x29, 1, {}},
    {QLocale::Polish, 0x15, 1, {}},
    {QLocale::Portuguese, 0x16, 1, {{QLocale::Brazil, 1}, {QLocale::Portugal, 2}}},
    {QLocale::Romanian, 0x18, 1, {}},
    {QLocale::Russian, 0x19, 1, {}},
    {QLocale::Slovenian, 0x24, 1, {}},
    {QLocale::Spanish, 0x0A, 3,
     {{QLocale::Spain, 3}, {QLocale::Mexico, 2}, {QLocale::Guatemala, 4}, {QLocale::CostaRica, 5},
      {QLocale::Panama, 6}, {QLocale::DominicanRepublic, 7}, {QLocale::Venezuela, 8}, {QLocale::Colombia, 9},
      {QLocale::Peru, 10}, {QLocale::Argentina, 11}, {QLocale::Ecuador, 12}, {QLocale::Chile, 13},
      {QLocale::Uruguay, 14}, {QLocale::Paraguay, 15}, {QLocale::Bolivia, 16}, {QLocale::UnitedStates, 21}}},
    {QLocale::Swedish, 0x1D, 1, {{QLocale::Finland, 2}}},
    {QLocale::Ukrainian, 0x22, 1, {}},
    {QLocale::Vietnamese, 0x2A, 1, {}},
    {QLocale::Slovak, 0x1B, 1, {}},
    {QLocale::NorwegianBokmal, 0x14, 1, {}},
    {QLocale::NorwegianNynorsk, 0x14, 2, {}},
    {QLocale::Catalan, 0x03, 1, {}},
    {QLocale::Hindi, 0x39, 1, {}},
};
}

int windowsLanguageId(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    // The C locale gets the same identifier as English in the United States from the table (0x09 |
    // 1 << 10).
    if (language == QLocale::C)
        return 0x0409;
    // Chinese follows its script: Traditional for Taiwan, Hong Kong and Macao.
    if (language == QLocale::Chinese) {
        switch (locale.territory()) {
        case QLocale::Taiwan: return 0x0404;
        case QLocale::HongKong: return 0x0C04;
        case QLocale::Macao: return 0x1404;
        case QLocale::Singapore: return 0x1004;
        // Any other territory falls to the script: Traditional Han gives the Taiwan identifier,
        // anything else gives 0x0804.
        default: return locale.script() == QLocale::TraditionalHanScript ? 0x0404 : 0x0804;
        }
    }
    for (const LanguageCode &c : kLanguageCodes) {
        if (c.language != language)
            continue;
        int sub = c.sublanguage;
        // A territory that is not listed keeps the row's default. Example: German in Austria gives
        // 0x07 | 3 << 10 = 0x0C07 (3079). Spanish in an unlisted territory uses 3, the same as
        // Spain.
        for (const TerritoryCode &t : c.territories)
            if (t.territory == locale.territory())
                sub = t.sublanguage;
        return c.primary | (sub << 10);
    }
    // The caller then looks up the code "0" in the codes file.
    return 0;
}

QLocale systemUiLocale()
{
    QByteArray name;
    // The first non-empty variable wins, so an empty LC_ALL falls through to LC_MESSAGES.
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = qgetenv(var);
        if (!name.isEmpty())
            break;
    }
    // "de_DE.UTF-8@euro" -> "de_DE"
    const qsizetype cut = name.indexOf('.') >= 0 ? name.indexOf('.') : name.indexOf('@');
    if (cut >= 0)
        name.truncate(cut);
    // An unset environment also gives US English, matching the C-locale case of windowsLanguageId.
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return QLocale(QLocale::English, QLocale::UnitedStates);
    // QLocale turns a name it does not recognise into the C locale, which windowsLanguageId then
    // treats as US English.
    return QLocale(QString::fromLatin1(name));
}

namespace {
LanguageState &mutableState()
{
    // One state for the process, built on first use. LoadLanguage overwrites it; languageState
    // only reads it.
    static LanguageState s;
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, which parse to no entries.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

const LanguageState &languageState() { return mutableState(); }

QString languageFolder()
{
    QString folder = qEnvironmentVariable("SCRIVORA_LANGUAGE_DIR");
    if (folder.isEmpty())
        folder = sharedDataFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("Languages");
    // The trailing '/' lets callers append a file name directly.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QStringList ListLanguageFiles(const QString &folder)
{
    // The pattern also matches names without a dot before "lang.txt", and Hidden includes
    // dot-files.
    return QDir(folder).entryList({QStringLiteral("*lang.txt")}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString chooseLanguageFile(const QString &stored, const QStringList &listing, const QByteArray &languageCodes,
                           int systemCode)
{
    QString name = stored.trimmed();
    if (name.isEmpty()) {
        // The system language is consulted only when no name is stored. Its numeric identifier,
        // such as 1031, is the key looked up in the codes file.
        const QString wanted = languageFileForCode(languageCodes, QString::number(systemCode));
        // The last listed file that matches ignoring case wins. name takes the listing's own
        // spelling, so the case-sensitive contains check below passes.
        for (const QString &file : listing)
            if (!wanted.isEmpty() && file.compare(wanted, Qt::CaseInsensitive) == 0)
                name = file;
    }
    // Only a plain name of a listed file: a stored path never leaves the folder.
    if (name.isEmpty() || !listing.contains(name))
        return {};
    return name;
}

void LoadLanguage(const QString &stored, const QString &folder)
{
    LanguageState &s = mutableState();
    // The reset comes first, so every early return below leaves an empty state and no translation
    // entries, which means English.
    s = LanguageState{};
    s.folder = folder.endsWith(u'/') ? folder : folder + u'/';
    setTranslationEntries({}, {});
    if (!QFileInfo(s.folder).isDir())
        return;
    s.files = ListLanguageFiles(s.folder);
    const QString codesFile = s.folder + QStringLiteral("LanguageCodes.csv");
    // The codes file is read only when it will be used; with a stored name, chooseLanguageFile
    // ignores it.
    const QByteArray codes = stored.trimmed().isEmpty() && QFileInfo::exists(codesFile) ? readAll(codesFile)
                                                                                        : QByteArray();
    const QString name = chooseLanguageFile(stored, s.files, codes, windowsLanguageId(systemUiLocale()));
    if (name.isEmpty())
        return;
    s.currentFile = s.folder + name;
    // Example: "Deutsch.lang.txt" gives "Deutsch", while a listed "xlang.txt" keeps its full name.
    s.currentName = name.endsWith(QLatin1String(".lang.txt")) ? name.chopped(9) : name;
    setTranslationEntries(s.currentFile, parseLanguageFile(readAll(s.currentFile)));
}
