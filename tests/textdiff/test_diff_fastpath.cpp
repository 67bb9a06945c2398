// The engines' fast paths against their plain forms on the same pairs: the
// search that skips the steps of a range with no equal pair, and rows streamed
// to a sink, must give exactly the rows, totals and progress calls of a plain run.
#include "DiffCheck.h"
#include "textdiff/Diff.h"

#include <gtest/gtest.h>

#include <random>

using diffcheck::Seq;

namespace {

struct Outcome {
    std::vector<TCompareRec> rows;
    TDiffStats stats;
    int hookCalls = 0;
};

// skip toggles the search's skipping of snakeless steps, and the hook counts progress calls. With
// streaming on, rows are gathered from the sink and the engine's own list must end empty. Without
// it, they are read from CompareList().
template <class Engine>
Outcome run(const Seq &a, const Seq &b, bool skip, bool stream)
{
    Engine e;
    Outcome o;
    e.SetSkipSnakelessSteps(skip);
    e.SetProgressHook([&] { ++o.hookCalls; });
    if (stream)
        e.SetRowSink([&](std::span<const TCompareRec> rows) { o.rows.insert(o.rows.end(), rows.begin(), rows.end()); });
    EXPECT_TRUE(e.Execute(a, b));
    if (stream)
        EXPECT_EQ(e.Count(), 0) << "the list keeps no row once all are handed on";
    else
        o.rows = e.CompareList();
    o.stats = e.DiffStats();
    return o;
}

// The plain run (no skipping, no sink) is the reference and must itself be a valid script. The
// skipping run, with and without streaming, must then equal it in rows, totals and number of
// progress calls.
template <class Engine>
void expectSameAsPlain(const Seq &a, const Seq &b, const char *name)
{
    const Outcome plain = run<Engine>(a, b, false, false);
    ASSERT_EQ(diffcheck::validate(a, b, plain.rows, plain.stats), "") << name;
    for (const bool stream : {false, true}) {
        const Outcome fast = run<Engine>(a, b, true, stream);
        ASSERT_EQ(fast.rows.size(), plain.rows.size()) << name << " stream=" << stream;
        ASSERT_TRUE(fast.rows == plain.rows)
            << name << " stream=" << stream << "\ns1=" << diffcheck::describe(a) << "\ns2=" << diffcheck::describe(b)
            << "\nplain: " << diffcheck::describe(plain.rows) << "\nfast:  " << diffcheck::describe(fast.rows);
        ASSERT_EQ(fast.stats, plain.stats) << name;
        ASSERT_EQ(fast.hookCalls, plain.hookCalls) << name;
    }
}

void expectBothSameAsPlain(const Seq &a, const Seq &b, const char *name)
{
    expectSameAsPlain<TNDDiff>(a, b, name);
    expectSameAsPlain<TNPDiff>(a, b, name);
}

// Gives n consecutive values starting at from. Sequences starting at 1 and at 100000 share no
// value at the sizes used here.
Seq run(quint32 from, int n)
{
    Seq s;
    for (int i = 0; i < n; ++i)
        s.push_back(from + quint32(i));
    return s;
}

Seq concat(std::initializer_list<Seq> parts)
{
    Seq s;
    for (const Seq &p : parts)
        s.insert(s.end(), p.begin(), p.end());
    return s;
}

// Every size from 0 to 72 on each side, 73 by 73 pairs. HasFatalFailure ends the loops after the
// first failed ASSERT instead of repeating it thousands of times.
TEST(DiffFastPath, UnrelatedPairsOfEverySmallShape)
{
    // No item in common: every step of the search is skipped or not, by size.
    for (int n1 = 0; n1 <= 72; ++n1)
        for (int n2 = 0; n2 <= 72; ++n2) {
            expectBothSameAsPlain(run(1, n1), run(100000, n2), "unrelated");
            if (HasFatalFailure())
                return;
        }
}

TEST(DiffFastPath, CraftedPairs)
{
    // The two sides of zeros and ones have no value in common, and zeros shares none with run(5,
    // 400), which spans 5..404.
    const Seq zeros(300, 0u), ones(300, 1u);
    const struct {
        const char *name;
        // Among these, anchors 1..5, 50..52 and 70..71 are shared between unrelated blocks of
        // different lengths, and one case places a's first items 1..3 inside b's unrelated
        // stretch.
        Seq a, b;
    } cases[] = {
        {"unrelated, long and lopsided", run(1, 3000), run(100000, 41)},
        {"unrelated, other way round", run(1, 37), run(100000, 2900)},
        {"unrelated, both long", run(1, 2500), run(100000, 2499)},
        {"all common", run(1, 2000), run(1, 2000)},
        {"one side empty", {}, run(1, 500)},
        {"other side empty", run(1, 500), {}},
        {"repeated lines against other repeated lines", zeros, ones},
        {"zero hashes against others", zeros, run(5, 400)},
        {"unrelated blocks between common anchors",
         concat({run(1, 5), run(1000, 400), run(50, 3), run(3000, 90), run(70, 2)}),
         concat({run(1, 5), run(2000, 350), run(50, 3), run(4000, 700), run(70, 2)})},
        {"common lines only in the middle", concat({run(1000, 300), run(1, 10), run(3000, 500)}),
         concat({run(2000, 600), run(1, 10), run(4000, 200)})},
        {"items of one side repeated inside the other's unrelated block",
         concat({run(1, 100), run(1000, 300)}), concat({run(2000, 250), run(1, 3), run(5000, 400)})},
        {"a long unrelated tail", concat({run(1, 6000), run(10000, 5000)}),
         concat({run(1, 6000), run(30000, 4500)})},
    };
    for (const auto &c : cases) {
        expectBothSameAsPlain(c.a, c.b, c.name);
        if (HasFatalFailure())
            return;
    }
}

// Random texts of unrelated blocks and shared lines, with repeats on each side.
Seq randomText(std::mt19937 &rng, quint32 ownBase, const Seq &shared)
{
    Seq s;
    const int blocks = int(rng() % 8);
    for (int k = 0; k < blocks; ++k) {
        const int kind = int(rng() % 4);
        const int len = int(rng() % 400);
        for (int i = 0; i < len; ++i) {
            if (kind == 0 && !shared.empty())
                s.push_back(shared[rng() % shared.size()]);
            else if (kind == 1 && !s.empty())
                s.push_back(s[rng() % s.size()]);
            else
                s.push_back(ownBase + rng() % 100000);
        }
    }
    return s;
}

TEST(DiffFastPath, RandomPairs)
{
    std::mt19937 rng(20261213);
    for (int i = 0; i < 300; ++i) {
        Seq shared;
        for (int k = int(rng() % 20); k > 0; --k)
            shared.push_back(1 + rng() % 50);
        const Seq a = randomText(rng, 1000000, shared), b = randomText(rng, 2000000, shared);
        expectBothSameAsPlain(a, b, "random");
        if (HasFatalFailure())
            return;
    }
}

// a has 30000 values below 5000, so it repeats heavily. b loses the 8900 items at 100..8999 and
// gains 7000 new values, each inserted at position 200 so they end in reverse order. 300 random
// overwrites then follow. Running it both ways tests long deletes and long adds.
TEST(DiffFastPath, StreamedRowsOfALongEditedText)
{
    // Rows leave in blocks while long runs of deletes stay open for folding.
    std::mt19937 rng(7);
    Seq a;
    for (int i = 0; i < 30000; ++i)
        a.push_back(rng() % 5000);
    Seq b = a;
    b.erase(b.begin() + 100, b.begin() + 9000);
    for (int i = 0; i < 7000; ++i)
        b.insert(b.begin() + 200, quint32(900000 + i));
    for (int i = 0; i < 300; ++i)
        b[size_t(rng() % b.size())] = rng() % 6000;
    expectBothSameAsPlain(a, b, "long edited");
    expectBothSameAsPlain(b, a, "long edited, other way round");
}

// The plain facade disables skipping, while the streamed one sets only a sink. The rows it hands
// on must equal the plain list, and its own list must end empty.
TEST(DiffFastPath, FacadeHandsTheSettingsToBothEngines)
{
    const Seq a = run(1, 900), b = concat({run(5000, 700), run(1, 3)});
    for (const TDiffAlgorithm alg : {algND, algNP}) {
        TDiff plain;
        plain.SetSkipSnakelessSteps(false);
        ASSERT_TRUE(plain.Execute(a, b, alg));
        TDiff streamed;
        std::vector<TCompareRec> rows;
        streamed.SetRowSink([&](std::span<const TCompareRec> r) { rows.insert(rows.end(), r.begin(), r.end()); });
        ASSERT_TRUE(streamed.Execute(a, b, alg));
        EXPECT_TRUE(rows == plain.CompareList()) << alg;
        EXPECT_EQ(streamed.DiffStats(), plain.DiffStats());
        EXPECT_EQ(streamed.Count(), 0);
    }
}

} // namespace
