/*
 * Checks seeding and ranges of Random, whose state is shared through static calls, so each test
 * seeds it first.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <vector>

using reef::Random;

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<double> v;
        for (int i = 0; i < 16; ++i) v.push_back(Random::Value());
        return v;
    };
    EXPECT_EQ(draw(1), draw(1));
    EXPECT_NE(draw(1), draw(2));
}

TEST(RandomTest, DrawsStayInTheirRange) {
    Random::Seed(3);
    // Started at the opposite ends so that draws pull them apart. With 2000 even draws, missing
    // the lowest hundredth has odds of about 2 in a billion.
    double lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        double u = Random::Value();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5) << "an empty range gives its start";
}
