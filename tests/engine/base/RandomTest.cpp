/*
 * Checks the global random stream: a seed replays it, and its ranges keep to their bounds. Each
 * test seeds first, so the draws are the same on every run.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, SameSeedSameStream) {
    Random::seed(42);
    const int a = Random::range(0, 1000);
    const float b = Random::range(0.0f, 1.0f);
    Random::seed(42);
    // Repeats the draws in the same order, since the int and the float come from one stream.
    EXPECT_EQ(a, Random::range(0, 1000));
    EXPECT_EQ(b, Random::range(0.0f, 1.0f));
}

TEST(Random, IntRangeExcludesMaximumAndCoversTheRest) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2 to 2. With 2000 draws, missing one of the five is next to impossible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::range(4, 4), 4);
    // An empty or reversed range gives back the first argument.
    EXPECT_EQ(Random::range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideInclusiveBounds) {
    Random::seed(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}
