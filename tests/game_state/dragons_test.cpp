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
        {{1, 1, 1, 0, 0}, {3, 4}},           // three owned: only the two still missing
        {{3, 0, 1, 0, 5}, {1, 3}},
        {{1, 1, 0, 1, 1}, {2}},              // four owned: the fifth, every time
        {{1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}},  // the set is complete: any of the five again
        {{7, 2, 1, 9, 4}, {0, 1, 2, 3, 4}},
        {{0, 1}, {0, 2, 3, 4}},              // a short list counts the missing kinds as none
        {{1, 1, 1, 1, 1, 0}, {0, 1, 2, 3, 4}},  // an entry past the five is no kind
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
    EXPECT_EQ(kinds.size(), 5u) << "every kind comes";
    for (int k : kinds) EXPECT_GT(d.dragonNumList[k], 0);

    SaveData five;
    std::set<int> firstFive;
    for (int i = 0; i < 5; ++i) firstFive.insert(GrantDragon(five));
    EXPECT_EQ(firstFive.size(), 5u) << "the first five dragons are the five kinds";

    SaveData shortList;
    shortList.dragonNumList = {1};
    int kind = GrantDragon(shortList);
    EXPECT_EQ(shortList.dragonNumList.size(), 5u) << "a short list grows to the five kinds";
    EXPECT_NE(kind, 0);
    EXPECT_EQ(shortList.dragonNumList[kind], 1);
}

TEST(Dragons, CollectionCompleteNeedsEveryFishAndEveryDragon) {
    struct Case {
        int unLockLevel;
        std::vector<int> dragons;
        bool complete;
    };
    const Case cases[] = {
        {33, {1, 1, 1, 1, 1}, true},
        {33, {4, 1, 2, 1, 9}, true},
        {32, {1, 1, 1, 1, 1}, false},  // the top fish not reached (a save from elsewhere)
        {33, {1, 1, 1, 1, 0}, false},
        {33, {1, 1, 1, 1}, false},  // a short list
        {0, {0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SaveData d;
        d.unLockLevel = c.unLockLevel;
        d.dragonNumList = c.dragons;
        EXPECT_EQ(CollectionComplete(d), c.complete) << c.unLockLevel << " " << ::testing::PrintToString(c.dragons);
    }
}

}  // namespace
