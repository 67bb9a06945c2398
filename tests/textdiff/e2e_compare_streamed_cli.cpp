// scrivora-cli compare on UTF-8 files walks their bytes and writes rows as the
// comparison hands them on; its output must be the grid the decoded path builds
// from the same files (lines cut from the text, UTF-16 hashes, rows kept).
#include "support/CliRun.h"
#include "textdiff/Diff.h"
#include "textdiff/HashUnit.h"
#include "textdiff/UnifiedDiff.h"
#include "tools/CompareSource.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

CompareSource sourceOf(const QByteArray &bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    return splitCompareSource(QString::fromUtf8(body));
}

// The grid of the decoded path, row by row.
QByteArray expectedGrid(const QByteArray &bytes1, const QByteArray &bytes2, TDiffAlgorithm alg)
{
    // Lines are hashed with TextCrc32 and diffed with skipping turned off, as the plain search, to
    // build the reference grid.
    const CompareSource s1 = sourceOf(bytes1), s2 = sourceOf(bytes2);
    std::vector<quint32> h1, h2;
    for (qsizetype i = 0; i < s1.size(); ++i)
        h1.push_back(TextCrc32(s1.line(i)));
    for (qsizetype i = 0; i < s2.size(); ++i)
        h2.push_back(TextCrc32(s2.line(i)));
    TDiff diff;
    diff.SetSkipSnakelessSteps(false);
    EXPECT_TRUE(diff.Execute(h1, h2, alg));
    QString out;
    // Indexed by r.Kind. This relies on the enum values running match, add, delete, modify.
    static const char *const kinds[] = {"match", "add", "delete", "modify"};
    for (const TCompareRec &r : diff.CompareList()) {
        out += QLatin1String(kinds[r.Kind]) + u'\t';
        // Line numbers are shown 1-based, and the cells of an absent side stay empty, matching the
        // CLI's grid.
        if (r.Kind != ckAdd)
            out += QString::number(r.oldIndex1 + 1);
        out += u'\t';
        if (r.Kind != ckDelete)
            out += QString::number(r.oldIndex2 + 1);
        out += u'\t';
        if (r.Kind != ckAdd)
            out += s1.line(r.oldIndex1);
        out += u'\t';
        if (r.Kind != ckDelete)
            out += s2.line(r.oldIndex2);
        out += u'\n';
    }
    return out.toUtf8();
}

QByteArray randomText(std::mt19937 &rng, int lines, const char *const *words, int wordCount)
{
    // "\n" appears twice, so LF is picked half the time and CR LF and lone CR a quarter each.
    static const char *const breaks[] = {"\n", "\r\n", "\r", "\n"};
    QByteArray t;
    for (int i = 0; i < lines; ++i)
        t += QByteArray(words[rng() % unsigned(wordCount)]) + breaks[rng() % 4];
    return t;
}

TEST(CompareStreamedCli, GridEqualsTheDecodedPathsGrid)
{
    std::mt19937 rng(99);
    const char *const shared[] = {"a", "b", "", "Straße", "c c"};
    const char *const left[] = {"l1", "l2", "l3 €", "l4"};
    const char *const right[] = {"r1", "r2", "r3", "r4 ü"};
    // Long unrelated stretches between shared lines, so that rows leave the
    // comparison in many blocks while runs of changes stay open.
    QByteArray big1, big2;
    // Three rounds, each of 3000 left-only lines against 2500 right-only lines, followed by 1500
    // lines drawn from the shared words on each side.
    for (int k = 0; k < 3; ++k) {
        big1 += randomText(rng, 3000, left, 4) + randomText(rng, 1500, shared, 5);
        big2 += randomText(rng, 2500, right, 4) + randomText(rng, 1500, shared, 5);
    }
    const struct {
        const char *name;
        QByteArray a, b;
    } cases[] = {
        {"CR LF, lone CR and no final break", "a\r\nb\rc\n\nd", "a\nx\r\n\r\nd\n"},
        {"mark on one side", "\xEF\xBB\xBF" "a\nb\n", "a\nb"},
        {"an empty side", "", "a\r\n\r\n"},
        {"only breaks", "\n\n\r\r\n", "\r\n"},
        {"no line in common", "x\ny\nz\n", "p\r\nq\r\n"},
        {"all in common", "same\nlines\n", "same\r\nlines\r"},
        {"long texts", big1, big2},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString f1 = writeTestFile(dir, QStringLiteral("1.txt"), c.a);
        const QString f2 = writeTestFile(dir, QStringLiteral("2.txt"), c.b);
        for (const TDiffAlgorithm alg : {algNP, algND}) {
            QStringList args{QStringLiteral("compare"), f1, f2};
            if (alg == algND)
                args << QStringLiteral("--algorithm") << QStringLiteral("nd");
            const CliRun run = runCli(args);
            EXPECT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
            // EXPECT_TRUE on == does not print its operands, so a failure on the long texts does
            // not dump both whole grids.
            EXPECT_TRUE(run.out == expectedGrid(c.a, c.b, alg)) << c.name << " algorithm " << alg;
        }
    }
}

// Without the two label lines.
QByteArray hunks(const QByteArray &unified)
{
    // This skips the "---" and "+++" label lines, which name different files in the CLI run and in
    // the in-memory call. If there are fewer than two line breaks, indexOf gives -1, at falls back
    // to 0, and the whole text is returned.
    qsizetype at = 0;
    for (int i = 0; i < 2 && at >= 0; ++i)
        at = unified.indexOf('\n', at) + 1;
    return unified.mid(at);
}

TEST(CompareStreamedCli, UnifiedFormOfLargeFilesEqualsTheInMemoryOne)
{
    // Files of many megabytes: their pages are given back while the rows and
    // the hunks pass, and read again where a hunk needs them.
    std::mt19937 rng(3);
    QByteArray a, b;
    // 300000 lines. One line in a hundred each is prefixed with "changed " in b, dropped from b,
    // or preceded by an inserted line, and the rest are copied unchanged.
    for (int i = 0; i < 300000; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + " of the text, long enough to fill pages\n";
        a += line;
        switch (rng() % 100) {
        case 0: b += "changed " + line; break;
        case 1: break;
        case 2: b += "inserted\n" + line; break;
        default: b += line;
        }
    }
    QTemporaryDir dir;
    const QString f1 = writeTestFile(dir, QStringLiteral("1.txt"), a);
    const QString f2 = writeTestFile(dir, QStringLiteral("2.txt"), b);
    const PatchLines la = splitPatchLines(a), lb = splitPatchLines(b);
    for (const TDiffAlgorithm alg : {algNP, algND}) {
        TDiff diff;
        ASSERT_TRUE(diff.Execute(patchLineHashes(la), patchLineHashes(lb), alg));
        // The in-memory reference: the same patch lines and hashes, a context of 3 and labels "1"
        // and "2".
        const QByteArray expected = unifiedDiff(la, lb, matchedLines(diff.CompareList(), la, lb, true), 3, "1", "2");
        QStringList args{QStringLiteral("compare"), QStringLiteral("--unified"), f1, f2};
        if (alg == algND)
            args << QStringLiteral("--algorithm") << QStringLiteral("nd");
        const CliRun run = runCli(args);
        // Exit status 1 means the files differ, as with diff tools.
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        // This guards that the reference really is large, so the comparison covers output that
        // spans many pages.
        EXPECT_GT(expected.size(), 100000);
        EXPECT_TRUE(hunks(run.out) == hunks(expected)) << "algorithm " << alg;
    }
}

} // namespace
