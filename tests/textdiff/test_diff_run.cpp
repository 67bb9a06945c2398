// Run control of the engines: the progress hook, re-entry, cancelling, limits.
#include "DiffCheck.h"
#include "textdiff/Diff.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

using diffcheck::Seq;

namespace {

// n items, all different from every item of the other sequence.
Seq distinct(int n, quint32 base)
{
    Seq s(static_cast<size_t>(n));
    std::iota(s.begin(), s.end(), base);
    return s;
}

template <class Engine>
int hookCalls(const Seq &s1, const Seq &s2)
{
    Engine e;
    int calls = 0;
    e.SetProgressHook([&] { ++calls; });
    EXPECT_TRUE(e.Execute(s1, s2));
    EXPECT_EQ(diffcheck::validate(s1, s2, e.CompareList(), e.DiffStats()), "");
    return calls;
}

TEST(DiffRun, ProgressHookIsCalledOnlyInLongSearches)
{
    // Unrelated sequences of n items need a search depth of about n in the
    // O(ND) engine (hook every 200) and n/2 in the O(NP) engine (steps 1023 mod 1024).
    EXPECT_EQ(hookCalls<TNDDiff>(distinct(190, 1), distinct(190, 10000)), 0);
    EXPECT_GT(hookCalls<TNDDiff>(distinct(420, 1), distinct(420, 10000)), 0);
    EXPECT_EQ(hookCalls<TNPDiff>(distinct(1900, 1), distinct(1900, 10000)), 0);
    EXPECT_GT(hookCalls<TNPDiff>(distinct(2200, 1), distinct(2200, 10000)), 0);
    // A long but easy comparison never yields.
    Seq big = distinct(200000, 1), edited = big;
    edited[1000] = 999999999;
    EXPECT_EQ(hookCalls<TNDDiff>(big, edited), 0);
    EXPECT_EQ(hookCalls<TNPDiff>(big, edited), 0);
}

template <class Engine>
void checkReentryRefused()
{
    const Seq s1 = distinct(3000, 1), s2 = distinct(2500, 100000);
    Engine reference;
    ASSERT_TRUE(reference.Execute(s1, s2));

    Engine e;
    const Seq other1{1, 2}, other2{3};
    int refused = 0;
    e.SetProgressHook([&] {
        EXPECT_TRUE(e.Executing());
        if (!e.Execute(other1, other2))
            ++refused;
    });
    ASSERT_TRUE(e.Execute(s1, s2));
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(e.Executing());
    EXPECT_EQ(diffcheck::describe(e.CompareList()), diffcheck::describe(reference.CompareList()));
    EXPECT_EQ(e.DiffStats(), reference.DiffStats());
}

TEST(DiffRun, NestedExecuteIsRefusedAndLeavesTheRunAlone)
{
    checkReentryRefused<TNDDiff>();
    checkReentryRefused<TNPDiff>();
}

template <class Engine>
void checkCancel()
{
    const Seq s1 = distinct(3000, 1), s2 = distinct(3000, 100000);
    Engine e;
    ASSERT_TRUE(e.Execute(Seq{1, 2, 3}, Seq{1, 3}));   // a previous result to lose
    int calls = 0;
    e.SetProgressHook([&] {
        ++calls;
        e.Cancel();
    });
    EXPECT_FALSE(e.Execute(s1, s2));
    EXPECT_EQ(calls, 1);   // the search stops at the check right after the hook
    EXPECT_TRUE(e.Cancelled());
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.DiffStats(), TDiffStats{});
    EXPECT_FALSE(e.Executing());
    // The next run starts uncancelled.
    e.SetProgressHook({});
    EXPECT_TRUE(e.Execute(Seq{1, 2}, Seq{2}));
    EXPECT_FALSE(e.Cancelled());
    EXPECT_EQ(e.Count(), 2);
}

TEST(DiffRun, CancelEmptiesTheResult)
{
    checkCancel<TNDDiff>();
    checkCancel<TNPDiff>();
}

template <class Engine>
void checkHookCannotBreakTheRun()
{
    const Seq s1 = distinct(3000, 1), s2 = distinct(2800, 100000);
    Engine reference;
    ASSERT_TRUE(reference.Execute(s1, s2));

    // Clearing from inside the run would pull the records from under it.
    Engine e;
    e.SetProgressHook([&] { e.Clear(); });
    ASSERT_TRUE(e.Execute(s1, s2));
    EXPECT_EQ(diffcheck::describe(e.CompareList()), diffcheck::describe(reference.CompareList()));

    // A failure inside the hook ends the run with an empty result, not half a script.
    e.SetProgressHook([] { throw std::runtime_error("window closed"); });
    EXPECT_THROW(e.Execute(s1, s2), std::runtime_error);
    EXPECT_FALSE(e.Executing());
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.DiffStats(), TDiffStats{});
    e.SetProgressHook({});
    ASSERT_TRUE(e.Execute(s1, s2));
    EXPECT_EQ(e.DiffStats(), reference.DiffStats());
}

TEST(DiffRun, ProgressHookCannotBreakTheRun)
{
    checkHookCannotBreakTheRun<TNDDiff>();
    checkHookCannotBreakTheRun<TNPDiff>();
}

TEST(DiffRun, FacadeRefusesNestingAndReportsCancel)
{
    TDiff diff;
    EXPECT_EQ(diff.DiffAlgorithm(), algNP);
    const Seq s1 = distinct(3000, 1), s2 = distinct(3000, 100000);
    int nested = 0;
    diff.SetProgressHook([&] {
        if (!diff.Execute(Seq{1}, Seq{2}, algND))
            ++nested;
        diff.SetDiffAlgorithm(algND);   // ignored while running
        diff.Cancel();
    });
    // The engine's own result is not passed on: a cancelled run still returns true.
    EXPECT_TRUE(diff.Execute(s1, s2, algNP));
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(diff.Cancelled());
    EXPECT_EQ(diff.DiffAlgorithm(), algNP);
    EXPECT_EQ(diff.Count(), 0);

    diff.SetProgressHook({});
    EXPECT_TRUE(diff.Execute(Seq{5, 6}, Seq{6}, algND));
    EXPECT_FALSE(diff.Cancelled());
    EXPECT_EQ(diff.DiffAlgorithm(), algND);
    EXPECT_EQ(diff.Count(), 2);
    EXPECT_EQ(diff.DiffStats(), (TDiffStats{1, 0, 1, 0}));
    diff.Clear();
    EXPECT_EQ(diff.Count(), 0);
}

TEST(DiffRun, DifferenceAlgorithmRefusesSequencesBeyondItsLimitClearly)
{
    TNDDiff nd;
    ASSERT_TRUE(nd.Execute(Seq{1}, Seq{2}));
    const Seq tooLong(size_t(TNDDiff::MaxItems) + 1, 7u);
    const Seq small{7};
    try {
        nd.Execute(tooLong, small);
        FAIL() << "no error";
    } catch (const EDiffError &e) {
        EXPECT_NE(std::string(e.what()).find("16777214"), std::string::npos);
    }
    EXPECT_FALSE(nd.Executing());
    EXPECT_EQ(nd.Count(), 0);
    EXPECT_THROW(nd.Execute(small, tooLong), EDiffError);
    // The limit itself is served.
    const Seq atLimit(size_t(TNDDiff::MaxItems), 7u);
    Seq edited = atLimit;
    edited[5] = 8;
    ASSERT_TRUE(nd.Execute(atLimit, edited));
    EXPECT_EQ(nd.DiffStats(), (TDiffStats{TNDDiff::MaxItems - 1, 0, 0, 1}));
}

} // namespace
