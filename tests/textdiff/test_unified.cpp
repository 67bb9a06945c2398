// The unified diff text over an edit script: hunk ranges, context merging and
// the missing final line break.
#include "textdiff/Diff.h"
#include "textdiff/UnifiedDiff.h"

#include <gtest/gtest.h>

namespace {

// Splits both texts into patch lines, diffs their hashes with TDiff, turns the records into
// matched line pairs and renders them with the labels a and b. Everything before the first "@@" is
// cut off, so only the hunks are compared; identical inputs give empty output, which is returned
// as is.
QByteArray unified(const QByteArray &a, const QByteArray &b, int context, TDiffAlgorithm alg = algND)
{
    const PatchLines la = splitPatchLines(a), lb = splitPatchLines(b);
    TDiff diff;
    diff.Execute(patchLineHashes(la), patchLineHashes(lb), alg);
    const QByteArray out = unifiedDiff(la, lb, matchedLines(diff.CompareList(), la, lb, true), context, "a", "b");
    return out.isEmpty() ? out : out.mid(out.indexOf("@@"));
}

TEST(UnifiedDiff, Hunks)
{
    // context is the number of unchanged lines kept around each change. In the headers a count of
    // 1 is left out, and an empty range is written as 0,0 or as the line before it.
    struct Row {
        const char *name;
        QByteArray a, b;
        int context;
        QByteArray hunks;
    } rows[] = {
        {"equal", "x\ny\n", "x\ny\n", 3, ""},
        {"into an empty file", "", "x\n", 3, "@@ -0,0 +1 @@\n+x\n"},
        {"all removed", "x\ny\n", "", 3, "@@ -1,2 +0,0 @@\n-x\n-y\n"},
        {"no final break on both", "x\ny", "x\nz", 1,
         "@@ -1,2 +1,2 @@\n x\n-y\n\\ No newline at end of file\n+z\n\\ No newline at end of file\n"},
        {"close changes share a hunk", "1\n2\n3\n5\n", "0\n2\n3\n6\n", 1,
         "@@ -1,4 +1,4 @@\n-1\n+0\n 2\n 3\n-5\n+6\n"},
        {"distant changes get two hunks", "1\n2\n3\n4\n5\n6\n", "0\n2\n3\n4\n5\n7\n", 1,
         "@@ -1,2 +1,2 @@\n-1\n+0\n 2\n@@ -5,2 +5,2 @@\n 5\n-6\n+7\n"},
        {"insertion without context names the line before", "1\n2\n", "1\nx\n2\n", 0, "@@ -1,0 +2 @@\n+x\n"},
        {"CR belongs to the line", "a\r\nb\r\n", "a\nb\r\n", 0, "@@ -1 +1 @@\n-a\r\n+a\n"},
    };
    // SCOPED_TRACE adds the row name to any failure inside the loop.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unified(row.a, row.b, row.context).toStdString(), row.hunks.toStdString());
    }
}

// Two different lines of one hash never pass as unchanged.
TEST(UnifiedDiff, PairsOfOneHashAreCheckedByteForByte)
{
    const PatchLines a = splitPatchLines("same\nold\n"), b = splitPatchLines("same\nnew\n");
    // Both records are ckNone, but the second record's lines differ in bytes ("old" and "new"), so
    // matchedLines keeps only the first pair. The second line then shows up as a change.
    const std::vector<TCompareRec> records = {{ckNone, 0, 0, 1, 1}, {ckNone, 1, 1, 7, 7}};
    const std::vector<LinePair> pairs = matchedLines(records, a, b, true);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(unifiedDiff(a, b, pairs, 0, "a", "b"), QByteArray("--- a\n+++ b\n@@ -2 +2 @@\n-old\n+new\n"));
}

} // namespace
