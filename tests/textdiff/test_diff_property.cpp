/*
 * Random pairs of integer sequences are fed to both diff engines, and each result is checked by
 * diffcheck::validate against the two inputs and the engine's own stats. On smaller inputs, the ND
 * engine's script cost must equal diffcheck::shortestScript, and the NP engine's may only be equal
 * or higher. randomSeq makes unrelated pairs and mutate makes near copies with long common runs.
 * checkBoth runs one pair through both engines; because its ASSERTs only leave the helper, each
 * test loop checks HasFatalFailure to stop at the first broken pair. The last test checks that the
 * TDiff facade gives the same records as each engine called directly.
 */
#include "DiffCheck.h"
#include "textdiff/Diff.h"

#include <gtest/gtest.h>

#include <random>

using diffcheck::Seq;

namespace {

// Length is uniform over 0..maxLen inclusive, so empty sequences occur. Symbols run from 1 to
// alphabet, so alphabet 1 gives runs of equal items only.
Seq randomSeq(std::mt19937 &rng, int maxLen, quint32 alphabet)
{
    std::uniform_int_distribution<int> len(0, maxLen);
    std::uniform_int_distribution<quint32> sym(1, alphabet);
    Seq s(size_t(len(rng)));
    for (auto &v : s)
        v = sym(rng);
    return s;
}

// Sequence 2 made from sequence 1 by a few random inserts, deletes and
// replacements: the shape of real edits, with long common runs.
Seq mutate(std::mt19937 &rng, const Seq &s, quint32 alphabet, int edits)
{
    Seq out = s;
    std::uniform_int_distribution<quint32> sym(1, alphabet);
    for (int e = 0; e < edits; ++e) {
        // op 0 inserts, 1 erases, 2 replaces. For an insert, pos may equal size, which appends:
        // size 5 gives pos in 0..5, while erase and replace get 0..4.
        const int op = int(rng() % 3);
        const size_t pos = out.empty() ? 0 : rng() % (out.size() + (op == 0 ? 1 : 0));
        // An empty sequence has nothing to erase or replace, so every op on it becomes an insert
        // at position 0.
        if (op == 0 || out.empty())
            out.insert(out.begin() + qsizetype(std::min(pos, out.size())), sym(rng));
        else if (op == 1)
            out.erase(out.begin() + qsizetype(pos));
        else
            out[pos] = sym(rng);
    }
    return out;
}

void checkBoth(const Seq &s1, const Seq &s2, bool checkShortest)
{
    TNDDiff nd;
    TNPDiff np;
    ASSERT_TRUE(nd.Execute(s1, s2));
    ASSERT_TRUE(np.Execute(s1, s2));
    const std::string where = "s1=" + diffcheck::describe(s1) + " s2=" + diffcheck::describe(s2);
    // An empty string from validate means no mismatch was found; on failure the message carries
    // both inputs and the engine's records.
    ASSERT_EQ(diffcheck::validate(s1, s2, nd.CompareList(), nd.DiffStats()), "")
        << "ND " << where << "\n" << diffcheck::describe(nd.CompareList());
    ASSERT_EQ(diffcheck::validate(s1, s2, np.CompareList(), np.DiffStats()), "")
        << "NP " << where << "\n" << diffcheck::describe(np.CompareList());
    // This check applies to the NP engine only.
    for (const auto &r : np.CompareList())
        ASSERT_FALSE(r.Kind == ckModify && r.int1 == r.int2) << "NP " << where;
    if (checkShortest) {
        // ND must reach the shortest cost exactly, while NP is allowed a longer script but never a
        // shorter one.
        const int best = diffcheck::shortestScript(s1, s2);
        ASSERT_EQ(diffcheck::scriptCost(nd.DiffStats()), best) << "ND not shortest " << where;
        ASSERT_GE(diffcheck::scriptCost(np.DiffStats()), best) << where;
    }
}

TEST(DiffProperty, RandomSmallAlphabetPairsGiveValidScripts)
{
    std::mt19937 rng(20261212);
    for (int i = 0; i < 20000; ++i) {
        // The alphabet cycles through 1..4, so tiny alphabets with many equal items and ties come
        // up often.
        const quint32 alphabet = 1 + quint32(i % 4);
        const Seq s1 = randomSeq(rng, 12, alphabet);
        const Seq s2 = randomSeq(rng, 12, alphabet);
        checkBoth(s1, s2, true);
        if (HasFatalFailure())
            return;
    }
}

TEST(DiffProperty, RandomLongerPairsGiveValidScripts)
{
    std::mt19937 rng(4711);
    for (int i = 0; i < 2000; ++i) {
        const quint32 alphabet = 2 + quint32(i % 7);
        const Seq s1 = randomSeq(rng, 80, alphabet);
        // Odd rounds compare unrelated sequences; even rounds compare a sequence with a copy
        // carrying 1 + i % 9 edits, that is 1 to 9.
        const Seq s2 = (i % 2) ? randomSeq(rng, 80, alphabet) : mutate(rng, s1, alphabet, 1 + i % 9);
        checkBoth(s1, s2, true);
        if (HasFatalFailure())
            return;
    }
}

TEST(DiffProperty, LargeEditedSequencesGiveValidScripts)
{
    // Long enough to pass the points where the searches yield to the window.
    std::mt19937 rng(99);
    for (int i = 0; i < 30; ++i) {
        // Every third round uses 3 symbols and is dense with matches; the others use 5000 symbols,
        // so items rarely repeat.
        const quint32 alphabet = (i % 3 == 0) ? 3 : 5000;
        const Seq s1 = randomSeq(rng, 3000, alphabet);
        const Seq s2 = (i % 2) ? randomSeq(rng, 3000, alphabet) : mutate(rng, s1, alphabet, 400);
        // Only the first six pairs are also checked against shortestScript.
        checkBoth(s1, s2, i < 6);
        if (HasFatalFailure())
            return;
    }
}

TEST(DiffProperty, EngineAndFacadeAgree)
{
    std::mt19937 rng(7);
    TDiff diff;
    TNDDiff nd;
    TNPDiff np;
    // The three objects are reused for every pair, so stale state from one run would show up in
    // the next comparison.
    for (int i = 0; i < 300; ++i) {
        const Seq s1 = randomSeq(rng, 40, 3), s2 = randomSeq(rng, 40, 3);
        nd.Execute(s1, s2);
        np.Execute(s1, s2);
        ASSERT_TRUE(diff.Execute(s1, s2, algND));
        EXPECT_EQ(diffcheck::describe(diff.CompareList()), diffcheck::describe(nd.CompareList()));
        ASSERT_TRUE(diff.Execute(s1, s2, algNP));
        EXPECT_EQ(diffcheck::describe(diff.CompareList()), diffcheck::describe(np.CompareList()));
        // Stats are compared only against the NP engine here; the ND facade run is checked by its
        // records alone.
        EXPECT_EQ(diff.DiffStats(), np.DiffStats());
    }
}

} // namespace
