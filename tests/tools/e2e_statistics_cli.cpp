// scrivora-cli statistics on real files: each table as CSV, decoding, errors.
#include "support/CliRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// statistics compares two files; a table name ending in 1 or 2 selects the file, and "same-words"
// lists the words both files share.
TEST(StatisticsCli, WritesEachTableOfTheWindow)
{
    QTemporaryDir dir;
    // Text 2 is UTF-16 with a mark: decoded as opening a document does.
    const QString f1 = writeTestFile(dir, "1.txt", "a b\r\na b\r\n");
    // The second file is the FF FE mark followed by the code units of t2, taken directly from its
    // utf16() buffer.
    QByteArray utf16("\xFF\xFE", 2);
    const QString t2 = QStringLiteral("b\tc\nc");
    utf16.append(reinterpret_cast<const char *>(t2.utf16()), t2.size() * 2);
    const QString f2 = writeTestFile(dir, "2.txt", utf16);
    struct Row {
        const char *table;
        QByteArray csv;
    } rows[] = {
        {"general1", "Size:,10 bytes\r\nTotal Chars:,4\r\nUnique Chars:,2\r\nTotal Words:,4\r\n"
                     "Unique Words:,2\r\nTotal Lines:,2\r\nUnique Lines:,1\r\n"},
        {"chars2", "Char,Usage,%\r\nB,1,33.33 %\r\nC,2,66.67 %\r\n"},
        {"words1", "Word,Usage,%\r\na,2,50 %\r\nb,2,50 %\r\n"},
        {"same-words", "b\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.table);
        const CliRun r = runCli({"statistics", f1, f2, "--table", row.table});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, row.csv);
    }
    // Without --table, the general table of file 1 is written.
    EXPECT_EQ(runCli({"statistics", f1, f2}).out, rows[0].csv);
    // "lines" is not a statistics table and a single file is not enough, so both are usage errors
    // (exit 2); a missing file gives 3.
    EXPECT_EQ(runCli({"statistics", f1, f2, "--table", "lines"}).exitCode, 2);
    EXPECT_EQ(runCli({"statistics", f1}).exitCode, 2);
    EXPECT_EQ(runCli({"statistics", f1, dir.filePath("missing.txt")}).exitCode, 3);
}

} // namespace
