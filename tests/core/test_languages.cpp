// Language files, the locale mapping and the choice of the file at start.
#include "core/InterfaceText.h"
#include "core/Languages.h"
#include "core/Translate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A fatal ASSERT here returns only from this helper, so the calling test goes on and fails later
// on the missing file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

// The parser drops a leading UTF-8 byte-order mark and splits on both CRLF and LF. Comment and
// empty lines are kept as entries, and empty input yields no lines at all.
TEST(LanguageFile, LinesBomAndLineEnds)
{
    const QStringList lines = parseLanguageFile("\xEF\xBB\xBF{Find}Suchen\r\n; comment\n{Open}\xC3\x96" "ffnen\r\n\r\n{x}y");
    EXPECT_EQ(lines, QStringList({"{Find}Suchen", "; comment", "{Open}\u00D6ffnen", "", "{x}y"}));
    EXPECT_TRUE(parseLanguageFile("").isEmpty());
    // Bytes that are not UTF-8 never stop the reading.
    EXPECT_EQ(parseLanguageFile("{a}\xFF\n{b}c").size(), 2);
}

// The value is split on commas, each name is trimmed and empty pieces are dropped. Without such an
// entry the key text itself comes back, as an untranslated string would.
TEST(LanguageFile, TranslatorsEntry)
{
    struct Case { const char *name; QStringList entries; QStringList translators; };
    const Case cases[] = {
        {"split and trimmed", {"{INFO:Translated By} Ann Lee ,Bo,, Cy "}, {"Ann Lee", "Bo", "Cy"}},
        {"first entry wins", {"{INFO:Translated By}A", "{INFO:Translated By}B"}, {"A"}},
        {"empty value gives nobody", {"{INFO:Translated By}"}, {}},
        {"no entry shows the key", {"{Find}Suchen"}, {"INFO:Translated By"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translatorsOf(c.entries), c.translators) << c.name;
}

// Each line is split at its first comma only and both sides are trimmed. Lines without a comma are
// skipped, the first matching code wins, and no match gives an empty result.
TEST(LanguageCodes, CsvLookup)
{
    const QByteArray csv = "no comma here\r\n 1031 , German.lang.txt \r\n1055,Turkish.lang.txt,extra\n1031,Other.lang.txt\n";
    EXPECT_EQ(languageFileForCode(csv, "1031"), "German.lang.txt");                // spaces ignored, first line wins
    EXPECT_EQ(languageFileForCode(csv, "1055"), "Turkish.lang.txt,extra");         // only the first comma splits
    EXPECT_EQ(languageFileForCode(csv, "1036"), "");
    EXPECT_EQ(languageFileForCode("", "1031"), "");
}

// The identifier depends on country as well as language, so de_DE and de_AT differ. "C" maps like
// en_US, and an unlisted locale gives 0.
TEST(LanguageCodes, WindowsIdentifiersFromLocales)
{
    struct Case { const char *locale; int id; };
    const Case cases[] = {
        {"de_DE", 1031}, {"de_AT", 3079}, {"de_CH", 2055}, {"tr_TR", 1055}, {"en_US", 1033}, {"en_GB", 2057},
        {"fr_FR", 1036}, {"fr_CA", 3084}, {"es_ES", 3082}, {"es_MX", 2058}, {"pt_BR", 1046}, {"pt_PT", 2070},
        {"zh_CN", 2052}, {"zh_TW", 1028}, {"ar_EG", 3073}, {"he_IL", 1037}, {"fa_IR", 1065}, {"nb_NO", 1044},
        {"nn_NO", 2068}, {"ja_JP", 1041}, {"sv_FI", 2077}, {"C", 1033}, {"sw_KE", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windowsLanguageId(QLocale(QString::fromLatin1(c.locale))), c.id) << c.locale;
}

// The variables are saved first and put back at the end because systemUiLocale reads the live
// environment. Codeset and "@" modifier are ignored, and "POSIX" maps like en_US.
TEST(LanguageCodes, SystemLocaleFromEnvironment)
{
    const QByteArray all = qgetenv("LC_ALL"), messages = qgetenv("LC_MESSAGES"), lang = qgetenv("LANG");
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "tr_TR.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(windowsLanguageId(systemUiLocale()), 1055);      // messages before LANG
    qputenv("LC_ALL", "fr_CA.ISO-8859-1@euro");
    EXPECT_EQ(windowsLanguageId(systemUiLocale()), 3084);      // LC_ALL before all
    qputenv("LC_ALL", "POSIX");
    EXPECT_EQ(windowsLanguageId(systemUiLocale()), 1033);
    qputenv("LC_ALL", all);
    qputenv("LC_MESSAGES", messages);
    qputenv("LANG", lang);
}

// A trimmed stored name is used only if it is in the listing, and then the code is ignored; an
// unlisted stored name gives an empty result with no fallback. An empty stored name goes through
// the CSV, matched against the listing ignoring case but returned in the listing's spelling.
TEST(LoadLanguage, ChoiceOfTheFile)
{
    const QStringList listing = {"German.lang.txt", "Turkish.lang.txt"};
    const QByteArray csv = "1055, tURKISH.LANG.TXT\n1031,German.lang.txt\n1036,French.lang.txt\n";
    struct Case { const char *name; const char *stored; int code; const char *chosen; };
    const Case cases[] = {
        {"stored name, trimmed", " German.lang.txt ", 1055, "German.lang.txt"},
        {"from the system language, case ignored", "", 1055, "Turkish.lang.txt"},
        {"mapped to a missing file", "", 1036, ""},
        {"code not in the table", "", 1049, ""},
        {"English is a file that does not exist", "English.lang.txt", 1031, ""},
        {"no path leaves the folder", "../German.lang.txt", 1031, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseLanguageFile(c.stored, listing, csv, c.code), QString(c.chosen)) << c.name;
}

// Only regular files ending in .lang.txt are listed, sorted, and the current name is the file name
// without that suffix. Translate state is process-wide, so each load replaces what later tests
// see.
TEST(LoadLanguage, FillsTheLookup)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Languages/";
    LoadLanguage("German.lang.txt", folder);                   // no folder: English
    EXPECT_TRUE(languageState().files.isEmpty());
    EXPECT_EQ(Translate("Find"), "Find");

    ASSERT_TRUE(QDir().mkpath(folder + "sub.lang.txt"));       // folders are not listed
    writeFile(folder + "German.lang.txt", "\xEF\xBB\xBF{Find}Suchen\r\n{Find}Finden\r\n");
    writeFile(folder + "Turkish.lang.txt", "{Find}Bul\n");
    writeFile(folder + "notes.txt", "{Find}x\n");
    LoadLanguage("German.lang.txt", folder);
    EXPECT_EQ(languageState().files, QStringList({"German.lang.txt", "Turkish.lang.txt"}));
    EXPECT_EQ(languageState().currentName, "German");
    EXPECT_EQ(languageState().currentFile, folder + "German.lang.txt");
    EXPECT_EQ(currentLanguageFile(), folder + "German.lang.txt");
    EXPECT_EQ(Translate("Find"), "Suchen");

    // A name not in the listing loads no entries, so Translate returns its input while the listing
    // stays.
    LoadLanguage("English.lang.txt", folder);
    EXPECT_EQ(Translate("Find"), "Find");
    EXPECT_EQ(languageState().currentName, "");
    EXPECT_EQ(languageState().files.size(), 2);
}

TEST(Translate, FillInAfterTranslation)
{
    // Filling is one pass: "%s" takes values in order and "%1"/"%2" take them by position. A
    // filled-in value is never scanned again, and a "%" not followed by a placeholder stays as
    // written.
    EXPECT_EQ(fillIn("Number of deleted lines: %s", {"3"}), "Number of deleted lines: 3");
    EXPECT_EQ(fillIn("%s of %s", {"1", "2"}), "1 of 2");
    EXPECT_EQ(fillIn("%2 then %1", {"a", "b"}), "b then a");
    EXPECT_EQ(fillIn("%1 and %2", {"%2", "x"}), "%2 and x");   // values are never filled again
    EXPECT_EQ(fillIn("100% sure: %1", {"yes"}), "100% sure: yes");
}
