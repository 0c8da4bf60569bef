/*
 * Checks MyRandom's draws, picks, shuffles and splits by properties that must hold for whatever
 * values come up, such as bounds, sums and element sets, and by frequencies with wide margins. The
 * generator is a shared static instance, so the fixture seeds it before each test to make runs
 * repeatable. Results whose order is random are sorted before they are compared. Invalid or empty
 * input is expected to return a defined fallback, in one case with a logged error.
 */
#include "core_utils/my_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "platform/core/log.h"

using BrinUtils::MyRandom;

namespace {

class MyRandomTest : public ::testing::Test {
  protected:
    // Runs before each test, so the generator's state does not depend on which tests ran earlier
    // or on one that destroyed the instance.
    void SetUp() override { MyRandom::SetSeed(12345); }
};

TEST_F(MyRandomTest, RangeStaysInsideHalfOpenInterval) {
    // Equal bounds are accepted and return that bound, although the half-open interval is empty.
    EXPECT_EQ(MyRandom::Range(3, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = MyRandom::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = MyRandom::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
    // With 2000 draws over five values, missing one is practically impossible for a uniform
    // source, so a smaller set points to a range error.
    EXPECT_EQ(seen.size(), 5u);
    // The width of this range, 2^32 - 1, does not fit in int32, so the span has to be computed in
    // a wider or unsigned type.
    int full = MyRandom::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(full, INT32_MAX);
    reef::LogCapture log;
    // Reversed bounds return the first argument and log exactly one error.
    EXPECT_EQ(MyRandom::Range(5, 2), 5);
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 1);
}

TEST_F(MyRandomTest, SeedRepeatsTheSequence) {
    std::vector<int> a, b;
    MyRandom::SetSeed(7);
    for (int i = 0; i < 20; ++i) a.push_back(MyRandom::Range(0, 1000));
    // Setting the same seed again restarts the sequence from its beginning.
    MyRandom::SetSeed(7);
    for (int i = 0; i < 20; ++i) b.push_back(MyRandom::Range(0, 1000));
    EXPECT_EQ(a, b);
    MyRandom::Destroy();  // a fresh instance is seeded from the clock and still works
    EXPECT_LT(MyRandom::Range(0, 10), 10);
}

TEST_F(MyRandomTest, WeightIndexFollowsWeights) {
    std::map<int, int> hits;
    const std::vector<int32_t> w{1, 0, 3};
    for (int i = 0; i < 4000; ++i) hits[MyRandom::WeightIndex(w)]++;
    EXPECT_EQ(hits.count(1), 0u);  // a zero weight is never drawn
    EXPECT_EQ(hits.count(-1), 0u);
    // Index 2 holds 3 of the total weight 4, hence 0.75. Over 4000 draws the standard deviation is
    // about 0.007, so a margin of 0.05 leaves ample room.
    EXPECT_NEAR(hits[2] / 4000.0, 0.75, 0.05);
    // With no weight to draw from, whether the list is empty or sums to 0, the result is -1.
    // Callers must check it before using it as an index.
    EXPECT_EQ(MyRandom::WeightIndex(std::vector<int32_t>{}), -1);
    EXPECT_EQ(MyRandom::WeightIndex(std::vector<int32_t>{0, 0}), -1);
    // The limit cuts the weights considered: only index 0 remains.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MyRandom::WeightIndex(w, 1), 0);
}

TEST_F(MyRandomTest, ListPicks) {
    const std::vector<int> one{9}, empty;
    EXPECT_EQ(MyRandom::List(one), 9);
    // An empty list yields a default value, which for int is 0 and cannot be told apart from a
    // stored 0.
    EXPECT_EQ(MyRandom::List(empty), 0);
    const std::vector<char> xyz{'x', 'y', 'z'};
    for (int i = 0; i < 20; ++i) {
        // Picks are made without repetition and capped at the list's size: asking for 5 of 3
        // returns each element once.
        auto pick = MyRandom::ListMult(xyz, 5);
        ASSERT_EQ(pick.size(), 3u);
        std::sort(pick.begin(), pick.end());
        EXPECT_EQ(pick, xyz);
    }
    // A count of 0 still returns the element of a one-element list.
    EXPECT_EQ(MyRandom::ListMult(std::vector<char>{'x'}, 0), std::vector<char>{'x'});
    EXPECT_EQ(MyRandom::ListMult(xyz, 2).size(), 2u);
    // Weighted picks never take a zero-weight element while others remain.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(MyRandom::ListWeight(xyz, std::vector<int32_t>{1, 0, 1}), 'y');
        // An element already picked is not drawn again, so two picks from weights 5, 0, 5 must be
        // x and z in some order.
        auto two = MyRandom::ListMultWeight(xyz, std::vector<int32_t>{5, 0, 5}, 2);
        std::sort(two.begin(), two.end());
        EXPECT_EQ(two, (std::vector<char>{'x', 'z'}));
    }
    // When the weights are all 0, the requested number of elements is still returned.
    EXPECT_EQ(MyRandom::ListMultWeight(xyz, std::vector<int32_t>{0, 0, 0}, 3).size(), 3u);
}

TEST_F(MyRandomTest, ShuffleIsAPermutationAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        MyRandom::Shuffle(v);
        // A sorted copy proves that no element was lost or doubled, while v keeps its shuffled
        // order for the set.
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(v);
    }
    // Three elements have 3! = 6 orders, and about 100 of the 600 shuffles should land on each.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(MyRandomTest, SplitsAddUp) {
    for (int i = 0; i < 200; ++i) {
        auto parts = MyRandom::SplitInt(10, 3);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 10);
        // A part may be 0, so 0, 4, 6 is a valid split of 10.
        for (int p : parts) EXPECT_GE(p, 0);
        auto f = MyRandom::SplitFloat(6, 4);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_NEAR(std::accumulate(f.begin(), f.end(), 0.0f), 6.0f, 1e-4f);
    }
    EXPECT_EQ(MyRandom::SplitInt(7, 1), std::vector<int>{7});
    // A count of 0 is treated like 1: the amount comes back whole as a single part.
    EXPECT_EQ(MyRandom::SplitFloat(7, 0), std::vector<float>{7});
}

TEST_F(MyRandomTest, CirclesLieOnTheRing) {
    for (int i = 0; i < 200; ++i) {
        auto p = MyRandom::Circle2D(2, 3);
        EXPECT_GE(p.Length(), 2 - 1e-4f);
        EXPECT_LE(p.Length(), 3 + 1e-4f);
        EXPECT_LE(MyRandom::Circle2D(1).Length(), 1 + 1e-4f);
        // The third argument is the normal of the circle's plane. With either direction of the y
        // axis the points keep y at exactly 0, and without it the circle lies in the xy plane, so
        // z is 0.
        EXPECT_EQ(MyRandom::Circle3D(1, 2, {0, -1, 0}).y, 0);
        EXPECT_EQ(MyRandom::Circle3D(1, 2, {0, 1, 0}).y, 0);
        EXPECT_EQ(MyRandom::Circle3D(1, 2).z, 0);
    }
}

TEST_F(MyRandomTest, TestLogsTenDraws) {
    reef::LogCapture log;
    MyRandom::Instance()->Test();
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& line = log.Entries()[0].text;
    // Every draw is followed by a comma, the last one included, so ten commas mean ten draws.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 10);
    EXPECT_EQ(line.back(), ',');
}

}  // namespace
