// The shop and the coin gift, opened from the main screen and used through the pointer.
#include "core_utils/string_tool.h"
#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "game_windows/ui_less_coins.h"
#include "game_windows/ui_shop.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_fixture.h"

namespace {

// Presses go to nodes by path; row i of the shop is the node named item followed by i, the
// zero-based fish level. Price reads the config table, so the balances expected after a purchase
// follow from it.
class ShopWindowTest : public WindowFixture {
  protected:
    void OpenShop() {
        Click("//shop");
        engine.RunSeconds(0.6);  // the pop-up has settled
    }
    fishShopItem* Row(int i) {
        return Find("//item" + std::to_string(i))->GetComponent<fishShopItem>();
    }
    double Price(int level) { return ConfigManager::GetFishDataForIndex(level).price; }
    int FishCount() {
        int n = 0;
        // Codes from 0 up are fish levels, negative ones other cell states; the comparison adds 1
        // or 0.
        for (int code : GameSave::Data().levelNowList) n += code >= 0;
        return n;
    }
};

TEST_F(ShopWindowTest, RowsFollowTheBestLevelUnlocked) {
    struct Case {
        int unlock;
        int lastBuyable;  // levels 0 … lastBuyable can be bought
        float listY;
    };
    // Rows can be bought up to two levels below the best one, and row 0 in any case: unlock 6
    // gives 4, unlock 1 gives 0. The list stays at -2750 while the last buyable row is at most 3
    // and then moves 180 per row: for row 8 that is -2750 + 5 × 180 = -1850.
    for (Case c : {Case{0, 0, -2750}, Case{1, 0, -2750}, Case{2, 0, -2750}, Case{3, 1, -2750},
                   Case{6, 4, -2570}, Case{10, 8, -1850}, Case{33, 31, 2290}}) {
        // Each case starts the game anew, so no row keeps its state from the case before.
        StartAt(c.unlock);
        OpenShop();
        EXPECT_FLOAT_EQ(Find("//UIShop(Clone)//list")->LocalPosition().y, c.listY) << c.unlock;
        for (int i = 0; i <= kMaxFishLevel; ++i) {
            fishShopItem* row = Row(i);
            bool buyable = i <= c.lastBuyable;
            EXPECT_EQ(row->btnSiwtch->index(), buyable ? 1 : 0) << c.unlock << " row " << i;
            EXPECT_EQ(row->buyBtn->IsInteractable(), buyable) << c.unlock << " row " << i;
        }
    }
}

TEST_F(ShopWindowTest, EveryLevelHasItsRowWithPictureNameLevelAndPrice) {
    StartAt(0);
    OpenShop();
    EXPECT_EQ(Find("//item34"), nullptr) << "dragons are not sold";
    for (int i = 0; i <= kMaxFishLevel; ++i) {
        fishShopItem* row = Row(i);
        CSVFishData data = ConfigManager::GetFishDataForIndex(i);
        EXPECT_EQ(row->name->Text(), data.name);
        EXPECT_EQ(row->levelTex->Text(), std::to_string(i + 1));
        EXPECT_EQ(Text("//item" + std::to_string(i) + "//price"),
                  BrinUtils::StringTool::FormatKMBT(data.price, "F0"));
        EXPECT_EQ(row->icon->GetSprite(), GameManager::Instance()->GetSpriteFromIndex(i));
    }
}

TEST_F(ShopWindowTest, BuyableRowBuysAndChargesLockedRowIgnoresPresses) {
    StartAt(7, 1e9);
    OpenShop();
    double coins = GameSave::Data().coins;
    Click("//item4//buyBtn");
    EXPECT_EQ(GameSave::Data().levelNowList[0], 4);
    EXPECT_DOUBLE_EQ(GameSave::Data().coins, coins - Price(4));
    EXPECT_EQ(Text("//cell0/level"), "LV.5");
    EXPECT_TRUE(Find("//UIShop(Clone)")->ActiveInHierarchy()) << "the shop stays open";

    // Drops the sounds of the purchase, so the list shows only what the locked row adds.
    Played();
    Click("//item6//buyBtn");  // 6 > 7 - 2: locked
    EXPECT_EQ(FishCount(), 1);
    EXPECT_DOUBLE_EQ(GameSave::Data().coins, coins - Price(4));
    EXPECT_TRUE(Played().empty()) << "a locked row makes no sound either";

    Click("//item5//buyBtn");
    // The fish lands in cell 1, right after the first, which shows that the locked press took no
    // cell.
    EXPECT_EQ(GameSave::Data().levelNowList[1], 5);
}

TEST_F(ShopWindowTest, ClosingAndReopeningKeepsOneListenerPerRow) {
    StartAt(5, 1e9);
    OpenShop();
    size_t withShop = Windows();
    // Calls the screen's handler directly, without the pointer, while the shop is already open.
    Screen()->ClickButtonDown("shop");  // a second open finds the same window
    EXPECT_EQ(Windows(), withShop);
    Click("//UIShop(Clone)//close");
    engine.RunSeconds(1);
    EXPECT_EQ(Find("//UIShop(Clone)"), nullptr) << "closed and gone";
    OpenShop();
    // Had the second open or the reopening left an extra listener on the row, one press would buy
    // two fish.
    Click("//item2//buyBtn");
    EXPECT_EQ(FishCount(), 1) << "one press, one fish";
}

TEST_F(ShopWindowTest, FailedPurchaseOffersTheCoinsMissingForTheBuyLevel) {
    StartAt(7);  // the buy button's level is 3
    // The buy level is four below the best one, here 7 - 4 = 3. The 150.5 missing are rounded up
    // to 151, so half a coin is left over once the gift has paid for the fish.
    GameSave::Data().coins = Price(3) - 150.5;
    Click("//buy");
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足！"});
    engine.RunSeconds(0.6);
    UILessCoins* gift = Find("//UILessCoins(Clone)")->GetComponent<UILessCoins>();
    EXPECT_DOUBLE_EQ(gift->Gift(), 151);
    EXPECT_EQ(Text("//UILessCoins(Clone)//coinNumTex"), "X151");
    reef::Node* tipsWindow = Find("//UITips(Clone)");
    // The last child is drawn last, so the tip covers the gift window.
    EXPECT_EQ(tipsWindow->Parent()->Children().back().get(), tipsWindow) << "the tip stays on top";

    Click("//getBtn");
    Click("//getBtn");  // pressed again while it closes
    EXPECT_DOUBLE_EQ(GameSave::Data().coins, Price(3) + 0.5) << "paid once";
    EXPECT_EQ(Text("//moneyNumTex"), BrinUtils::StringTool::FormatKMBT(Price(3) + 0.5, "F0"));
    engine.RunSeconds(1);
    EXPECT_EQ(Find("//UILessCoins(Clone)"), nullptr);
    Click("//buy");
    EXPECT_EQ(GameSave::Data().levelNowList[0], 3) << "the gift buys the buy level";
}

TEST_F(ShopWindowTest, GiftClosedWithoutTakingCreditsNothing) {
    StartAt(0, 10);
    Click("//buy");
    engine.RunSeconds(0.6);
    // 190 missing with 10 in hand means a price of 200 for the first buy level.
    EXPECT_EQ(Text("//coinNumTex"), "X190");
    Click("//UILessCoins(Clone)//close");
    engine.RunSeconds(1);
    EXPECT_DOUBLE_EQ(GameSave::Data().coins, 10);
}

TEST_F(ShopWindowTest, ShopPurchaseAboveWhatTheBuyLevelNeedsOnlyTips) {
    StartAt(10);
    GameSave::Data().coins = Price(6) + 1;  // enough for the buy level 6, not for level 8
    OpenShop();
    // Row 8 is the last buyable one at unlock 10, so the press gets through and fails on the coins
    // alone. The gift is measured by the buy level, 10 - 4 = 6, not by the row pressed.
    Click("//item8//buyBtn");
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足！"});
    EXPECT_EQ(Find("//UILessCoins(Clone)"), nullptr)
        << "the buy button still buys; nothing to give";
}

// Shortfall rounds the missing coins up and stops at 0: 200 - 150.5 = 49.5 gives 50, and 5000
// against a price of 200 gives 0. It is called without a window or a running game, so no fixture
// is needed.
TEST(LessCoinsGift, ShortfallIsTheWholeCoinsMissing) {
    struct Case {
        double coins, price, gift;
    };
    for (Case c : {Case{0, 200, 200}, Case{150.5, 200, 50}, Case{199.99, 200, 1}, Case{200, 200, 0},
                   Case{5000, 200, 0}, Case{0, 4e12, 4e12}}) {
        EXPECT_DOUBLE_EQ(UILessCoins::Shortfall(c.coins, c.price), c.gift)
            << c.coins << " of " << c.price;
    }
}

}  // namespace
