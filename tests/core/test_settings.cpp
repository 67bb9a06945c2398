/*
 * Exercises the settings store, the choice of data folder, translation lookup and byte-size
 * formatting. A SettingsStore reads its file once into memory, and reads and writes touch only
 * that copy. UpdateFile merges just the keys this store changed or deleted onto the file as it is
 * on disk, under a lock file, writing a BOM, CRLF line ends and a blank line after each section.
 * Lookup ignores case, the first of duplicate keys wins, and existing spelling and order are kept.
 */
#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "core/Translate.h"
#include "core/ByteSize.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// An open failure is ignored, so a missing or unreadable file reads as empty bytes.
static QByteArray readAll(const QString &f)
{
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes the bytes as given, without a BOM; callers prepend one where the case needs it.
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
    // Keys come out in the order first written, after the BOM and section header.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Settings]\r\nWordWrap=True\r\nTabWidth=8\r\n"));
    // With CRLF everywhere a blank line is "\r\n\r\n", so any "\n\n" would mean an LF-only line
    // end was written.
    EXPECT_FALSE(bytes.contains("\n\n"));

    SettingsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.ReadString("settings", "wordwrap", ""), "True");
    EXPECT_EQ(again.ReadInteger("Settings", "TabWidth", 4), 8);
    EXPECT_EQ(again.ReadString("Settings", "InsertTextEnd", ""), QString::fromUtf8("ğüş €"));
}

// A second write in another case replaces the value of the one key instead of adding a line. When
// parsed text repeats a key, the first occurrence is the one read.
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
    // A value is trimmed and read as a signed int. Text, an empty value, a decimal or a number
    // beyond int range all yield the default, e.g. "1.5" with default 0 gives 0.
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
    // An empty value still counts as present and is written as "Empty=" with nothing after the
    // sign.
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
    // Invalid UTF-8 makes open fail with a message and leaves the store empty rather than holding
    // part of the file.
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
    // Write permission is restored before any assertion, so a fatal ASSERT below cannot leave a
    // folder QTemporaryDir fails to remove.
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

// Two windows over one settings.ini: each save writes only the keys its own
// window changed, onto the file as it is on disk at that moment.
TEST(SettingsStore, SavesOfTwoWindowsMerge)
{
    // Damage overwrites the file with invalid UTF-8, MakeUnreadable swaps it for a folder of the
    // same name, and MakeReadable puts the initial text back. SaveFails expects UpdateFile to
    // report an error.
    enum Op { Write, Delete, Save, SaveFails, Damage, MakeUnreadable, MakeReadable };
    struct Step { char store; Op op; const char *section = "Settings"; const char *key = ""; const char *value = ""; };
    struct Case { const char *name; const char *initial; std::vector<Step> steps; const char *expected; };
    // A saves only UnsavedChanges, so B's saved WordWrap=False survives. A deletion already saved
    // is not repeated, so B's later X=2 stays when A saves Z. New keys go to the end of their
    // section and new sections to the end of the file, and a damaged file is replaced by the
    // saver's whole copy.
    const Case cases[] = {
        {"a toggle changed in B survives A's exit",
         "[Settings]\r\nWordWrap=True\r\nUnsavedChanges=\r\n",
         {{'B', Write, "Settings", "WordWrap", "False"}, {'B', Save},
          {'B', Write, "Settings", "UnsavedChanges", ""}, {'B', Save},
          {'A', Write, "Settings", "UnsavedChanges", ""}, {'A', Save}},
         "[Settings]\r\nWordWrap=False\r\nUnsavedChanges=\r\n\r\n"},
        {"a deletion merges as a deletion",
         "[Settings]\r\nA=1\r\nB=2\r\n",
         {{'A', Delete, "settings", "a"}, {'B', Write, "Settings", "C", "3"}, {'B', Save}, {'A', Save}},
         "[Settings]\r\nB=2\r\nC=3\r\n\r\n"},
        {"a key changed by both: the later save wins",
         "[Settings]\r\nTabWidth=4\r\n",
         {{'A', Write, "Settings", "TabWidth", "8"}, {'A', Write, "Settings", "FontSize", "12"},
          {'B', Write, "Settings", "tabwidth", "2"}, {'A', Save}, {'B', Save}},
         "[Settings]\r\nTabWidth=2\r\nFontSize=12\r\n\r\n"},
        {"a key deleted by one and written later by the other",
         "[Settings]\r\nX=1\r\n",
         {{'A', Delete, "Settings", "X"}, {'A', Save}, {'B', Write, "Settings", "X", "2"},
          {'B', Write, "Settings", "Y", "3"}, {'B', Save}, {'A', Write, "Settings", "Z", "4"}, {'A', Save}},
         "[Settings]\r\nX=2\r\nY=3\r\nZ=4\r\n\r\n"},
        {"existing order and spelling kept, new keys appended to their section",
         "[Settings]\r\nwordwrap=True\r\nZ=1\r\n[Other]\r\nK=v\r\n",
         {{'A', Write, "Settings", "WordWrap", "False"}, {'A', Write, "Settings", "New", "1"},
          {'A', Write, "Third", "X", "y"}, {'B', Write, "OTHER", "K2", "w"}, {'B', Save}, {'A', Save}},
         "[Settings]\r\nwordwrap=False\r\nZ=1\r\nNew=1\r\n\r\n[Other]\r\nK=v\r\nK2=w\r\n\r\n[Third]\r\nX=y\r\n\r\n"},
        {"both start without a file",
         nullptr,
         {{'A', Write, "Settings", "A", "1"}, {'B', Write, "Settings", "B", "2"}, {'B', Save}, {'A', Save}},
         "[Settings]\r\nB=2\r\nA=1\r\n\r\n"},
        {"a damaged file is replaced by the saver's whole copy, later saves merge onto it",
         "[Settings]\r\nA=1\r\n",
         {{'A', Write, "Settings", "X", "1"}, {'A', Damage}, {'A', Save},
          {'B', Write, "Settings", "Y", "2"}, {'B', Save}},
         "[Settings]\r\nA=1\r\nX=1\r\nY=2\r\n\r\n"},
        {"an unreadable file is left alone and the change waits for the next save",
         "[Settings]\r\nA=1\r\n",
         {{'A', Write, "Settings", "X", "1"}, {'A', MakeUnreadable}, {'A', SaveFails}, {'A', MakeReadable},
          {'B', Write, "Settings", "Y", "2"}, {'B', Save}, {'A', Save}},
         "[Settings]\r\nA=1\r\nY=2\r\nX=1\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.ini");
        // A null initial leaves no file at all, and opening a missing file still succeeds.
        if (c.initial)
            writeAll(file, QByteArray("\xEF\xBB\xBF") + c.initial);
        SettingsStore a, b;
        ASSERT_TRUE(a.open(file));
        ASSERT_TRUE(b.open(file));
        // After a save the store holds the merged file, so the last saver's text must equal the
        // file without its BOM.
        SettingsStore *lastSaver = nullptr;
        for (const Step &st : c.steps) {
            SettingsStore &s = st.store == 'A' ? a : b;
            QString err;
            switch (st.op) {
            case Write: s.WriteString(st.section, st.key, st.value); break;
            case Delete: s.DeleteKey(st.section, st.key); break;
            case Save: ASSERT_TRUE(s.UpdateFile(&err)) << err.toStdString(); lastSaver = &s; break;
            case SaveFails: EXPECT_FALSE(s.UpdateFile(&err)); EXPECT_FALSE(err.isEmpty()); break;
            case Damage: writeAll(file, "[Settings]\r\nA=\xC3\x28\r\n"); break;
            // A folder named settings.ini makes the save fail while A's pending X=1 is kept for
            // its next save, which appends it after B's Y.
            case MakeUnreadable: QFile::remove(file); QDir(dir.path()).mkdir("settings.ini"); break;
            case MakeReadable:
                QDir(dir.path()).rmdir("settings.ini");
                writeAll(file, QByteArray("\xEF\xBB\xBF") + c.initial);
                break;
            }
        }
        const QByteArray written = readAll(file);
        EXPECT_EQ(written.toStdString(), std::string("\xEF\xBB\xBF") + c.expected);
        // The last saver now holds exactly what it wrote, the other window's keys included.
        ASSERT_NE(lastSaver, nullptr);
        EXPECT_EQ(lastSaver->toText().toStdString(), c.expected);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"});
    }
}

// A sees B=1 until its own save pulls in B's saved values, while its unsaved A=mine wins over B's.
// Once saved, A's keys are no longer pending, so A's save of D does not rewrite them.
TEST(SettingsStore, ReadsKeepOwnChangesUntilSavedThenTakeTheFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    writeAll(file, "\xEF\xBB\xBF[Settings]\r\nA=1\r\nB=1\r\n");
    SettingsStore a, b;
    ASSERT_TRUE(a.open(file));
    ASSERT_TRUE(b.open(file));
    a.WriteString("Settings", "A", "mine");
    b.WriteString("Settings", "A", "theirs");
    b.WriteString("Settings", "B", "theirs");
    ASSERT_TRUE(b.UpdateFile());
    EXPECT_EQ(a.ReadString("Settings", "B", ""), "1");       // reads never touch the disk
    ASSERT_TRUE(a.UpdateFile());
    EXPECT_EQ(a.ReadString("Settings", "A", ""), "mine");
    EXPECT_EQ(a.ReadString("Settings", "B", ""), "theirs");
    // Saved keys are no longer this window's changes: a later save elsewhere wins.
    b.WriteString("Settings", "C", "1");
    ASSERT_TRUE(b.UpdateFile());
    a.WriteString("Settings", "D", "1");
    ASSERT_TRUE(a.UpdateFile());
    EXPECT_EQ(readAll(file), "\xEF\xBB\xBF[Settings]\r\nA=mine\r\nB=theirs\r\nC=1\r\nD=1\r\n\r\n");
}

// A lock file an hour old is treated as stale and taken over, and no lock file is left once both
// saves finish.
TEST(SettingsStore, StaleLockIsRecoveredAndALiveLockFailsTheSave)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const QString lockName = file + ".lock";
    // Left behind by a process that crashed long ago.
    writeAll(lockName, "garbage");
    {
        QFile lock(lockName);
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    SettingsStore a, b;
    ASSERT_TRUE(a.open(file));
    ASSERT_TRUE(b.open(file));
    a.WriteString("Settings", "A", "1");
    b.WriteString("Settings", "B", "2");
    QString err;
    ASSERT_TRUE(a.UpdateFile(&err)) << err.toStdString();
    ASSERT_TRUE(b.UpdateFile(&err)) << err.toStdString();
    EXPECT_EQ(readAll(file), "\xEF\xBB\xBF[Settings]\r\nA=1\r\nB=2\r\n\r\n");
    EXPECT_FALSE(QFile::exists(lockName));

    // Another writer holds the lock: the save gives up without writing and
    // keeps the change for the next save.
    QLockFile held(lockName);
    // A lock held through QLockFile counts as live, so UpdateFile fails without writing and A=3
    // stays pending until the lock is released.
    ASSERT_TRUE(held.tryLock(0));
    a.WriteString("Settings", "A", "3");
    EXPECT_FALSE(a.UpdateFile(&err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(readAll(file), "\xEF\xBB\xBF[Settings]\r\nA=1\r\nB=2\r\n\r\n");
    held.unlock();
    ASSERT_TRUE(a.UpdateFile(&err)) << err.toStdString();
    EXPECT_EQ(readAll(file), "\xEF\xBB\xBF[Settings]\r\nA=3\r\nB=2\r\n\r\n");
}

// The probe creates chk.tmp and deletes it again. A chk.tmp already present makes the folder count
// as not writable, as does a folder that does not exist.
TEST(dataFolder(), WritableFolderAndLeftoverProbe)
{
    QTemporaryDir dir;
    EXPECT_TRUE(folderIsWritable(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath("chk.tmp")));
    writeAll(dir.filePath("chk.tmp"), "x");
    EXPECT_FALSE(folderIsWritable(dir.path()));
    EXPECT_FALSE(folderIsWritable(dir.filePath("does-not-exist")));
}

// A writable executable folder is used as is, with a trailing slash, and no config folder is made.
// When that folder fails the probe, a folder under XDG_CONFIG_HOME is created and used.
// SCRIVORA_DATA_DIR overrides both, and the variables are cleared at the end.
TEST(dataFolder(), OverrideAndFallback)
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

// Unlike the store's lookups, this read matches key and value case as written. Only
// "AllowMultipleInstances=False" in a readable UTF-8 file disallows a second instance; a missing
// or damaged file allows it.
TEST(dataFolder(), MultipleInstancesReadBeforeTheWindow)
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

// A key matches when an entry line begins with exactly "{key}", so "{a}b}Curly" answers both "a}b"
// and "a". An empty text falls back to English, and entries are reset at the end because the
// lookup is process-wide.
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
    // Up to 1024 of a unit stays in that unit, and above it the next unit is used, with at most
    // two decimals and trailing zeros dropped. 1100/1024 = 1.074 gives "1.07 KB", and 1073741825
    // is just over 1 GB, printed "1 GB". The separator follows the locale.
    struct Case { qint64 bytes; const char *text; } cases[] = {
        {1, "1 bytes"}, {1000, "1000 bytes"}, {1024, "1024 bytes"}, {1536, "1.5 KB"},
        {1048576, "1024 KB"}, {1572864, "1.5 MB"}, {1073741825, "1 GB"}, {5000000000LL, "4.66 GB"}, {1100, "1.07 KB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes, en), QString::fromLatin1(c.text)) << c.bytes;
    EXPECT_EQ(FormatByteSize(1536, QLocale(QLocale::German)), "1,5 KB");
}

// A file with a great many keys reads in one pass: the stored order is the
// order written back, the first of two equal keys (in any case, across
// repeated section headers) wins, and edits keep every lookup right.
TEST(SettingsStore, ManyKeysKeepOrderAndFirstOccurrence)
{
    // Every 1000th key also adds an uppercase duplicate, a key in [other] and a repeated [big]
    // header. The expected text drops the duplicates and gathers each section under its first
    // header spelling.
    constexpr int kKeys = 200000;
    QString text = QStringLiteral("[Big]\r\n");
    QString expected = QStringLiteral("[Big]\r\n");
    for (int i = 0; i < kKeys; ++i) {
        text += QStringLiteral("Key%1=v%1\r\n").arg(i);
        expected += QStringLiteral("Key%1=v%1\r\n").arg(i);
        if (i % 1000 == 0)
            text += QStringLiteral("KEY%1=shadowed\r\n[other]\r\nx%1=%1\r\n[big]\r\n").arg(i);
    }
    expected += QStringLiteral("\r\n[other]\r\n");
    for (int i = 0; i < kKeys; i += 1000)
        expected += QStringLiteral("x%1=%1\r\n").arg(i);
    expected += QStringLiteral("\r\n");

    SettingsStore s;
    s.parse(text);
    EXPECT_EQ(s.toText(), expected);
    EXPECT_EQ(s.ReadString("BIG", "key5000", ""), "v5000");
    EXPECT_EQ(s.ReadString("Other", "X199000", ""), "199000");

    // After a deletion, keys before and after it are still found. A write in another case changes
    // Key11 in place, and a new key is appended at the end of [Big], before [other].
    s.DeleteKey("Big", "Key10");
    EXPECT_FALSE(s.ValueExists("Big", "Key10"));
    EXPECT_EQ(s.ReadString("Big", "Key11", ""), "v11");
    EXPECT_EQ(s.ReadString("Big", "Key199999", ""), "v199999");
    s.WriteString("big", "key11", "changed");
    s.WriteString("Big", "Added", "last");
    EXPECT_EQ(s.ReadString("Big", "Key11", ""), "changed");
    EXPECT_TRUE(s.toText().contains("Key199999=v199999\r\nAdded=last\r\n\r\n[other]"));
}
