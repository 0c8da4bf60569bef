#include "game_state/dragons.h"

#include <gtest/gtest.h>

#include <set>

#include "core_utils/my_random.h"

namespace {

// The kinds that 400 draws for these counts came out as.
std::set<int> KindsDrawn(const std::vector<int>& counts) {
    std::set<int> kinds;
    for (int i = 0; i < 400; ++i) kinds.insert(DrawDragonKind(counts));
    return kinds;
}

TEST(Dragons, NextKindFollowsTheCollection) {
    BrinUtils::MyRandom::SetSeed(11);
    struct Case {
        std::vector<int> counts;
        std::set<int> kinds;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},  // none owned: any kind
        {{0, 2, 0, 0, 0}, {0, 2, 3, 4}},     // one owned: only the others
        {{1, 0, 0, 1, 0}, {1, 2, 4}},        // two owned: only the others
        {{1, 1, 1, 0, 0}, {0, 1, 2}},        // three owned: only those three again
        {{3, 0, 1, 0, 5}, {0, 2, 4}},
        {{1, 1, 0, 1, 1}, {0, 1, 3, 4}},  // four (a save from elsewhere): among the owned
        {{0, 1}, {0, 2, 3, 4}},           // a short list counts the missing kinds as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindsDrawn(c.counts), c.kinds) << ::testing::PrintToString(c.counts);
}

TEST(Dragons, GrantCountsTheDrawnKind) {
    BrinUtils::MyRandom::SetSeed(3);
    SaveData d;
    std::set<int> kinds;
    for (int i = 0; i < 30; ++i) kinds.insert(GrantDragon(d));
    int total = 0;
    for (int n : d.dragonNumList) total += n;
    EXPECT_EQ(total, 30) << "every grant is counted";
    EXPECT_EQ(kinds.size(), 3u) << "the first three differ, then only they recur";
    for (int k : kinds) EXPECT_GT(d.dragonNumList[k], 0);

    SaveData shortList;
    shortList.dragonNumList = {1};
    int kind = GrantDragon(shortList);
    EXPECT_EQ(shortList.dragonNumList.size(), 5u) << "a short list grows to the five kinds";
    EXPECT_NE(kind, 0);
    EXPECT_EQ(shortList.dragonNumList[kind], 1);
}

}  // namespace
