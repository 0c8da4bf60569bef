// The album, the dragon activity and the withdrawal page, opened from the main screen.
#include "game_windows/ui_dragon_activity.h"
#include "game_windows/ui_fish_map.h"
#include "game_windows/ui_tx_page.h"
#include "game_state/fish_item.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/services/datetime_text.h"
#include "platform/ui/image.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_fixture.h"

namespace {

// Drives the album, the dragon activity and the withdrawal page by tapping buttons, then reads
// back label texts, frame indexes, effect factors and the save. Values a test depends on go into
// GameSave before StartAt; each window is then opened, given two seconds to settle, checked and
// closed. Where a test loops over several cases, it lets another second pass after closing so that
// the next round starts without the old window. The period and yuan conversions are also checked
// directly through static functions.
class CollectionTxTest : public WindowFixture {
  protected:
    void StartWithDragons(int unlock, std::vector<int> dragons) {
        GameSave::Data().dragonNumList = std::move(dragons);
        StartAt(unlock);
    }
    void Open(const char* button) {
        Click(std::string("//") + button);
        engine.RunSeconds(2);  // the pop-up and the rolling figures have settled
    }
    // Reads the colour factor on the cell's picture: 1 means still locked, 0 means collected.
    float Locked(int cell) {
        auto* item =
            Find("//UIFishMap(Clone)//item" + std::to_string(cell))->GetComponent<fishItem>();
        return item->icon->GetNode()->GetComponent<reef::UIEffect>()->ColorFactor();
    }
};

TEST_F(CollectionTxTest, AlbumCountsFishUpToTheBestLevelAndOwnedDragons) {
    struct Case {
        int unlock;
        std::vector<int> dragons;
        const char* count;
    };
    // Fish levels count from 0 and dragons count by kind, not by piece. A best level of 5 gives 6
    // fish, and {0, 2, 0, 0, 1} adds 2 kinds, hence 8; level 33 gives 34 fish plus 5 dragons,
    // hence 39.
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0}, "1/39"}, Case{5, {0, 2, 0, 0, 1}, "8/39"},
                          Case{33, {1, 1, 1, 1, 1}, "39/39"}}) {
        StartWithDragons(c.unlock, c.dragons);
        Open("map");
        EXPECT_EQ(Text("//sliderTex"), c.count) << c.unlock;
        for (int i = 0; i < UIFishMap::kCells; ++i) {
            // Cells 0 to 33 are fish and the rest are dragons, so cell 35 reads dragons[1].
            bool collected = i < 34 ? i <= c.unlock : c.dragons[i - 34] > 0;
            EXPECT_FLOAT_EQ(Locked(i), collected ? 0 : 1) << c.unlock << " cell " << i;
        }
        EXPECT_EQ(Text("//UIFishMap(Clone)//item2/name"), "小丑鱼");
        Click("//tXBtn");
        const bool complete = std::string(c.count) == "39/39";
        // Nothing is paid either way; a complete album says so instead of asking for more.
        EXPECT_EQ(tips.back(), complete ? "图鉴已全部集齐，没有奖励发放" : "清先解锁所有图鉴")
            << c.unlock;
        EXPECT_EQ(Text("//tXBtn/text"), complete ? "已全部集齐" : "集齐图鉴") << c.unlock;
        Click("//UIFishMap(Clone)//close");
        engine.RunSeconds(1);
    }
}

TEST_F(CollectionTxTest, ActivityStoresItsStartOnceAndShowsThirtyDays) {
    StartWithDragons(0, {0, 3, 0, 0, 0});
    Open("activityBtn");
    EXPECT_EQ(Text("//activityTimerTex"), "活动时间：2026.12.22-2027.01.21");
    EXPECT_EQ(GameSave::Data().dragonActivityTimer, "2026/12/22 12:00:00");
    reef::Node* grid = Find("//dragonGrid");
    EXPECT_EQ(grid->Child(1)->GetComponent<UIFrameIndex>()->index(), 1);
    EXPECT_EQ(Text("//dragonGrid/item1/count"), "x3");
    // In each grid item, child 0 is the picture with its effect and child 1 is the count. Dragon 0
    // is not owned, so its effect factor is 1; dragon 1 is owned, so it is 0.
    EXPECT_FALSE(grid->Child(0)->Child(1)->ActiveSelf()) << "no count for a dragon not owned";
    EXPECT_FLOAT_EQ(grid->Child(0)->Child(0)->GetComponent<reef::UIEffect>()->EffectFactor(), 1);
    EXPECT_FLOAT_EQ(grid->Child(1)->Child(0)->GetComponent<reef::UIEffect>()->EffectFactor(), 0);
    Click("//completeBtn");
    EXPECT_EQ(tips.back(), "您还未集齐全部神龙");
    Click("//UIDragonActivity(Clone)//close");
    engine.RunSeconds(1);

    // This is well after the period's last day. A window that took its start from the current time
    // would now show other dates.
    reef::WallClock::SetManual(reef::DateTime{2027, 3, 1, 9, 0, 0});
    Open("activityBtn");
    EXPECT_EQ(Text("//activityTimerTex"), "活动时间：2026.12.22-2027.01.21")
        << "the period is stored for good";
}

TEST_F(CollectionTxTest, ActivityClaimSaysWhetherTheFiveAreHeld) {
    struct Case {
        std::vector<int> dragons;
        const char* tip;
        const char* caption;
    };
    // Every entry must be above zero; the total does not matter. The third case holds 14 pieces
    // and gets the same answer as one of each.
    const Case cases[] = {
        {{1, 1, 1, 1, 0}, "您还未集齐全部神龙", "完成收集"},
        {{1, 1, 1, 1, 1}, "五条神龙已集齐，没有奖励发放", "已全部集齐"},
        {{3, 1, 2, 1, 7}, "五条神龙已集齐，没有奖励发放", "已全部集齐"},
    };
    for (const Case& c : cases) {
        StartWithDragons(33, c.dragons);
        // A full copy, taken before the window opens, so a payment on opening or on the tap would
        // show up.
        const SaveData before = GameSave::Data();
        Open("activityBtn");
        EXPECT_EQ(Text("//completeBtn/text"), c.caption) << ::testing::PrintToString(c.dragons);
        Click("//completeBtn");
        EXPECT_EQ(tips.back(), c.tip) << ::testing::PrintToString(c.dragons);
        EXPECT_EQ(GameSave::Data().coins, before.coins) << "nothing is paid out";
        EXPECT_EQ(GameSave::Data().fakeRPNum, before.fakeRPNum);
        EXPECT_EQ(GameSave::Data().dragonNumList, c.dragons);
        Click("//UIDragonActivity(Clone)//close");
        engine.RunSeconds(1);
    }
}

// The period text is one of the game's texts: it needs the running game's tables.
class DragonActivityPeriod : public GameFixture {};

TEST_F(DragonActivityPeriod, ThirtyDaysFromTheStoredStart) {
    EXPECT_EQ(UIDragonActivity::PeriodText("2021/3/5 8:00:00"), "活动时间：2021.03.05-2021.04.04");
    // 2024 is a leap year: 19 days reach February 29 and 11 more reach March 11. The late hour
    // does not push the end date on by a day.
    EXPECT_EQ(UIDragonActivity::PeriodText("2024/2/10 23:59:59"),
              "活动时间：2024.02.10-2024.03.11");
    // Spaces around the slashes are accepted, and the period may cross into a new year.
    EXPECT_EQ(UIDragonActivity::PeriodText("2021 / 12 / 15 20:38:16"),
              "活动时间：2021.12.15-2022.01.14");
    EXPECT_EQ(UIDragonActivity::PeriodText("not a date"), "");
}

TEST_F(CollectionTxTest, WithdrawalPageShowsBothBalancesAndChangesNothing) {
    GameSave::Data().fakeRPNum = 12345;
    GameSave::Data().rpNum = 899;
    StartAt(0);
    // Both buttons lead to the same page. The second round also proves that the selection resets,
    // since the first one left cash tier 2 chosen.
    for (const char* opener : {"TxPage", "cashTxBtn"}) {
        Open(opener);
        EXPECT_EQ(Text("//cashRoll"), "12345") << opener;
        EXPECT_EQ(Text("//cashBigRoll"), "≈1.23元（游戏数字）");
        EXPECT_EQ(Text("//rpRoll"), "899");
        EXPECT_EQ(Text("//rpBigRoll"), "≈0.09元（游戏数字）");
        UITXPage* page = Find("//UITXPage(Clone)")->GetComponent<UITXPage>();
        EXPECT_EQ(page->SelectedCash(), 0);
        EXPECT_EQ(page->SelectedRp(), 0) << "every opening starts on the first tiers";
        Click("//cashItemGrid/item2");
        EXPECT_EQ(page->SelectedCash(), 2);
        EXPECT_EQ(page->SelectedRp(), 0);
        // Frame 1 is the selected look. Only cash item 2 and reward item 0 may show it, so picking
        // in one row must leave the other alone.
        for (int i = 0; i < 4; ++i) {
            auto frame = [&](const char* row) {
                return Find(std::string("//") + row + "/item" + std::to_string(i) + "/look")
                    ->GetComponent<UIFrameIndex>()
                    ->index();
            };
            EXPECT_EQ(frame("cashItemGrid"), i == 2 ? 1 : 0) << i;
            EXPECT_EQ(frame("rpItemGrid"), i == 0 ? 1 : 0) << i;
        }
        Click("//txRecordBtn");
        EXPECT_TRUE(Find("//recordPage") != nullptr);
        // Index 1 is the record view and index 0 the tiers; the back button returns within the
        // same page.
        EXPECT_EQ(page->contentGrid->index(), 1);
        Click("//backBtn");
        EXPECT_EQ(page->contentGrid->index(), 0);
        Click("//UITXPage(Clone)//close");
        engine.RunSeconds(1);
        EXPECT_EQ(GameSave::Data().fakeRPNum, 12345);
        EXPECT_EQ(GameSave::Data().rpNum, 899);
    }
}

// Both directions of rounding are covered: 1.2345 goes down to 1.23, and 0.0899 goes up to 0.09,
// where cutting off digits would give 0.08.
TEST(WithdrawalPage, YuanIsTenThousandthsRoundedToCents) {
    EXPECT_FLOAT_EQ(UITXPage::Yuan(12345), 1.23f);
    EXPECT_FLOAT_EQ(UITXPage::Yuan(899), 0.09f);
    EXPECT_FLOAT_EQ(UITXPage::Yuan(0), 0);
    EXPECT_FLOAT_EQ(UITXPage::Yuan(10000), 1);
}

}  // namespace
