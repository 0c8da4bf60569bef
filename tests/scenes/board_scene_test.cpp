// The board scene keeps its board in the settings store and pays the time away on return.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/core/time.h"
#include "platform/services/settings.h"
#include "platform/ui/text_label.h"
#include "scenes/board/board_scene.h"
#include "scenes/board/demo_board.h"
#include "scenes/game_fixture.h"

namespace {

// Plays the board scene through its buttons and slots, and compares the drawn texts with the
// settings store and the board's own data. Stored values have to be set before the scene is
// loaded, because they are what it starts from. Later steps build on earlier ones within a test,
// as purchases fill the slots that are then merged.
class BoardSceneTest : public GameFixture {
  protected:
    std::string Text(std::string_view path) {
        reef::Node* n = Find(path);
        auto* l = n ? n->GetComponent<reef::TextLabel>() : nullptr;
        // A missing node or label gives "(none)", so an expected empty text also proves that the
        // label exists.
        return l ? l->Text() : "(none)";
    }
};

TEST_F(BoardSceneTest, ItemsSurviveALeaveAndTheTimeAwayIsPaid) {
    ASSERT_TRUE(engine.LoadScene(board_scene::kSceneName));
    engine.RunFrames(3);
    EXPECT_EQ(Text("//gold"), "金币 100");
    Click("//buy");
    Click("//buy");
    // The two purchases are rank 1 in slots 0 and 1. Dropping one on the other leaves rank 2 in
    // slot 1 and frees slot 0 for the chest.
    Drag("//slot0", "//slot1");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Text("//slot1/rank"), "2");
    Click("//chest");
    EXPECT_EQ(Text("//slot0/rank"), "宝箱");
    EXPECT_EQ(reef::Settings::GetInt(board_scene::kHighestKey), 2);

    // Leave, an hour passes, come back.
    engine.LoadScene(board_scene::kSceneName);
    // The hour is added after the scene is left and before the new one runs a frame, so it counts
    // as time away: 3600 seconds at 1 per second pay 3600.
    reef::WallClock::Advance(3600);
    engine.RunFrames(2);
    EXPECT_EQ(Text("//slot1/rank"), "2");
    EXPECT_EQ(Text("//slot0/rank"), "") << "chests are not kept";
    EXPECT_EQ(Text("//message"), "离线收益 3600");
    EXPECT_EQ(Text("//income"), "每秒 1");
    const double gold = std::stod(reef::Settings::GetString(board_scene::kGoldKey));
    EXPECT_GT(gold, 3600 + 80 - 1);
}

TEST_F(BoardSceneTest, TheBoardIsDrawnAsItsDataHoldsAfterEveryChange) {
    reef::Settings::SetInt(board_scene::kHighestKey, 11);
    reef::Settings::SetString(board_scene::kGoldKey, "100000");
    ASSERT_TRUE(engine.LoadScene(board_scene::kSceneName));
    engine.RunFrames(3);
    auto* board = Find("//Board")->GetComponent<board_scene::DemoComposeBoard>();
    ASSERT_NE(board, nullptr);
    auto buyText = [](int rank) {
        return fmt::format("购买 Lv.{} · {:.0f}", rank, ComposeSystem::ComposeConfig::GetComposeData(rank).cost);
    };
    for (int i = 0; i < 3; ++i) {
        // Read before the click, because buying moves the button on to its next offer. Purchase i
        // lands in slot i.
        const std::string shown = Text("//buy/text");
        Click("//buy");
        EXPECT_EQ(shown, buyText(board->composeData.slots[i])) << "purchase " << i << ": the button showed what it bought";
    }
    EXPECT_EQ(Text("//buy/text"), buyText(board->composeData.buyNextItemRank));

    // Merges until the board places a chest of its own (a coin toss from the fifth on).
    board->composeData.slots.assign(ComposeSystem::kSlotCount, 0);
    // The slots were emptied behind the board's back, so it has to be told to redraw.
    board->RefreshData();
    int chestAt = -1;
    // With an even toss from the fifth merge on, 36 of these 40 can place a chest, so finding none
    // is practically impossible. A negative slot value marks the chest.
    for (int merge = 0; merge < 40 && chestAt < 0; ++merge) {
        board->OnGetOneCompose({}, 2);
        for (int i = 0; i < ComposeSystem::kSlotCount; ++i)
            if (board->composeData.slots[i] < 0) chestAt = i;
    }
    ASSERT_GE(chestAt, 0);
    engine.RunFrames(1);
    EXPECT_EQ(Text(fmt::format("//slot{}/rank", chestAt)), "宝箱") << "the placed chest is drawn";
}

TEST_F(BoardSceneTest, AStoredGoldThatIsNoNumberStartsFromTheStartingPurse) {
    // Text that cannot be read as a number must lead to the starting 100, not to zero or a failed
    // load.
    reef::Settings::SetString(board_scene::kGoldKey, "lots");
    ASSERT_TRUE(engine.LoadScene(board_scene::kSceneName));
    engine.RunFrames(2);
    EXPECT_EQ(Text("//gold"), "金币 100");
}

}  // namespace
