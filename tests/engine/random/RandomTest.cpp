/*
 * Checks a shared, seedable random generator: the same seed or state must replay the same draws,
 * integer ranges leave out their second argument, and float ranges can return both ends. The
 * generator is static, so each test seeds it or sets its state before drawing.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Random;

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const Random::State start = Random::GetState();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    // Rewinds to the state taken right after seeding, so the second loop must repeat the same
    // twenty draws.
    Random::SetState(start);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, again);
    Random::InitState(43);
    std::vector<int> other;
    for (int i = 0; i < 20; ++i) other.push_back(Random::Range(0, 1000));
    EXPECT_NE(first, other);
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    EXPECT_EQ(Random::Range(3, 3), 3);
    std::set<int> reversed;
    // With the bounds reversed the first argument is still the included one: from 3 down to, but
    // not reaching, 1.
    for (int i = 0; i < 2000; ++i) reversed.insert(Random::Range(3, 1));
    EXPECT_EQ(reversed, (std::set<int>{2, 3}));
    for (int i = 0; i < 2000; ++i) {
        // The span is 4294967295, too wide for a signed 32-bit difference.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    // states whose next output has all 23 low bits set, and none of them
    Random::SetState({0, 0, 0, 0x7FFFF0});
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    Random::SetState({0, 0, 0, 0});
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

}  // namespace
