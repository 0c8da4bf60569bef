/*
 * Checks a merge board of twelve slots, both by calling the board directly and by dragging with
 * the pointer. Init hands stored data to the board as JSON and starts it; the tests then change
 * composeData or call the board, and read back slots, timers, gold and messages. TestBoard and
 * TestSlot write down what their base classes report to them. Data changes at once while a
 * composing slot keeps its old picture, so the two are checked apart. The clock, the random seed
 * and the first-start flag are shared state and are set anew for each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core_utils/my_random.h"
#include "events/global_event.h"
#include "merge_board_kit/base_compose_board.h"
#include "merge_board_kit/base_compose_slot.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/json_record.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

using namespace ComposeSystem;
using reef::Node;

namespace {

class TestBoard final : public BaseComposeBoard {
    REEF_COMPONENT(TestBoard)
  public:
    int limit = ComposeConfig::ComposeMaxLevel;
    std::vector<ComposeMessage> messages;
    std::vector<double> offline;
    std::vector<int> upgrades;
    int saves = 0;
    void OnUpgradeWeaponItem(int next) override { upgrades.push_back(next); }
    void OnGetOfflineReward(double reward) override { offline.push_back(reward); }
    void OnGetProduceGold(reef::Vec3, double) override {}
    void OnShowComposeEffect(reef::Vec3, int) override {}
    void ShowChestOpenEffect(reef::Vec3, int, int) override {}
    void RefreshUIButtons() override {}
    int GetComposeLimitLevel() override { return limit; }
    void OnBoardComposeMessage(ComposeMessage m) override { messages.push_back(m); }
    void RunOfflineCheck() { OfflineRewardCheck(); }
  protected:
    void PersistSave() override { ++saves; }
};

class TestSlot final : public BaseComposeSlot, public IComposeSlotIcon {
    REEF_COMPONENT(TestSlot)
  public:
    int shown = -100;
    std::vector<int> animations;
    void OnCreate() override {
        // The slot serves as its own icon. The pointer is set before the base OnCreate, so that it
        // is in place for whatever that call does.
        slotIcon = this;
        BaseComposeSlot::OnCreate();
    }
    void Init(int level) override { shown = level; }
    void SetIconTips(std::string_view) override {}
    void ComposeAnimate(int a, int b, int next) override {
        BaseComposeSlot::ComposeAnimate(a, b, next);
        animations.push_back(next);
    }
    void OpenChest() override {
        BaseComposeSlot::OpenChest();
        if (IsChestType()) CheckOpenChest();
    }
    void Finish(int next) { FinishCompose(next); }
};

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed time makes the time away an exact number of seconds, and a fixed seed gives the
        // random ranks and chests the same sequence in each run.
        reef::WallClock::SetManual({2024, 1, 1, 12, 0, 0});
        BrinUtils::MyRandom::SetSeed(1);
        // The flag is static and InitBoard sets it, so without this reset the first InitBoard of a
        // later test would count as a second one and could pay for time away.
        BaseComposeBoard::firstEnterCheck = false;
        canvas = reef::Canvas::Create("Canvas");
        Node* root = canvas->GetNode();
        Node* layout = Box("slots", root, {0, 0}, {1080, 1920}, false);
        for (int i = 0; i < kSlotCount; ++i) {
            // Two rows of six: slot 7 has i % 6 = 1 and i / 6 = 1, which puts it at x -300 + 120 =
            // -180 and y 600 - 120 = 480. Slots are 100 wide at steps of 120, which leaves a gap
            // of 20 between neighbours.
            Node* s = Box("slot" + std::to_string(i), layout, {-300.f + (i % 6) * 120, 600.f - (i / 6) * 120}, {100, 100}, true);
            Node* icon = Box("icon", s, {0, 0}, {80, 80}, true);
            auto* slot = s->AddComponent<TestSlot>();
            slot->itemIcon = icon;
            slots.push_back(slot);
        }
        deleteArea = Box("delete", root, {0, -600}, {100, 100}, true);
        deleteArea->AddComponent<ComposeDropArea>()->areaType = "delete";
        board = Node::Create("board")->AddComponent<TestBoard>();
        board->slotLayout = layout;
    }
    void TearDown() override { reef::WallClock::UseSystem(); }
    static Node* Box(const std::string& name, Node* parent, reef::Vec2 at, reef::Vec2 size, bool image) {
        Node* n = Node::Create(name, parent);
        reef::RectLayout::GetOrAdd(n)->Place({0.5f, 0.5f}, at, size);
        if (image) n->AddComponent<reef::Image>();
        return n;
    }
    // Goes through the stored form, so the loading rules apply, such as chests being dropped.
    // Slots not listed keep their default, 0. The list may hold at most kSlotCount values, as the
    // index is not checked. A repeated call replaces the slots of the case before.
    void Init(std::vector<int32_t> slotValues) {
        BoardData d;
        for (size_t i = 0; i < slotValues.size(); ++i) d.slots[i] = slotValues[i];
        board->SetComposeBoardJson(reef::ToJson(d));
        board->InitBoard();
    }
    reef::Vec2 Centre(int i) { return slots[i]->GetNode()->Position().xy(); }
    void Drag(reef::Vec2 from, reef::Vec2 to) {
        auto& input = engine.Service<reef::UiSystem>();
        input.QueuePress(from);
        engine.Step(1 / 60.0);
        for (int k = 1; k <= 6; ++k) {
            input.QueueMove(from + (to - from) * (k / 6.0f));
            engine.Step(1 / 60.0);
        }
        input.QueueRelease(to);
        engine.Step(1 / 60.0);
    }
    reef::Engine engine;
    reef::Canvas* canvas = nullptr;
    Node* deleteArea = nullptr;
    TestBoard* board = nullptr;
    std::vector<TestSlot*> slots;
};

TEST_F(BoardTest, EqualItemsMergeIntoTheNextRankOnTheTarget) {
    Init({3, 0, 3});
    board->composeData.timers[0] = 7;
    EXPECT_TRUE(board->TryMatchTwo(0, 2));
    // The first index is the source and the second the target: 3 onto 3 leaves a 4 on the target.
    // The source is emptied together with its timer, so an item placed there later does not
    // inherit the 7.
    EXPECT_EQ(board->composeData.slots[2], 4);
    EXPECT_EQ(board->composeData.slots[0], 0);
    EXPECT_EQ(board->composeData.timers[0], 0);
    EXPECT_EQ(slots[2]->animations, (std::vector<int>{4}));
    EXPECT_TRUE(slots[2]->IsComposing());
    EXPECT_EQ(slots[2]->shown, 3) << "a composing slot keeps its picture until the animation ends";
    EXPECT_EQ(slots[0]->shown, 0);
    slots[2]->Finish(4);
    EXPECT_EQ(slots[2]->shown, 4);
    EXPECT_FALSE(slots[2]->IsComposing());
    EXPECT_FALSE(board->TryMatchTwo(2, 2)) << "an item dropped on its own slot changes nothing";
}

TEST_F(BoardTest, OutOfRangeIndicesChangeNothing) {
    // Clamping either index would land on slot 0 or 11, each holding a rank-3 item.
    struct Case { int a, b; };
    // With clamping, {0, 12} would become 0 onto 11 and merge the two 3s into a 4, and {12, 0}
    // would do so the other way round. {-1, 0} would turn into 0 onto 0, which is refused anyway,
    // so the pairs that reach from one end to the other tell the two behaviours apart.
    for (Case c : {Case{-1, 0}, Case{12, 11}, Case{0, 12}, Case{-1, 11}, Case{12, 0}, Case{-5, -1}, Case{99, 12}}) {
        Init({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
        EXPECT_FALSE(board->TryMatchTwo(c.a, c.b)) << c.a << " onto " << c.b;
        EXPECT_EQ(board->composeData.slots[0], 3) << c.a << " onto " << c.b;
        EXPECT_EQ(board->composeData.slots[11], 3) << c.a << " onto " << c.b;
        EXPECT_TRUE(slots[0]->animations.empty() && slots[11]->animations.empty());
    }
}

TEST_F(BoardTest, MergesAtTheLimitAreRefusedWithTheRightMessage) {
    struct Case { int limit, rank; ComposeMessage message; };
    // Rank 39 at limit 39 is held back by the limit alone and gets the limit message. Rank 40 is
    // the top rank, and its own message wins although the limit of 40 is reached too.
    for (Case c : {Case{39, 39, ComposeMessage::LIMIT_COMPOSE_LEVEL}, Case{40, 40, ComposeMessage::MAX_COMPOSE_LEVEL},
                   Case{12, 12, ComposeMessage::LIMIT_COMPOSE_LEVEL}}) {
        board->limit = c.limit;
        board->messages.clear();
        Init({c.rank, c.rank});
        EXPECT_FALSE(board->TryMatchTwo(0, 1));
        EXPECT_EQ(board->messages, (std::vector<ComposeMessage>{c.message}));
        EXPECT_EQ(board->composeData.slots[0], c.rank);
        EXPECT_EQ(board->composeData.slots[1], c.rank);
    }
}

TEST_F(BoardTest, MovesAndSwapsCarryTheTimersWithTheItems) {
    Init({5, 0, 2, ComposeConfig::ChestNormalID});
    board->composeData.timers = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(board->TryMatchTwo(0, 1));  // onto an empty slot: moves
    EXPECT_EQ(board->composeData.slots[0], 0);
    EXPECT_EQ(board->composeData.slots[1], 5);
    // A move exchanges the two timers, 1 and 2, where a merge clears the one at the source.
    EXPECT_EQ(board->composeData.timers[0], 2);
    EXPECT_EQ(board->composeData.timers[1], 1);
    EXPECT_TRUE(board->TryMatchTwo(1, 2));  // unequal: swap
    EXPECT_EQ(board->composeData.slots[1], 2);
    EXPECT_EQ(board->composeData.slots[2], 5);
}

TEST_F(BoardTest, BuyingReportsSpaceBeforeGoldAndPicksTheNextRank) {
    Init({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    board->SetGold(0);
    EXPECT_FALSE(board->BuyComposeItem());
    EXPECT_EQ(board->messages.back(), ComposeMessage::NO_SPACE);
    board->RemoveSlot(4);
    EXPECT_FALSE(board->BuyComposeItem());
    EXPECT_EQ(board->messages.back(), ComposeMessage::NO_GOLD);

    // With the highest rank at 10 the next item is one of 6, 7 and 8, that is 4 to 2 below it.
    // Each round frees slot 4, the only space, and puts the next rank back to 1, which holds the
    // price at 10 and leaves 990 of 1000. Sixty rounds give all three ranks ample chance to turn
    // up.
    board->SetHighestComposeLevel(10);
    std::set<int> ranks;
    for (int i = 0; i < 60; ++i) {
        board->RemoveSlot(4);
        board->SetGold(1000);
        board->composeData.buyNextItemRank = 1;
        ASSERT_TRUE(board->BuyComposeItem());
        EXPECT_EQ(board->composeData.slots[4], 1);
        EXPECT_EQ(board->Gold(), 990);
        ranks.insert(board->composeData.buyNextItemRank);
    }
    EXPECT_EQ(ranks, (std::set<int>{6, 7, 8}));
    EXPECT_EQ(board->messages.back(), ComposeMessage::BUY_COMPOSE_ITEM_SUCCESS);
    // Here 4 to 2 below the highest would be -2 to 0, so whichever is drawn has to be raised to 1.
    board->SetHighestComposeLevel(2);
    board->RemoveSlot(4);
    board->SetGold(1000);
    board->BuyComposeItem();
    EXPECT_EQ(board->composeData.buyNextItemRank, 1) << "never below rank 1";
}

// Gold exactly the price buys the item and leaves nothing; a cent short is refused and
// takes nothing.
TEST_F(BoardTest, BuyingAtTheExactPriceSucceeds) {
    struct Case {
        double gold;
        bool bought;
        double left;
    };
    for (const Case c : {Case{9.99, false, 9.99}, Case{10, true, 0}, Case{10.01, true, 0.01}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.gold);
        Init({});
        board->composeData.buyNextItemRank = 1;  // costs 10
        board->SetGold(c.gold);
        EXPECT_EQ(board->BuyComposeItem(), c.bought);
        // 10.01 - 10 is not exactly 0.01 in binary floating point, hence the tolerance.
        EXPECT_NEAR(board->Gold(), c.left, 1e-9);
        EXPECT_EQ(board->composeData.slots[0], c.bought ? 1 : 0);
        EXPECT_EQ(board->messages.back(),
                  c.bought ? ComposeMessage::BUY_COMPOSE_ITEM_SUCCESS : ComposeMessage::NO_GOLD);
    }
}

TEST_F(BoardTest, FlyChestFillsTheFreeSlotsAndKeepsTheRest) {
    Init({1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0});
    board->OpenFlyChest();
    for (int i = 9; i < 12; ++i) EXPECT_EQ(board->composeData.slots[i], ComposeConfig::ChestBestID);
    // Three chests found room and five are still owed. RemoveSlot refreshes the board, so freeing
    // slot 0 places one more and leaves four.
    EXPECT_EQ(board->chestOpenRewardCount, 5);
    board->RemoveSlot(0);
    EXPECT_EQ(board->composeData.slots[0], ComposeConfig::ChestBestID) << "the next refresh places one";
    EXPECT_EQ(board->chestOpenRewardCount, 4);
    EXPECT_TRUE(slots[0]->IsChestType());
}

TEST_F(BoardTest, ChestsAreDroppedOnLoadAndTouchedChestsOpenIntoRankOne) {
    Init({ComposeConfig::ChestBestID, 4});
    EXPECT_EQ(board->composeData.slots[0], 0);
    board->AddOneChest();
    EXPECT_EQ(board->composeData.slots[0], ComposeConfig::ChestNormalID);
    EXPECT_TRUE(board->composeData.HasChest());
    engine.RunFrames(3);
    EXPECT_GT(slots[0]->ChestTime(), 0);
    slots[0]->OpenChest();
    EXPECT_EQ(board->composeData.slots[0], 1);
    EXPECT_TRUE(slots[0]->IsComposing());
    engine.RunSeconds(1);
    EXPECT_FALSE(slots[0]->IsComposing());
    EXPECT_EQ(slots[0]->shown, 1);
    auto stored = reef::FromJson<BoardData>(board->ComposeBoardJson());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->slots[0], 1) << "the opened item is saved";
}

TEST_F(BoardTest, ChestTimerWrapsAtTheOpeningWait) {
    Init({});
    board->AddOneChest();
    // The wait ends between the two readings, after 4.9 and 5.1 seconds: the first is still close
    // to 4.9, the second has started over and is about 0.1 for a wait of 5.
    engine.RunSeconds(4.9);
    EXPECT_NEAR(slots[0]->ChestTime(), 4.9f, 0.05f);
    engine.RunSeconds(0.2);
    EXPECT_LT(slots[0]->ChestTime(), 0.2f);
}

TEST_F(BoardTest, AfterFiveMergesAChestMayAppear) {
    Init({1, 1});
    int chests = 0;
    for (int round = 0; round < 20; ++round) {
        // The merge below would take the counter past five, where a chest comes by chance.
        // Clearing the board leaves slot 0 free for it and makes HasChest speak of this round
        // alone.
        board->_composeCounter = 5;
        board->composeData.slots = std::vector<int32_t>(kSlotCount, 0);
        board->OnGetOneCompose({}, 2);
        if (board->composeData.HasChest()) {
            ++chests;
            EXPECT_EQ(board->composeData.slots[0], ComposeConfig::ChestNormalID);
            EXPECT_EQ(board->_composeCounter, 0);
        } else {
            EXPECT_EQ(board->_composeCounter, 5) << "capped at 5 while no chest came";
        }
    }
    EXPECT_GT(chests, 3);
    EXPECT_LT(chests, 17);
}

int g_announced = 0;
void Announce(int rank) { g_announced = rank; }

TEST_F(BoardTest, ANewHighestRankIsAnnouncedAndSaved) {
    Init({});
    board->SetHighestComposeLevel(3);
    g_announced = 0;
    // Kept in a variable because the same callback has to be passed again to remove it; the
    // registration is not tied to this test's board.
    BrinEvents::Callback<int> cb(&Announce);
    BrinEvents::GlobalEvent::Addlistener(ComposeEvents::OnUpgradeWeapon, cb);
    board->OnGetOneCompose({}, 3);
    EXPECT_EQ(g_announced, 0);
    board->OnGetOneCompose({}, 4);
    EXPECT_EQ(g_announced, 4);
    EXPECT_EQ(board->HighestComposeLevel(), 4);
    EXPECT_EQ(board->upgrades, (std::vector<int>{4}));
    BrinEvents::GlobalEvent::Removelistener(ComposeEvents::OnUpgradeWeapon, cb);
}

TEST_F(BoardTest, IncomeCountsItemsOnlyAndTriplesWhileSpedUp) {
    Init({3, 0, 5, 0});
    // Each item brings 1 whatever its rank, so ranks 3 and 5 make 2, and the speed-up further down
    // turns that into 2 * 3 = 6.
    EXPECT_EQ(BaseComposeBoard::ProduceGold, 2);
    board->AddOneChest();
    EXPECT_EQ(BaseComposeBoard::ProduceGold, 2) << "chests and empty slots earn nothing";
    board->composeData.speedUpTime = 10;
    board->RefreshData();
    EXPECT_EQ(BaseComposeBoard::ProduceGold, 6);
}

TEST_F(BoardTest, OfflineRewardCapsTheTimeAwayAndCountsSpeedUpThrice) {
    Init({7});
    board->composeData.exitTimeStamp = BaseComposeBoard::NowMilliseconds() - 10LL * 3600 * 1000;
    board->composeData.speedUpTime = 2;
    board->SetGold(5);
    board->RunOfflineCheck();
    ASSERT_EQ(board->offline.size(), 1u);
    // One item earns 1 a second. Ten hours, 36000 seconds, are cut to 21600; 2 of them count three
    // times, which is 6, and the other 21598 once, which gives 21604.
    EXPECT_DOUBLE_EQ(board->offline[0], 2 * 3 + (21600 - 2));
    EXPECT_DOUBLE_EQ(board->Gold(), 5 + 21604);
    EXPECT_EQ(board->composeData.exitTimeStamp, BaseComposeBoard::NowMilliseconds());
    const int saves = board->saves;
    engine.RunSeconds(0.6);
    EXPECT_GT(board->saves, saves) << "saved half a second later";
    board->composeData.exitTimeStamp = 0;
    board->RunOfflineCheck();
    EXPECT_EQ(board->offline.size(), 1u) << "no stamp: no payout";
}

TEST_F(BoardTest, OnlyASecondInitialisationPaysTimeAway) {
    BoardData d;
    d.slots[0] = 1;
    d.exitTimeStamp = BaseComposeBoard::NowMilliseconds() - 100 * 1000;
    board->SetComposeBoardJson(reef::ToJson(d));
    board->InitBoard();
    EXPECT_TRUE(board->offline.empty());
    EXPECT_TRUE(BaseComposeBoard::firstEnterCheck);
    // The first call only raised the flag; this one finds it set and pays one item for 100
    // seconds.
    board->InitBoard();
    ASSERT_EQ(board->offline.size(), 1u);
    EXPECT_DOUBLE_EQ(board->offline[0], 100);
}

TEST_F(BoardTest, BrokenOrShortStoredBoardsLoadSafely) {
    reef::LogCapture log;
    struct Case { const char* json; int slot0; };
    // Text that does not parse gives an empty board. A list of two keeps its values and is filled
    // up to twelve, and a list of the wrong type falls back to empty slots.
    for (Case c : {Case{"", 0}, Case{"not json", 0}, Case{R"({"slots":[4,5]})", 4},
                   Case{R"({"slots":"x","buyNextItemRank":3})", 0}}) {
        board->SetComposeBoardJson(c.json);
        board->LoadBoard();
        EXPECT_EQ(board->composeData.slots.size(), static_cast<size_t>(kSlotCount)) << c.json;
        EXPECT_EQ(board->composeData.timers.size(), static_cast<size_t>(kSlotCount)) << c.json;
        EXPECT_EQ(board->composeData.slots[0], c.slot0) << c.json;
        // Reading clamps the index, 99 to slot 11 and -5 to slot 0, unlike TryMatchTwo, which
        // refuses it.
        EXPECT_EQ(board->GetSlotWeaponRank(99), board->composeData.slots[11]);
        EXPECT_EQ(board->GetSlotWeaponRank(-5), board->composeData.slots[0]);
    }
}

TEST_F(BoardTest, ConfigSteps) {
    auto c = ComposeConfig::GetComposeData(7);
    EXPECT_EQ(c.level, 7);
    EXPECT_EQ(c.cost, 70);
    EXPECT_EQ(c.second, 70);
    EXPECT_EQ(ComposeConfig::GetComposeIdleReward(33), 1.0);
    // The colour index follows the rank modulo 11: 11 starts again at 0, and 25 - 22 gives 3.
    EXPECT_EQ(ComposeConfig::GetCommposeSlotColor(0), ComposeConfig::SlotColors[0]);
    EXPECT_EQ(ComposeConfig::GetCommposeSlotColor(10), ComposeConfig::SlotColors[10]);
    EXPECT_EQ(ComposeConfig::GetCommposeSlotColor(11), ComposeConfig::SlotColors[0]);
    EXPECT_EQ(ComposeConfig::GetCommposeSlotColor(25), ComposeConfig::SlotColors[3]);
}

TEST_F(BoardTest, DraggingWithThePointerMergesMovesAndDeletes) {
    Init({2, 2, 0, 3});
    engine.Step(1 / 60.0);
    Drag(Centre(0), Centre(1));
    EXPECT_EQ(board->composeData.slots[1], 3);
    EXPECT_EQ(board->composeData.slots[0], 0);
    EXPECT_EQ(slots[0]->GetNode()->Find("icon")->LocalPosition(), reef::Vec3{}) << "the icon is back home";
    slots[1]->Finish(3);
    Drag(Centre(3), Centre(2));
    EXPECT_EQ(board->composeData.slots[2], 3);
    EXPECT_EQ(board->composeData.slots[3], 0);
    Drag(Centre(2), deleteArea->Position().xy());
    EXPECT_EQ(board->composeData.slots[2], 0);
    Drag(Centre(0), Centre(5));   // an empty slot cannot be dragged
    EXPECT_EQ(board->composeData.slots[5], 0);
    slots[1]->SetDragDropEnable(false);
    Drag(Centre(1), Centre(5));
    EXPECT_EQ(board->composeData.slots[1], 3) << "a locked slot keeps its item";
}

}  // namespace
