/*
 * Fixed examples state the exact rows and totals that each algorithm must produce through TDiff,
 * and every result must also pass diffcheck::validate. ScriptedEngine feeds a chosen series of
 * changes straight into TDiffEngine's AppendChange and EmitMatchesThrough. This lets the folding
 * of delete and add runs into modify rows be checked against literal cases and, on random scripts,
 * against LiteralEmitter, a plain restatement of the rules. A last test requires Clear to reset
 * rows and totals so a second Execute starts fresh.
 */
#include "DiffCheck.h"
#include "textdiff/Diff.h"

#include <gtest/gtest.h>

#include <random>

using diffcheck::Seq;

namespace {

constexpr quint32 a = 'a', b = 'b', c = 'c', x = 'x', y = 'y';

// The aggregate order is Kind, oldIndex1, oldIndex2, int1, int2.
TCompareRec row(TChangeKind k, qint32 i1, qint32 i2, quint32 v1, quint32 v2)
{
    return TCompareRec{k, i1, i2, v1, v2};
}
TCompareRec M(qint32 i1, qint32 i2, quint32 v) { return row(ckNone, i1, i2, v, v); }
// Adds carry int1 0 and deletes carry int2 0, as validate requires.
TCompareRec A(qint32 i1, qint32 i2, quint32 v) { return row(ckAdd, i1, i2, 0, v); }
TCompareRec D(qint32 i1, qint32 i2, quint32 v) { return row(ckDelete, i1, i2, v, 0); }
TCompareRec X(qint32 i1, qint32 i2, quint32 v1, quint32 v2) { return row(ckModify, i1, i2, v1, v2); }

struct Example {
    const char *name;
    Seq s1, s2;
    TDiffAlgorithm alg;
    std::vector<TCompareRec> rows;
    // The brace order is matches, adds, deletes, modifies. For example, {0, 0, 1, 2} means one
    // delete and two modifies.
    TDiffStats totals;   // matches, adds, deletes, modifies
};

// This lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const Example &e, std::ostream *os) { *os << e.name; }

class DiffExamples : public ::testing::TestWithParam<Example> {};

TEST_P(DiffExamples, GiveExactlyTheStatedRowsAndTotals)
{
    const Example &e = GetParam();
    TDiff diff;
    ASSERT_TRUE(diff.Execute(e.s1, e.s2, e.alg));
    // Rows are compared as describe strings for readable failures. Count() and Compares(i) must
    // then agree with CompareList() row by row.
    EXPECT_EQ(diffcheck::describe(diff.CompareList()), diffcheck::describe(e.rows));
    EXPECT_EQ(diff.DiffStats(), e.totals);
    EXPECT_EQ(diffcheck::validate(e.s1, e.s2, diff.CompareList(), diff.DiffStats()), "");
    ASSERT_EQ(diff.Count(), int(e.rows.size()));
    for (int i = 0; i < diff.Count(); ++i)
        EXPECT_EQ(diff.Compares(i), e.rows[size_t(i)]);
}

// validate accepts any reached index on an add or delete, but these rows fix the exact one per
// engine. The no_common pair differs only in the trailing delete's oldIndex2: 0 for np and -1 for
// nd.
const Example kExamples[] = {
    {"equal_np", {a, b, c}, {a, b, c}, algNP, {M(0, 0, a), M(1, 1, b), M(2, 2, c)}, {3, 0, 0, 0}},
    {"equal_nd", {a, b, c}, {a, b, c}, algND, {M(0, 0, a), M(1, 1, b), M(2, 2, c)}, {3, 0, 0, 0}},
    {"both_empty_np", {}, {}, algNP, {}, {0, 0, 0, 0}},
    {"both_empty_nd", {}, {}, algND, {}, {0, 0, 0, 0}},
    {"only_adds_np", {}, {a, b}, algNP, {A(-1, 0, a), A(-1, 1, b)}, {0, 2, 0, 0}},
    {"only_adds_nd", {}, {a, b}, algND, {A(-1, 0, a), A(-1, 1, b)}, {0, 2, 0, 0}},
    {"only_deletes_np", {a, b}, {}, algNP, {D(0, -1, a), D(1, -1, b)}, {0, 0, 2, 0}},
    {"only_deletes_nd", {a, b}, {}, algND, {D(0, -1, a), D(1, -1, b)}, {0, 0, 2, 0}},
    {"append_np", {a}, {a, b}, algNP, {M(0, 0, a), A(0, 1, b)}, {1, 1, 0, 0}},
    {"append_nd", {a}, {a, b}, algND, {M(0, 0, a), A(0, 1, b)}, {1, 1, 0, 0}},
    {"no_common_np", {a, b, c}, {x, y}, algNP, {X(0, 0, a, x), X(1, 1, b, y), D(2, 0, c)},
     {0, 0, 1, 2}},
    {"no_common_nd", {a, b, c}, {x, y}, algND, {X(0, 0, a, x), X(1, 1, b, y), D(2, -1, c)},
     {0, 0, 1, 2}},
    {"one_edited_np", {a, b, c}, {a, x, c}, algNP, {M(0, 0, a), X(1, 1, b, x), M(2, 2, c)},
     {2, 0, 0, 1}},
    {"one_edited_nd", {a, b, c}, {a, x, c}, algND, {M(0, 0, a), X(1, 1, b, x), M(2, 2, c)},
     {2, 0, 0, 1}},
    // A match between a delete and an add breaks the pairing.
    {"match_breaks_pairing_nd", {x, a}, {a, y}, algND, {D(0, -1, x), M(1, 0, a), A(1, 1, y)},
     {1, 1, 1, 0}},
    {"aba_bab_np", {a, b, a}, {b, a, b}, algNP, {A(-1, 0, b), M(0, 1, a), M(1, 2, b), D(2, 2, a)},
     {2, 1, 1, 0}},
    {"aba_bab_nd", {a, b, a}, {b, a, b}, algND, {D(0, -1, a), M(1, 0, b), M(2, 1, a), A(2, 2, b)},
     {2, 1, 1, 0}},
    {"cabacb_np", {c, a, b, a, c, b}, {b, b, b, b, c, a, a, b}, algNP,
     {X(0, 0, c, b), X(1, 1, a, b), M(2, 2, b), X(3, 3, a, b), M(4, 4, c), A(4, 5, a),
      A(4, 6, a), M(5, 7, b)},
     {3, 2, 0, 3}},
    {"cabacb_nd", {c, a, b, a, c, b}, {b, b, b, b, c, a, a, b}, algND,
     {A(-1, 0, b), A(-1, 1, b), A(-1, 2, b), A(-1, 3, b), M(0, 4, c), M(1, 5, a), D(2, 5, b),
      M(3, 6, a), D(4, 6, c), M(5, 7, b)},
     {4, 4, 2, 0}},
};

INSTANTIATE_TEST_SUITE_P(Stated, DiffExamples, ::testing::ValuesIn(kExamples),
                         [](const auto &info) { return std::string(info.param.name); });

// Drives the real record emission with a scripted series of changes.
class ScriptedEngine : public TDiffEngine {
public:
    struct Call {
        // offset1 is the index in sequence 1 where the change begins, and range is how many items
        // it covers.
        qint32 offset1, range;
        TChangeKind kind;
    };
    std::vector<Call> calls;
    bool Execute(TDiffList l1, TDiffList l2) override
    {
        // Clear comes first so rows and emission state from an earlier Execute do not leak into
        // this one.
        Clear();
        FList1 = l1;
        FList2 = l2;
        for (const Call &c : calls)
            AppendChange(c.offset1, c.range, c.kind);
        // This emits the matches that remain up to the last index of sequence 1, which is -1 when
        // it is empty.
        EmitMatchesThrough(qint32(l1.size()) - 1);
        return true;
    }
};

struct EmissionCase {
    const char *name;
    Seq s1, s2;
    std::vector<ScriptedEngine::Call> calls;
    std::vector<TChangeKind> kinds;
};

TEST(AppendChange, FoldsDeletesAndAddsIntoModifyRows)
{
    // A later add fills the oldest unpaired delete. In the last case, deletes 1..3 and add 7 give
    // row 0 a modify, and delete 4 opens a new row. Adds 8..10 then fold into rows 1, 2 and 3 in
    // that order. In the pairing case, the match of 5 ends the first run, so add 7 folds into the
    // delete of 6 and not 1.
    const EmissionCase cases[] = {
        {"three deletes then two adds", {1, 2, 3}, {7, 8},
         {{0, 3, ckDelete}, {3, 2, ckAdd}}, {ckModify, ckModify, ckDelete}},
        {"two adds then three deletes", {1, 2, 3}, {7, 8},
         {{0, 2, ckAdd}, {0, 3, ckDelete}}, {ckModify, ckModify, ckDelete}},
        {"add after a match stays an add", {1}, {1, 2}, {{1, 1, ckAdd}}, {ckNone, ckAdd}},
        {"match in between breaks the pairing", {1, 5, 6}, {5, 7},
         {{0, 1, ckDelete}, {2, 1, ckDelete}, {3, 1, ckAdd}},
         {ckDelete, ckNone, ckModify}},
        {"delete, add, delete, adds: pairs in order", {1, 2, 3, 4}, {7, 8, 9, 10},
         {{0, 3, ckDelete}, {3, 1, ckAdd}, {3, 1, ckDelete}, {4, 3, ckAdd}},
         {ckModify, ckModify, ckModify, ckModify}},
    };
    for (const auto &c : cases) {
        ScriptedEngine e;
        e.calls = c.calls;
        e.Execute(c.s1, c.s2);
        std::vector<TChangeKind> kinds;
        for (const auto &r : e.CompareList())
            kinds.push_back(r.Kind);
        EXPECT_EQ(kinds, c.kinds) << c.name << ": " << diffcheck::describe(e.CompareList());
        EXPECT_EQ(diffcheck::validate(c.s1, c.s2, e.CompareList(), e.DiffStats()), "") << c.name;
    }
}

TEST(AppendChange, PairsTheFirstDeletedWithTheFirstAddedItem)
{
    ScriptedEngine e;
    e.calls = {{0, 3, ckDelete}, {3, 2, ckAdd}};
    // Adds 7 and 8 pair with deleted items 1 and 2 in order. The leftover delete of 3 keeps
    // oldIndex2 -1 from when it was written.
    e.Execute(Seq{1, 2, 3}, Seq{7, 8});
    EXPECT_EQ(diffcheck::describe(e.CompareList()),
              diffcheck::describe({X(0, 0, 1, 7), X(1, 1, 2, 8), D(2, -1, 3)}));
}

// The emission rules written out literally, scanning back for the run to fold into.
struct LiteralEmitter {
    Seq l1, l2;
    std::vector<TCompareRec> rows;
    // Both indices start at -1, so the first match moves them to 0. last is the state of the most
    // recent step, not always a copy of the final row.
    TCompareRec last{ckNone, -1, -1, 0, 0};
    void match()
    {
        last.Kind = ckNone;
        ++last.oldIndex1;
        ++last.oldIndex2;
        if (size_t(last.oldIndex1) < l1.size())
            last.int1 = l1[size_t(last.oldIndex1)];
        if (size_t(last.oldIndex2) < l2.size())
            last.int2 = l2[size_t(last.oldIndex2)];
        rows.push_back(last);
    }
    // Returns the earliest row of the run of kind k that reaches back from the end, which is the
    // oldest one still unpaired. For example, rows X,D,D,D give 1. It needs at least one row.
    size_t runStart(TChangeKind k) const
    {
        size_t j = rows.size() - 1;
        while (j > 0 && rows[j - 1].Kind == k)
            --j;
        return j;
    }
    void append(qint32 offset1, qint32 range, TChangeKind kind)
    {
        // Matches are emitted until index offset1-1 of sequence 1, so the change begins exactly at
        // offset1.
        while (last.oldIndex1 < offset1 - 1)
            match();
        for (qint32 i = 0; i < range; ++i) {
            if (kind == ckNone) {
                match();
            } else if (kind == ckAdd && last.Kind == ckDelete) {
                const size_t j = runStart(ckDelete);
                ++last.oldIndex2;
                rows[j].Kind = ckModify;
                rows[j].oldIndex2 = last.oldIndex2;
                rows[j].int2 = l2[size_t(last.oldIndex2)];
                if (j == rows.size() - 1)
                    last.Kind = ckModify;
            } else if (kind == ckAdd) {
                last.Kind = ckAdd;
                last.int1 = 0;
                ++last.oldIndex2;
                last.int2 = l2[size_t(last.oldIndex2)];
                rows.push_back(last);
            } else if (last.Kind == ckAdd) {
                const size_t j = runStart(ckAdd);
                ++last.oldIndex1;
                rows[j].Kind = ckModify;
                rows[j].oldIndex1 = last.oldIndex1;
                rows[j].int1 = l1[size_t(last.oldIndex1)];
                if (j == rows.size() - 1)
                    last.Kind = ckModify;
            } else {
                last.Kind = ckDelete;
                last.int2 = 0;
                ++last.oldIndex1;
                last.int1 = l1[size_t(last.oldIndex1)];
                rows.push_back(last);
            }
        }
    }
};

TEST(AppendChange, AgreesWithTheLiteralRulesOnRandomScripts)
{
    std::mt19937 rng(12);
    // Values rise by one per item, so items never repeat. Added items are offset by 100000 so they
    // never equal an item of sequence 1. Match runs get no call because the emission fills them
    // in, and zero-length runs still produce calls with range 0.
    for (int round = 0; round < 3000; ++round) {
        // A random script: runs of matches, deletes and adds in any order.
        ScriptedEngine e;
        Seq s1, s2;
        quint32 value = 1;
        const int runs = int(rng() % 12);
        for (int r = 0; r < runs; ++r) {
            const auto kind = TChangeKind(rng() % 3);   // ckNone, ckAdd, ckDelete
            const qint32 len = qint32(rng() % 4);
            if (kind != ckNone)
                e.calls.push_back({qint32(s1.size()), len, kind});
            for (qint32 i = 0; i < len; ++i, ++value) {
                if (kind != ckAdd)
                    s1.push_back(value);
                if (kind != ckDelete)
                    s2.push_back(kind == ckNone ? value : value + 100000);
            }
        }
        e.Execute(s1, s2);
        LiteralEmitter ref{s1, s2, {}, {}};
        for (const auto &c : e.calls)
            ref.append(c.offset1, c.range, c.kind);
        // The remaining matches up to the end of sequence 1 mirror EmitMatchesThrough in
        // ScriptedEngine.
        while (ref.last.oldIndex1 < qint32(s1.size()) - 1)
            ref.match();
        // ASSERT stops at the first round where the two disagree, keeping the output short.
        ASSERT_EQ(diffcheck::describe(e.CompareList()), diffcheck::describe(ref.rows));
        ASSERT_EQ(diffcheck::validate(s1, s2, e.CompareList(), e.DiffStats()), "");
    }
}

TEST(DiffEngines, ClearResetsResultAndTotals)
{
    TNDDiff nd;
    TNPDiff np;
    const Seq s1{a, b, c}, s2{a, x};
    for (TDiffEngine *e : {static_cast<TDiffEngine *>(&nd), static_cast<TDiffEngine *>(&np)}) {
        ASSERT_TRUE(e->Execute(s1, s2));
        EXPECT_GT(e->Count(), 0);
        e->Clear();
        EXPECT_EQ(e->Count(), 0);
        EXPECT_EQ(e->DiffStats(), TDiffStats{});
        // A later run starts from a clean emission state.
        ASSERT_TRUE(e->Execute(s2, s2));
        EXPECT_EQ(diffcheck::describe(e->CompareList()),
                  diffcheck::describe({M(0, 0, a), M(1, 1, x)}));
    }
}

} // namespace
