#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "core/Translate.h"
#include "core/ByteSize.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

static QByteArray readAll(const QString &f)
{
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

static void writeAll(const QString &f, const QByteArray &b)
{
    QFile file(f);
    file.open(QIODevice::WriteOnly);
    file.write(b);
}

TEST(SettingsStore, WritesUtf8BomCrLfAndReadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    s.WriteString("Settings", "WordWrap", "True");
    s.WriteInteger("Settings", "TabWidth", 8);
    s.WriteString("Settings", "InsertTextEnd", QString::fromUtf8("ğüş €"));
    ASSERT_TRUE(s.UpdateFile());
    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Settings]\r\nWordWrap=True\r\nTabWidth=8\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));

    SettingsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.ReadString("settings", "wordwrap", ""), "True");
    EXPECT_EQ(again.ReadInteger("Settings", "TabWidth", 4), 8);
    EXPECT_EQ(again.ReadString("Settings", "InsertTextEnd", ""), QString::fromUtf8("ğüş €"));
}

TEST(SettingsStore, KeysDifferingOnlyInCaseAreOneKey)
{
    SettingsStore s;
    s.openEmpty();
    s.WriteString("Settings", "wordwrap", "False");
    s.WriteString("Settings", "WordWrap", "True");
    EXPECT_EQ(s.ReadString("Settings", "WORDWRAP", ""), "True");
    EXPECT_EQ(s.toText().count("ordwrap", Qt::CaseInsensitive), 1);
    s.parse("[settings]\r\nWordWrap=A\r\nwordwrap=B\r\n");
    EXPECT_EQ(s.ReadString("Settings", "WordWrap", ""), "A");
}

TEST(SettingsStore, ReadsAndDefaults)
{
    struct Case { const char *stored; int def; int expected; } cases[] = {
        {"12", 4, 12}, {"-3", 4, -3}, {" 7 ", 4, 7}, {"abc", 4, 4}, {"", 4, 4}, {"1.5", 0, 0}, {"99999999999", 1, 1},
    };
    for (const Case &c : cases) {
        SettingsStore s;
        s.openEmpty();
        s.WriteString("Settings", "N", c.stored);
        EXPECT_EQ(s.ReadInteger("Settings", "N", c.def), c.expected) << c.stored;
    }
    SettingsStore s;
    s.openEmpty();
    EXPECT_FALSE(s.ValueExists("Settings", "Missing"));
    EXPECT_EQ(s.ReadString("Settings", "Missing", "dflt"), "dflt");
    s.WriteString("Settings", "Empty", "");
    EXPECT_TRUE(s.ValueExists("Settings", "Empty"));
    EXPECT_TRUE(s.toText().contains("Empty=\r\n"));
}

TEST(SettingsStore, InvalidUtf8FailsToOpen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    writeAll(file, "[Settings]\r\nFontname=\xC3\x28\r\n");
    SettingsStore s;
    QString err;
    EXPECT_FALSE(s.open(file, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(s.ValueExists("Settings", "Fontname"));
}

TEST(SettingsStore, FailedUpdateKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sub/settings.ini");
    QDir(dir.path()).mkpath("sub");
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    s.WriteString("Settings", "A", "1");
    ASSERT_TRUE(s.UpdateFile());
    const QByteArray before = readAll(file);
    // A folder that can no longer take new files: the atomic write fails
    // before anything touches settings.ini.
    QFile::setPermissions(dir.filePath("sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    s.WriteString("Settings", "A", "2");
    QString err;
    const bool ok = s.UpdateFile(&err);
    QFile::setPermissions(dir.filePath("sub"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ok) {
        EXPECT_EQ(readAll(file), before);
        EXPECT_FALSE(err.isEmpty());
    } else {
        // Running as root ignores folder permissions; the new file must then be whole.
        SettingsStore check;
        ASSERT_TRUE(check.open(file));
        EXPECT_EQ(check.ReadString("Settings", "A", ""), "2");
    }
    // No temporary leftovers either way.
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList{"settings.ini"});
}

TEST(DataFolder, WritableFolderAndLeftoverProbe)
{
    QTemporaryDir dir;
    EXPECT_TRUE(folderIsWritable(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath("chk.tmp")));
    writeAll(dir.filePath("chk.tmp"), "x");
    EXPECT_FALSE(folderIsWritable(dir.path()));
    EXPECT_FALSE(folderIsWritable(dir.filePath("does-not-exist")));
}

TEST(DataFolder, OverrideAndFallback)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qunsetenv("SCRIVORA_DATA_DIR");
    QTemporaryDir exe;
    EXPECT_EQ(computeDataFolder(exe.path()), QDir::cleanPath(exe.path()) + "/");
    EXPECT_FALSE(QDir(home.filePath("TESSARY")).exists());
    writeAll(exe.filePath("chk.tmp"), "x");
    EXPECT_EQ(computeDataFolder(exe.path()), home.path() + "/TESSARY/Scrivora/");
    EXPECT_TRUE(QDir(home.filePath("TESSARY/Scrivora")).exists());
    QTemporaryDir data;
    qputenv("SCRIVORA_DATA_DIR", data.path().toUtf8());
    EXPECT_EQ(computeDataFolder(exe.path()), data.path() + "/");
    qunsetenv("SCRIVORA_DATA_DIR");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(DataFolder, MultipleInstancesReadBeforeTheWindow)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    EXPECT_TRUE(multipleInstancesAllowed(folder));                // no file
    writeAll(folder + "settings.ini", "\xEF\xBB\xBF[Settings]\r\nAllowMultipleInstances=False\r\n");
    EXPECT_FALSE(multipleInstancesAllowed(folder));
    writeAll(folder + "settings.ini", "[Settings]\r\nallowmultipleinstances=false\r\n");
    EXPECT_TRUE(multipleInstancesAllowed(folder));                // compared exactly
    writeAll(folder + "settings.ini", "[Settings]\r\nAllowMultipleInstances=False\xFF\r\n");
    EXPECT_TRUE(multipleInstancesAllowed(folder));                // damaged: allowed
}

TEST(Translate, LookupRules)
{
    setTranslationEntries({}, {});
    EXPECT_EQ(Translate("Find"), "Find");
    setTranslationEntries("Turkish.lang.txt",
                          {"{Find}Bul", "{Open}", "{Save}Kaydet", "{Save}Sakla", "{a}b}Curly", "no brace line"});
    EXPECT_EQ(Translate("Find"), "Bul");
    EXPECT_EQ(Translate("Find Next"), "Find Next");
    EXPECT_EQ(Translate("Open"), "Open");          // empty translation keeps English
    EXPECT_EQ(Translate("Save"), "Kaydet");        // first entry wins
    EXPECT_EQ(Translate("a}b"), "Curly");
    EXPECT_EQ(Translate("a"), "b}Curly");          // an entry beginning with "{a}" decides
    EXPECT_EQ(Translate("find"), "find");          // exact case
    setTranslationEntries({}, {});
}

TEST(ByteSize, Formats)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Case { qint64 bytes; const char *text; } cases[] = {
        {1, "1 bytes"}, {1000, "1000 bytes"}, {1024, "1024 bytes"}, {1536, "1.5 KB"},
        {1048576, "1024 KB"}, {1572864, "1.5 MB"}, {1073741825, "1 GB"}, {5000000000LL, "4.66 GB"}, {1100, "1.07 KB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes, en), QString::fromLatin1(c.text)) << c.bytes;
    EXPECT_EQ(FormatByteSize(1536, QLocale(QLocale::German)), "1,5 KB");
}
