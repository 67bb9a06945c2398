// scrivora-cli compare --unified: its output, applied by patch to the first
// file, gives the second byte for byte; exit status as diff tools give it.
#include "support/CliRun.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PatchCase {
    const char *name;
    QByteArray first;
    QByteArray second;
};

// Only 40 distinct line texts, so lines repeat often and the diff has many equal lines to choose
// between.
QByteArray randomLines(QRandomGenerator &rng, int lines, const char *eol)
{
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += "line " + QByteArray::number(rng.bounded(40)) + eol;
    return out;
}

// Edits about one line in ten: changed, removed or inserted.
QByteArray edited(QRandomGenerator &rng, const QByteArray &text)
{
    QByteArray out;
    // Splitting a text that ends in a break yields a final empty piece. It is written back as an
    // empty line, and chop(1) then removes the extra break, so the final break usually survives. A
    // roll of 0 (drop), 1 (insert first) or 2 (replace) edits about 3 lines in 30.
    for (const QByteArray &l : text.split('\n')) {
        const int r = rng.bounded(30);
        if (r == 0)
            continue;
        if (r == 1)
            out += "inserted\n";
        out += (r == 2 ? QByteArray("changed") : l) + '\n';
    }
    out.chop(1);
    return out;
}

std::vector<PatchCase> patchCases()
{
    // A fixed seed keeps the large case and its edited copy identical from run to run.
    QRandomGenerator rng(21);
    const QByteArray big = randomLines(rng, 5000, "\n");
    return {
        {"both empty", "", ""},
        {"empty to text", "", "a\nb\n"},
        {"text to empty", "a\nb\n", ""},
        {"final break removed", "a\nb\n", "a\nb"},
        {"final break added", "a\nb", "a\nb\n"},
        {"no final break, last line changed", "a\nb", "a\nc"},
        {"CR LF file edited", "one\r\ntwo\r\nthree\r\n", "one\r\n2\r\nthree\r\nfour\r\n"},
        {"CR LF to LF", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"change at the start", "a\nb\nc\nd\ne\nf\ng\nh\n", "A\nb\nc\nd\ne\nf\ng\nh\n"},
        {"change at the end", "a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nc\nd\ne\nf\ng\nH\n"},
        {"two distant changes", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", "0\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n13\n"},
        {"UTF-8 mark and ANSI bytes", "\xEF\xBB\xBFk\xC3\xA9y\nx\n", "\xEF\xBB\xBFk\xC3\xA9y\ny\n"},
        {"ANSI bytes", "caf\xE9\nb\n", "caf\xE9\nc\n"},
        {"large random", big, edited(rng, big)},
    };
}

class UnifiedCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(UnifiedCli, PatchTurnsTheFirstFileIntoTheSecond)
{
    for (const PatchCase &c : patchCases()) {
        for (const char *algorithm : {"np", "nd"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + algorithm);
            const QString f1 = writeTestFile(dir, QStringLiteral("old.txt"), c.first);
            const QString f2 = writeTestFile(dir, QStringLiteral("new.txt"), c.second);
            const CliRun r = runCli({"compare", "--unified", "--algorithm", algorithm, f1, f2});
            // Equal files give exit 0 and no output at all, and differing files give exit 1.
            EXPECT_EQ(r.exitCode, c.first == c.second ? 0 : 1) << r.err.toStdString();
            EXPECT_EQ(r.out.isEmpty(), c.first == c.second);
            const QString diffFile = writeTestFile(dir, QStringLiteral("p.diff"), r.out);

            // The target is rewritten from the first file on every pass, so the previous case's
            // patched result never carries over.
            const QString target = writeTestFile(dir, QStringLiteral("target.txt"), c.first);
            QProcess patch;
            patch.start(QStringLiteral("patch"), {"--quiet", "--binary", "--force", target, diffFile});
            ASSERT_TRUE(patch.waitForFinished(60000));
            EXPECT_EQ(patch.exitCode(), 0) << patch.readAll().toStdString();
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::ReadOnly));
            // The comparison is byte for byte, so final breaks and CR LF endings must survive the
            // round trip exactly.
            EXPECT_EQ(t.readAll(), c.second);
        }
    }
}

TEST_F(UnifiedCli, HunksCarryTheAskedContext)
{
    const QString f1 = writeTestFile(dir, "a.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    const QString f2 = writeTestFile(dir, "b.txt", "1\n2\n3\n4\nfive\n6\n7\n8\n9\n");
    struct Row {
        const char *option;
        QByteArray hunk;
    } rows[] = {
        {"--unified", "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
        {"--unified=0", "@@ -5 +5 @@\n-5\n+five\n"},
        {"--unified=1", "@@ -4,3 +4,3 @@\n 4\n-5\n+five\n 6\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.option);
        const CliRun r = runCli({"compare", row.option, f1, f2});
        EXPECT_EQ(r.exitCode, 1);
        const QList<QByteArray> lines = r.out.split('\n');
        ASSERT_GE(lines.size(), 3);
        // Only the start of each label up to the tab is checked, and whatever follows the tab is
        // not.
        EXPECT_TRUE(lines[0].startsWith("--- " + f1.toUtf8() + '\t'));
        EXPECT_TRUE(lines[1].startsWith("+++ " + f2.toUtf8() + '\t'));
        EXPECT_EQ(r.out.mid(r.out.indexOf("@@")), row.hunk);
    }
}

TEST_F(UnifiedCli, FoldingOptionsAndBadArguments)
{
    const QString f1 = writeTestFile(dir, "a.txt", "Alpha\nbeta\n");
    const QString f2 = writeTestFile(dir, "b.txt", "ALPHA\nbeta\n");
    // Case folding makes the files equal, so the unified form exits 0 as for identical files.
    EXPECT_EQ(runCli({"compare", "--unified", "--ignore-case", f1, f2}).exitCode, 0);
    EXPECT_EQ(runCli({"compare", "--unified", f1, f2}).exitCode, 1);
    // A context that is not a number, or is negative, is a usage error with exit 2.
    EXPECT_EQ(runCli({"compare", "--unified=x", f1, f2}).exitCode, 2);
    EXPECT_EQ(runCli({"compare", "--unified=-1", f1, f2}).exitCode, 2);
    // --encoding and --eol must be refused with exit 2 by compare, analyze and statistics alike.
    for (const char *opt : {"--encoding", "--eol"}) {
        const CliRun r = runCli({"compare", opt, "lf", f1, f2});
        EXPECT_EQ(r.exitCode, 2) << opt;
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(runCli({"analyze", opt, "lf", f1}).exitCode, 2) << opt;
        EXPECT_EQ(runCli({"statistics", opt, "lf", f1, f2}).exitCode, 2) << opt;
    }
}

} // namespace
