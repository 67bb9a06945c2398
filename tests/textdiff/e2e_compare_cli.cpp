// scrivora-cli compare on real files: the grid rows, the totals, decoding and
// the errors.
#include "support/CliRun.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

CliRun cli(const QStringList &args) { return runCli(args); }

class CompareCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test gets its own temporary directory. QTemporaryDir removes it with its contents when
    // the fixture is destroyed.
    QString write(const QString &name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }
};

// The expected standard-error text. Its order (matches, modifies, adds, deletes) differs from the
// field order used in the brace-initialised TDiffStats of the unit tests.
QByteArray totals(int matches, int modifies, int adds, int deletes)
{
    return QStringLiteral("Matches: %1\nModifies: %2\nAdds: %3\nDeletes: %4\n")
        .arg(matches).arg(modifies).arg(adds).arg(deletes).toUtf8();
}

// Grid rows are kind, the 1-based line numbers, then the two texts, separated by tabs. The cell of
// an absent side is left empty. The same files give different scripts per algorithm: np makes 8
// rows (3 modifies, 3 matches, 2 adds), nd makes 10 (4 adds, 4 matches, 2 deletes).
TEST_F(CompareCli, WritesOneGridRowPerRecordForEitherAlgorithm)
{
    const QString f1 = write("1.txt", "c\na\nb\na\nc\nb\n");
    const QString f2 = write("2.txt", "b\nb\nb\nb\nc\na\na\nb\n");

    CliRun np = cli({"compare", f1, f2});
    // The grid form exits 0 even though the files differ.
    EXPECT_EQ(np.exitCode, 0) << np.err.toStdString();
    EXPECT_EQ(np.out, QByteArray("modify\t1\t1\tc\tb\n"
                                 "modify\t2\t2\ta\tb\n"
                                 "match\t3\t3\tb\tb\n"
                                 "modify\t4\t4\ta\tb\n"
                                 "match\t5\t5\tc\tc\n"
                                 "add\t\t6\t\ta\n"
                                 "add\t\t7\t\ta\n"
                                 "match\t6\t8\tb\tb\n"));
    EXPECT_EQ(np.err, totals(3, 3, 2, 0));

    CliRun nd = cli({"compare", "--algorithm", "nd", f1, f2});
    EXPECT_EQ(nd.exitCode, 0);
    EXPECT_EQ(nd.out, QByteArray("add\t\t1\t\tb\n"
                                 "add\t\t2\t\tb\n"
                                 "add\t\t3\t\tb\n"
                                 "add\t\t4\t\tb\n"
                                 "match\t1\t5\tc\tc\n"
                                 "match\t2\t6\ta\ta\n"
                                 "delete\t3\t\tb\t\n"
                                 "match\t4\t7\ta\ta\n"
                                 "delete\t5\t\tc\t\n"
                                 "match\t6\t8\tb\tb\n"));
    EXPECT_EQ(nd.err, totals(4, 0, 4, 2));
}

TEST_F(CompareCli, FoldingOptionsTurnModifiesIntoMatches)
{
    const QString f1 = write("1.txt", "Alpha beta\nsame\n");
    const QString f2 = write("2.txt", "ALPHA  BETA\r\nsame\r\n");
    const struct {
        QStringList options;
        QByteArray firstRow;
    } cases[] = {
        {{}, "modify\t1\t1\tAlpha beta\tALPHA  BETA\n"},
        {{"--ignore-case"}, "modify\t1\t1\tAlpha beta\tALPHA  BETA\n"},
        {{"--ignore-whitespace"}, "modify\t1\t1\tAlpha beta\tALPHA  BETA\n"},
        {{"--ignore-case", "--ignore-whitespace"}, "match\t1\t1\tAlpha beta\tALPHA  BETA\n"},
    };
    for (const auto &c : cases) {
        CliRun r = cli(QStringList{"compare", f1, f2} + c.options);
        EXPECT_EQ(r.exitCode, 0);
        // Line texts are shown as they are, whatever the folding.
        EXPECT_EQ(r.out, c.firstRow + "match\t2\t2\tsame\tsame\n") << c.options.join(' ').toStdString();
    }
}

TEST_F(CompareCli, DecodesEachFileAsOpeningDoes)
{
    // The same two lines in UTF-16 LE with mark, UTF-8 with mark and ANSI.
    const QString utf16 = write("u16.txt", QByteArray("\xFF\xFE" "\xE9\x00" "\r\x00\n\x00" "x\x00", 10));
    const QString utf8 = write("u8.txt", "\xEF\xBB\xBF\xC3\xA9\r\nx");
    const QString ansi = write("ansi.txt", "\xE9\nx\n");
    // All three encodings must decode to the same text, and the grid shows it in UTF-8 whichever
    // file it came from.
    for (const QString &other : {utf8, ansi}) {
        CliRun r = cli({"compare", utf16, other});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, QByteArray("match\t1\t1\t\xC3\xA9\t\xC3\xA9\nmatch\t2\t2\tx\tx\n"));
        EXPECT_EQ(r.err, totals(2, 0, 0, 0));
    }
}

TEST_F(CompareCli, EmptyFileComparesAsAllAddsOrDeletes)
{
    // An empty file has no lines. Against it every line is an add or a delete, and two empty files
    // give no rows but still print the totals and exit 0.
    const QString empty = write("empty.txt", "");
    const QString two = write("two.txt", "a\nb\n");
    CliRun adds = cli({"compare", empty, two});
    EXPECT_EQ(adds.exitCode, 0);
    EXPECT_EQ(adds.out, QByteArray("add\t\t1\t\ta\nadd\t\t2\t\tb\n"));
    EXPECT_EQ(adds.err, totals(0, 0, 2, 0));
    CliRun deletes = cli({"compare", two, empty});
    EXPECT_EQ(deletes.out, QByteArray("delete\t1\t\ta\t\ndelete\t2\t\tb\t\n"));
    CliRun none = cli({"compare", empty, empty});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, QByteArray());
    EXPECT_EQ(none.err, totals(0, 0, 0, 0));
}

TEST_F(CompareCli, BadInvocationsExplainThemselves)
{
    const QString f = write("f.txt", "a\n");
    // The bytes after the UTF-8 mark are not valid UTF-8, so decoding fails rather than falling
    // back to another encoding.
    const QString brokenMark = write("broken.txt", "\xEF\xBB\xBF\xC3(\n");
    const struct {
        QStringList args;
        int exitCode;
        const char *message;
    } cases[] = {
        {{"compare", f, dir.filePath("missing.txt")}, 3, "Error: Cannot read"},
        {{"compare", f, brokenMark}, 3, "not valid UTF-8"},
        {{"compare", f}, 2, "Error:"},
        {{"compare", f, f, f}, 2, "Error:"},
        {{"compare", "--algorithm", "xy", f, f}, 2, "--algorithm must be np or nd"},
        {{"compare", "--ignore-spaces", f, f}, 2, "unknown option"},
    };
    for (const auto &c : cases) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
