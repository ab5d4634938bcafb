/*
 * Checks the range, seed and normalising functions of Orvane::Random at their edges: reversed and
 * equal bounds, the full 32-bit span and a repeated seed. The generator is shared static state, so
 * the fixture resets it before and after each test. Random results are checked by looping and
 * asserting bounds, not by exact values.
 */
#include "game/mission/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tests/support/LogCapture.h"

namespace {

class OrvaneRandom : public ::testing::Test {
protected:
    void SetUp() override { Orvane::Random::ResetForTests(); }
    void TearDown() override { Orvane::Random::ResetForTests(); }
};

TEST_F(OrvaneRandom, MaxBelowMinFails) {
    for (const bool inclusive : {false, true}) {
        try {
            Orvane::Random::Range(3, 2, inclusive);
            FAIL() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Random Range Max is less than Min");
        }
        // The fractional arguments pick the double form, which must refuse reversed bounds as
        // well.
        EXPECT_THROW(Orvane::Random::Range(3.5, 2.0, inclusive), std::out_of_range);
    }
}

TEST_F(OrvaneRandom, IntegerRangesKeepTheirEnds) {
    LogCapture log;
    EXPECT_EQ(Orvane::Random::Range(5, 5, false), 5);
    // With max exclusive, equal bounds still give min, and the logged range is 1 although 5 - 5 is
    // 0.
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"5 5 1 --- Values: min, max, range"});

    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const int32_t v = Orvane::Random::Range(0, 1, true);
        ASSERT_TRUE(v == 0 || v == 1) << v;
        seen.insert(v);
        const int32_t exclusive = Orvane::Random::Range(-3, 2, false);
        ASSERT_GE(exclusive, -3);
        ASSERT_LT(exclusive, 2);
    }
    // Both ends must turn up within the 200 draws, so the inclusive form can really return max.
    EXPECT_EQ(seen.size(), 2u);
    // The widest ranges neither overflow nor leave them.
    for (int i = 0; i < 50; ++i) {
        const int32_t wide = Orvane::Random::Range(INT32_MIN, INT32_MAX, true);
        (void)wide;
        EXPECT_GE(Orvane::Random::Range(INT32_MAX - 1, INT32_MAX, true), INT32_MAX - 1);
    }
}

TEST_F(OrvaneRandom, SeedsRepeatTheSequenceAndZeroKeepsASeed) {
    Orvane::Random::SetSeed(7, 9);
    const int32_t first = Orvane::Random::Range(0, 1000000, false);
    Orvane::Random::SetSeed(7, 9);
    EXPECT_EQ(Orvane::Random::Range(0, 1000000, false), first);
    Orvane::Random::SetSeed(7, 9);
    Orvane::Random::SetSeed(0, 0);  // changes neither seed
    // The seeds 7 and 9 were set again just before the zero call, so this first draw must match
    // the earlier one.
    EXPECT_EQ(Orvane::Random::Range(0, 1000000, false), first);
}

TEST_F(OrvaneRandom, DoubleRangesStayInside) {
    struct Case { double min, max; };
    const Case cases[] = {{2.25, 2.75}, {0.5, 3.5}, {-1.5, -0.2}, {-2.5, 4.0}, {7.0, 7.0}};
    for (const auto& c : cases) {
        for (int i = 0; i < 300; ++i) {
            const double v = Orvane::Random::Range(c.min, c.max, (i % 2) == 0);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
    // The target range comes before the source range: 5 is halfway through 0..10, so the result is
    // halfway through 0..100.
    EXPECT_DOUBLE_EQ(Orvane::Random::NormalizeBetween(5.0, 0.0, 100.0, 0.0, 10.0), 50.0);
}

}  // namespace
