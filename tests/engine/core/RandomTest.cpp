/*
 * Checks the seeded random generator. The draws come from static calls on shared state, so each
 * test seeds it first and does not depend on the tests that ran before. Integer ranges leave out
 * the second bound, float ranges may return it, and a saved state replays the draws that followed
 * it.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace Engine;

TEST(RandomTest, IntegerRangeExcludesItsTopAndReachesEveryOtherValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(0, 1), 0);  // a one-element range: the index of a single item
    // The second argument stays the excluded end even when it is the smaller one. The wide range
    // spans 2^32 - 1 values, a difference too large for an int.
    for (int i = 0; i < 200; ++i) {
        int swapped = Random::Range(5, 2);  // (2, 5]
        ASSERT_GT(swapped, 2);
        ASSERT_LE(swapped, 5);
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(0.f, 360.f);
        ASSERT_GE(r, 0.f);
        ASSERT_LE(r, 360.f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    // The ends themselves are values the generator can give: the largest and smallest 24-bit draws.
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    // Taken after reseeding and before the first draw, so restoring it must give first[0] again.
    auto state = Random::GetState();
    std::vector<int> second;
    for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, second);
    Random::SetState(state);
    EXPECT_EQ(Random::Range(0, 1000), first[0]);
}
