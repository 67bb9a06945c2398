// The data folder's list files: reading them as far as they are valid, writing
// them whole, and the recent-file list rule.
#include "files/StateFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Builds the array from a C string, so it stops at the first zero byte. That is why the UTF-16
// case below uses the length-taking constructor.
QByteArray B(const char *s) { return QByteArray(s); }
// The UTF-8 byte-order mark, written at the start of every list file.
const QByteArray kMark("\xEF\xBB\xBF");
}

TEST(StateFiles, EncodeWritesMarkAndCrLfAfterEveryLine)
{
    // The mark comes first, then each line followed by CR LF, the last line included. An empty
    // list gives the mark alone.
    EXPECT_EQ(encodeStateLines({"/a b/c.txt", QString::fromUtf8("/\xC3\xA9")}),
              kMark + "/a b/c.txt\r\n/\xC3\xA9\r\n");
    EXPECT_EQ(encodeStateLines({}), kMark);
}

TEST(StateFiles, DecodeCases)
{
    // Each case gives a label, the raw file bytes and the expected lines. Without a mark, bytes
    // that are not valid UTF-8 are read as ANSI (E9 gives é). With a mark, reading stops at the
    // first invalid or cut sequence and keeps only the lines before it. A complete final line
    // without a break is kept.
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"empty", B(""), {}},
        {"mark only", kMark, {}},
        {"cut inside the mark", B("\xEF\xBB"), {}},
        {"utf-8 with mark", kMark + "/x\r\n/y\r\n", {"/x", "/y"}},
        {"utf-8 without mark, LF and CR", B("/x\n/y\r/z"), {"/x", "/y", "/z"}},
        {"empty line kept", B("/x\r\n\r\n/y\r\n"), {"/x", "", "/y"}},
        {"ansi without mark", B("/caf\xE9\r\n"), {QString::fromUtf8("/caf\xC3\xA9")}},
        {"utf-16 le with mark", QByteArray("\xFF\xFE/\0x\0\r\0\n\0", 10), {"/x"}},
        {"mark, cut inside a character", kMark + "/a\r\n/\xC3", {"/a"}},
        {"mark, damaged in the middle", kMark + "/a\r\n/b\xFF\r\n/c\r\n", {"/a"}},
        {"mark, last line without break", kMark + "/a\r\n/b", {"/a", "/b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeStateLines(c.bytes), c.lines) << c.name;
}

// Decodes every prefix of the encoded list, from 0 bytes to the full size. The three-byte euro
// sign makes some prefixes end inside a character, and none of them may yield a shortened entry.
TEST(StateFiles, CompleteLinesNeverYieldHalfAnEntry)
{
    const QByteArray whole = encodeStateLines({"/one", QString::fromUtf8("/\xE2\x82\xAC two")});
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        const QStringList lines = decodeCompleteUtf8Lines(whole.left(n));
        for (const QString &l : lines)
            EXPECT_TRUE(l == "/one" || l == QString::fromUtf8("/\xE2\x82\xAC two")) << n;
    }
    // The full bytes give both entries.
    EXPECT_EQ(decodeCompleteUtf8Lines(whole).size(), 2);
}

TEST(StateFiles, FirstLineStartingWithU_FEFFReadsBack)
{
    // The writer's mark is skipped; a U+FEFF of the line itself stays.
    const QStringList lines = {QString(QChar(0xFEFF)) + "x", "/y"};
    // The encoded bytes start with EF BB BF twice: the writer's mark, then the line's own U+FEFF.
    // Each decoder skips only the first.
    const QByteArray bytes = encodeStateLines(lines);
    EXPECT_EQ(decodeStateLines(bytes), lines);
    EXPECT_EQ(decodeCompleteUtf8Lines(bytes), lines);
    // A bad byte after the last CR LF costs no lines.
    EXPECT_EQ(decodeStateLines(bytes + "\xFF"), lines);   // damaged after the lines
}

TEST(StateFiles, ValidUtf8Prefix)
{
    // Returns the byte length of the longest valid UTF-8 prefix. It stops before a cut sequence, a
    // surrogate, an overlong form, or a value above U+10FFFF.
    EXPECT_EQ(validUtf8Prefix(B("abc")), 3);
    EXPECT_EQ(validUtf8Prefix(B("a\xE2\x82")), 1);                // cut character
    EXPECT_EQ(validUtf8Prefix(B("a\xED\xA0\x80")), 1);            // surrogate
    EXPECT_EQ(validUtf8Prefix(B("a\xC0\xAF")), 1);                // overlong
    EXPECT_EQ(validUtf8Prefix(B("\xF0\x9F\x98\x80z")), 5);        // four bytes
    // F4 90 80 80 would encode U+110000, so not even its first byte counts.
    EXPECT_EQ(validUtf8Prefix(B("\xF4\x90\x80\x80")), 0);         // above U+10FFFF
}

TEST(StateFiles, RecentPathsMoveToTheNewestEndAndStopAtTen)
{
    QStringList list;
    // Adding /f1 to /f11 to the list in turn pushes /f1 out, because at most ten entries are kept
    // and the newest is at the end.
    for (int i = 1; i <= 11; ++i)
        list = addRecentPath(list, QStringLiteral("/f%1").arg(i));
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), "/f2");
    EXPECT_EQ(list.last(), "/f11");
    // Adding an entry that is already present moves it to the newest end without making a copy or
    // changing the size.
    list = addRecentPath(list, "/f5");
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(list.last(), "/f5");
    EXPECT_EQ(list.count("/f5"), 1);
    // Exact comparison: letter case makes another entry.
    list = addRecentPath(list, "/F5");
    EXPECT_EQ(list.count("/f5") + list.count("/F5"), 2);
}

TEST(StateFiles, WriteReplacesWholeOrLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("reopen.txt");
    // Each write replaces the whole content, so the second, shorter write leaves no bytes of the
    // first behind.
    writeFileWhole(path, "first");
    writeFileWhole(path, "second");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    f.close();
    // A target that cannot be written: the error names it, nothing else changes.
    EXPECT_THROW(writeFileWhole(dir.filePath("missing/folder/x.txt"), "x"), std::runtime_error);
    EXPECT_EQ(readStateFile(path), "second");
    // A file that does not exist reads as an empty array.
    EXPECT_EQ(readStateFile(dir.filePath("absent.txt")), QByteArray());
}
