// remembersession.txt, snapshot names and the snapshot encoding index.
#include "backup/SessionFile.h"

#include <gtest/gtest.h>

using K = SessionEntry::Kind;

// Each kind has its own line form: a bare path, "*" before a modified path, and "Unsaved:" before
// a caption. The file starts with the UTF-8 mark, ends every line with CR LF, and keeps non-ASCII
// paths as UTF-8.
TEST(SessionFile, LinesRoundTrip)
{
    const QList<SessionEntry> entries = {
        {K::Path, "/home/u/a.txt"},
        {K::ModifiedPath, "/home/u/b c.txt"},
        {K::Unsaved, "New 2"},
        {K::Path, QString::fromUtf8("/home/u/\xE6\x97\xA5\xE6\x9C\xAC.txt")},
    };
    const QByteArray bytes = encodeSession(entries);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF/home/u/a.txt\r\n*/home/u/b c.txt\r\nUnsaved:New 2\r\n"));
    EXPECT_EQ(decodeSession(bytes), entries);
}

TEST(SessionFile, LineForms)
{
    struct Case {
        QString line;
        SessionEntry entry;
    } cases[] = {
        {"/a.txt", {K::Path, "/a.txt"}},
        {"*/a.txt", {K::ModifiedPath, "/a.txt"}},
        {"Unsaved:New 1", {K::Unsaved, "New 1"}},
        {"unsaved:New 1", {K::Path, "unsaved:New 1"}},   // exact case only
        {"Unsaved:", {K::Unsaved, ""}},
    };
    // Each case is checked both ways: parsing the line gives the entry, and writing the entry
    // gives the line back. The "Unsaved:" prefix only counts in exact case, and an empty caption
    // is allowed.
    for (const Case &c : cases) {
        EXPECT_EQ(parseSessionLine(c.line), c.entry) << c.line.toStdString();
        EXPECT_EQ(sessionLine(c.entry), c.line);
    }
}

// Cut anywhere, the file gives a prefix of its entries and never half of one.
TEST(SessionFile, TruncatedFileGivesWholeEntriesOnly)
{
    const QList<SessionEntry> entries = {
        {K::Path, "/a/x.txt"}, {K::ModifiedPath, QString::fromUtf8("/a/\xC3\xA9.txt")}, {K::Unsaved, "New 12"}};
    const QByteArray bytes = encodeSession(entries);
    // Every cut from 0 bytes to the full size must give only whole leading entries. For example,
    // cutting "New 12" after "New 1" must drop that entry rather than return "New 1", so a line
    // without its CR LF is never used.
    for (qsizetype n = 0; n <= bytes.size(); ++n) {
        const QList<SessionEntry> got = decodeSession(bytes.left(n));
        ASSERT_LE(got.size(), entries.size());
        EXPECT_EQ(got, entries.mid(0, got.size())) << "cut at " << n;
    }
}

TEST(SessionFile, SnapshotNamesKeepDocumentsApart)
{
    const QList<SessionEntry> entries = {
        {K::Path, "/one/a.txt"},  {K::ModifiedPath, "/two/a.txt"}, {K::Unsaved, "a.txt"},
        {K::Path, "/x/a (2).txt"}, {K::Unsaved, "New 1"},          {K::Path, "/x/.encodings"},
        {K::Unsaved, "../up"},     {K::Unsaved, ".."},             {K::Path, "/x/README"},
        {K::Unsaved, "README"},
    };
    // A repeated bare name gets " (2)" or " (3)" before its extension. A real "a (2).txt" arriving
    // after that name is taken becomes "a (2) (2).txt". ".encodings" is never used as it stands
    // and gets " (2)". A slash turns into "_" and ".." becomes "_". A name without an extension,
    // such as README, gets " (2)" at the end.
    EXPECT_EQ(snapshotNames(entries), QStringList({"a.txt", "a (2).txt", "a (3).txt", "a (2) (2).txt", "New 1",
                                                   ".encodings (2)", ".._up", "_", "README", "README (2)"}));
}

TEST(SessionFile, SnapshotIndexRoundTripAndSkipsDamage)
{
    const QList<QPair<QString, TextEncoding>> index = {
        {"a.txt", TextEncoding::Ansi}, {"New 1", TextEncoding::Utf8Bom}, {"b c", TextEncoding::Utf16BE}};
    // Three names with three different encodings must round-trip through the index bytes.
    const QHash<QString, TextEncoding> got = decodeSnapshotIndex(encodeSnapshotIndex(index));
    EXPECT_EQ(got.size(), 3);
    EXPECT_EQ(got.value("a.txt"), TextEncoding::Ansi);
    EXPECT_EQ(got.value("New 1"), TextEncoding::Utf8Bom);
    EXPECT_EQ(got.value("b c"), TextEncoding::Utf16BE);
    const QHash<QString, TextEncoding> damaged =
        decodeSnapshotIndex("\xEF\xBB\xBFUTF8\tok\r\nNOPE\tbad\r\nno tab\r\nANSI\tcut");
    EXPECT_EQ(damaged.size(), 1);
    EXPECT_EQ(damaged.value("ok"), TextEncoding::Utf8);
}
