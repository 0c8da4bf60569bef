// The first session's hand and hint bubble, the buy button's unavailable look, and the feedback of a drag.
#include "platform/ui/rect_layout.h"
#include "main_screen_fixture.h"

#include "main_screen/first_steps_guide.h"
#include "game_state/fish_item.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/ui_dragable.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/ui/image.h"

namespace {

class FeelTest : public MainScreenTest {
protected:
    // Null when the scene has no hand node, so the tests assert on it before they read the step.
    FirstStepsGuide* Guide() {
        reef::Node* n = Find("UIGameMain(Clone)/guideHand");
        return n ? n->GetComponent<FirstStepsGuide>() : nullptr;
    }
    // The hand is drawn: its node is active and its picture enabled.
    bool HandShown() {
        reef::Node* n = Find("UIGameMain(Clone)/guideHand");
        // The hand can be out of sight in two ways, through an inactive node or a disabled
        // picture, and both have to be ruled out.
        return n && n->ActiveInHierarchy() && n->FindChild("hand")->GetComponent<reef::Image>()->Enabled();
    }
    // 1 is the fully grey, unavailable look and 0 the normal one.
    float BuyGrey() { return Find("//buy")->GetComponent<reef::UIEffect>()->EffectFactor(); }
    // Leaves the game scene (which writes the save), then starts on a save of these cells.
    void StartAfresh(std::vector<int> cells, double coins) {
        // Leaving comes first because the old scene's save would otherwise overwrite the cells and
        // coins set up for the new start.
        engine.LoadScene("loading");
        engine.RunFrames(2);
        StartWith(std::move(cells), 0, coins);
        engine.RunFrames(2);
    }
    // A new run of the game on what the store holds now.
    void Restart() {
        engine.LoadScene("loading");
        engine.RunFrames(2);
        // Dropped after the scene has written its save, so the next start has to read the stored
        // record and cannot go on with the data in memory.
        GameSave::Destroy();
        StartGame();
        engine.RunFrames(2);
    }
    fishItem* CellAt(int i) { return Find("//cell" + std::to_string(i))->GetComponent<fishItem>(); }
};

TEST_F(FeelTest, HandShowsTheFirstBuyMergeAndPoolThenIsGoneForGood) {
    StartGame();
    engine.RunFrames(2);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowBuy);
    EXPECT_TRUE(HandShown());
    reef::Vec2 buy = CenterOf("//buy");
    reef::Vec3 tip = Find("UIGameMain(Clone)/guideHand")->Position();
    EXPECT_LT(std::abs(tip.x - buy.x) + std::abs(tip.y - buy.y), 120) << "the hand points at the buy button";
    EXPECT_EQ(reef::Settings::GetInt(FirstStepsGuide::kKey, -1), FirstStepsGuide::ShowBuy);

    Click("//buy");
    engine.RunFrames(2);
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowMerge);
    EXPECT_EQ(reef::Settings::GetInt(FirstStepsGuide::kKey), FirstStepsGuide::ShowMerge) << "stored at once";
    EXPECT_TRUE(HandShown()) << "one fish cannot merge: the hand asks for a second";

    Click("//buy");
    engine.RunSeconds(1.0);  // into the slide from one fish to its twin
    reef::Vec3 mid = Find("UIGameMain(Clone)/guideHand")->Position();
    reef::Vec2 a = CenterOf("//cell0"), b = CenterOf("//cell1");
    EXPECT_GT(mid.x, a.x - 40);
    EXPECT_LT(mid.x, b.x + 60) << "the hand travels between the two fish";
    EXPECT_LT(std::abs(mid.y - a.y), 60);

    Drag("//cell0", "//cell1");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowPool);
    EXPECT_EQ(reef::Settings::GetInt(FirstStepsGuide::kKey), FirstStepsGuide::ShowPool) << "stored at once";
    Click("//UIUnlock(Clone)//close");
    engine.RunSeconds(1);
    EXPECT_TRUE(HandShown()) << "the merged fish earns nothing until it swims";
    // Over one gesture the hand starts on the merged fish's wave button and rises to the pool.
    reef::Vec2 wave = CenterOf("//cell1/btnSwitch/out");
    reef::Vec2 water = CenterOf("//swimArea");
    float nearWave = 1e9f, nearWater = 1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        engine.RunFrames(1);
        reef::Vec3 p = Find("UIGameMain(Clone)/guideHand")->Position();
        nearWave = std::min(nearWave, std::abs(p.x - wave.x) + std::abs(p.y - wave.y));
        nearWater = std::min(nearWater, std::abs(p.x - water.x) + std::abs(p.y - water.y));
    }
    EXPECT_LT(nearWave, 80) << "the hand taps the wave button";
    EXPECT_LT(nearWater, 80) << "and follows the fish into the pool";

    Click("//cell1/btnSwitch/out");
    engine.RunFrames(2);
    EXPECT_EQ(GameSave::Data().levelNowList[1], kCellInPool);
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::Done);
    EXPECT_EQ(reef::Settings::GetInt(FirstStepsGuide::kKey), FirstStepsGuide::Done);
    EXPECT_FALSE(HandShown());

    Restart();
    EXPECT_FALSE(HandShown()) << "gone for good, also after a restart";
}

TEST_F(FeelTest, HandResumesAfterQuittingMidwayAndSkipsSavesThatMerged) {
    // Quit after the first purchase: the next run asks for the merge.
    StartGame();
    Click("//buy");
    Restart();
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowMerge);
    EXPECT_TRUE(HandShown());

    // A fish on the grid without the stored step (the game stopped between the two writes).
    reef::Settings::Delete(FirstStepsGuide::kKey);
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowMerge);

    // Quit after the first merge: the next run still asks for the pool.
    GameSave::Data().levelNowList = {-1, 1, -1, -1, -1, -1, -1, -1};
    GameSave::Data().unLockLevel = 1;
    GameSave::Data().mixCount = 1;
    GameSave::Save();
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowPool) << "a save that has merged moves on to the pool";
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::ShowPool);
    EXPECT_TRUE(HandShown());

    // The fish went in and the game stopped before the step was stored: done.
    GameSave::Data().levelNowList = {-1, kCellInPool, -1, -1, -1, -1, -1, -1};
    GameSave::Data().fishInPoorList = {-1, 1, -1, -1, -1, -1, -1, -1};
    GameSave::Data().cellNowNum = 1;
    GameSave::Save();
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::Done);
    EXPECT_FALSE(HandShown());

    // A save from before the pool step that finished the guide keeps it finished.
    GameSave::Data().levelNowList = {-1, 1, -1, -1, -1, -1, -1, -1};
    GameSave::Data().fishInPoorList = std::vector<int>(kCellCount, -1);
    GameSave::Data().cellNowNum = 0;
    GameSave::Save();
    reef::Settings::SetInt(FirstStepsGuide::kKey, 2);
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::Done);

    // A save from before the hand existed that has merged: never shown.
    reef::Settings::Delete(FirstStepsGuide::kKey);
    GameSave::Data().mixCount = 3;
    GameSave::Save();
    Restart();
    EXPECT_EQ(Guide()->CurrentStep(), FirstStepsGuide::Done);
    EXPECT_FALSE(HandShown());
}

TEST(HintBubbleKeys, FirstUntriedFeatureAfterTheFirstMerge) {
    using F = TriedFeature;
    auto bits = [](std::initializer_list<F> fs) {
        int m = 0;
        for (F f : fs) m |= static_cast<int>(f);
        return m;
    };
    struct Case {
        int mask;
        bool merged;
        std::string key;
    };
    const Case cases[] = {
        {0, false, "main.bubble"},  // the hand is still teaching the merge
        {bits({F::Pool, F::Chest}), false, "main.bubble"},
        {0, true, "hint.pool"},
        {bits({F::Pool}), true, "hint.chest"},
        {bits({F::Pool, F::Chest}), true, "hint.speedUp"},
        {bits({F::Pool, F::Chest, F::SpeedUp}), true, "hint.autoMix"},
        {bits({F::Pool, F::Chest, F::SpeedUp, F::AutoMix}), true, "hint.shop"},
        {bits({F::Shop, F::AutoMix}), true, "hint.pool"},  // the pool first, whatever came before
        {bits({F::Pool, F::Shop}), true, "hint.chest"},
        {bits({F::Pool, F::Chest, F::SpeedUp, F::AutoMix, F::Shop}), true, "main.bubble"},
    };
    for (const Case& c : cases) EXPECT_EQ(HintBubble::HintKey(c.mask, c.merged), c.key) << c.mask << " " << c.merged;
}

TEST_F(FeelTest, BubbleNamesWhatIsLeftToTryAndRemembersIt) {
    const std::string mergeTip = "把两条一样的鱼叠在一起，合成更大的鱼！";
    const std::string poolTip = "点波浪按钮把鱼放进鱼池：只有池里的鱼才赚金币！";
    const std::string chestTip = "每100秒会掉下一个宝箱，点开它就能得到一条鱼";
    StartGame();
    engine.RunFrames(2);
    EXPECT_EQ(Text("//qipao/text"), mergeTip) << "before the first merge, the merge tip";

    reef::Settings::SetInt(FirstStepsGuide::kKey, FirstStepsGuide::Done);
    GameSave::Data().levelNowList = {3, -1, -1, -1, -1, -1, -1, -1};
    GameSave::Data().unLockLevel = 3;
    GameSave::Save();
    Restart();
    EXPECT_EQ(Text("//qipao/text"), poolTip) << "nothing told a newcomer that only pool fish earn";
    Click("//shop");
    engine.RunSeconds(1);
    Click("//UIShop(Clone)//close");
    engine.RunSeconds(1);
    EXPECT_EQ(Text("//qipao/text"), poolTip) << "the shop tried: the pool still comes first";
    Click("//cell0/btnSwitch/out");
    engine.RunFrames(2);
    EXPECT_EQ(Text("//qipao/text"), chestTip);
    Restart();
    EXPECT_EQ(Text("//qipao/text"), chestTip) << "what was tried is remembered";
    EXPECT_TRUE(HintBubble::WasTried(TriedFeature::Shop));
    EXPECT_FALSE(HintBubble::WasTried(TriedFeature::SpeedUp));
    // A fish in the pool and a leave time: the offline income comes first.
    ASSERT_NE(Find("//UIOffline(Clone)"), nullptr);
    Click("//UIOffline(Clone)//close");
    engine.RunSeconds(3);
    Click("//speedUp");
    engine.RunFrames(2);
    EXPECT_TRUE(HintBubble::WasTried(TriedFeature::SpeedUp));
}

TEST_F(FeelTest, HandStepsAsideWhileAFishIsDragged) {
    // Two fish of level 0 and no stored step put the hand at the merge, so it is showing before
    // the drag begins.
    StartWith({0, 0, -1, -1, -1, -1, -1, -1});
    engine.RunFrames(2);
    ASSERT_TRUE(HandShown());
    reef::Vec2 a = CenterOf("//cell0");
    reef::PointerInput::Press(a);
    engine.Step(1 / 60.0);
    // Moving 80 away from the press point turns the press into a drag.
    reef::PointerInput::Move(a + reef::Vec2{0, 80});
    engine.RunFrames(2);
    EXPECT_FALSE(HandShown());
    // The fish is let go near its own cell and no merge takes place, so the hand still has
    // something to ask for and comes back.
    reef::PointerInput::Release(a + reef::Vec2{0, 80});
    engine.RunFrames(2);
    EXPECT_TRUE(HandShown());
}

TEST_F(FeelTest, BuyButtonLooksUnavailableWhenTheGridIsFullOrCoinsAreShort) {
    struct Case {
        const char* what;
        std::vector<int> cells;
        double coins;
        bool grey;
    };
    StartGame();  // the fish table is read with the game
    const double price = Price(0);
    const std::vector<int> full(8, 3), room = {3, 3, 3, 3, 3, 3, 3, -1};
    // The rows go through both reasons separately and together. Having exactly the price is
    // enough, and one coin less is not.
    const Case cases[] = {
        {"room and coins", room, 3000, false},
        {"coins exactly the price", room, price, false},
        {"grid full", full, 3000, true},
        {"coins short", room, price - 1, true},
        {"both", full, price - 1, true},
    };
    for (const Case& c : cases) {
        // Each row gets a scene of its own, so the look is worked out from the save and not left
        // over from the row before.
        StartAfresh(c.cells, c.coins);
        EXPECT_FLOAT_EQ(BuyGrey(), c.grey ? 1.0f : 0.0f) << c.what;
    }
    // Back to available as soon as a cell frees and coins come in.
    StartAfresh(full, price - 1);
    // Both reasons apply here, a full grid and one missing coin, so the button may recover only
    // when the sale has cleared both.
    ASSERT_FLOAT_EQ(BuyGrey(), 1.0f);
    Drag("//cell0", "//delete");  // a sale frees a cell and brings coins
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(BuyGrey(), 0.0f) << "restored";
}

TEST_F(FeelTest, DragFeedbackHidesTheOriginLabelAndLightsTargetAndBin) {
    // Different levels, so hovering over cell 1 is checked with a fish that could not merge there.
    StartWith({2, 4, -1, -1, -1, -1, -1, -1});
    reef::Vec2 a = CenterOf("//cell0");
    reef::PointerInput::Press(a);
    engine.Step(1 / 60.0);
    reef::PointerInput::Move(a + reef::Vec2{0, 60});
    engine.RunFrames(2);
    EXPECT_FALSE(Find("//cell0/level")->ActiveSelf()) << "the cell the fish left hides its label";
    EXPECT_FALSE(Find("//cell0/btnSwitch")->ActiveSelf()) << "… and its buttons";
    EXPECT_TRUE(Find("//cell1/level")->ActiveSelf()) << "other cells keep theirs";

    // Looks the cell up by number at the moment of the call, so one helper serves all eight cells
    // after each move.
    auto hover = [&](int i) { return Find("//cell" + std::to_string(i))->FindChild("hover")->ActiveSelf(); };
    reef::PointerInput::Move(CenterOf("//cell2"));
    engine.RunFrames(2);
    EXPECT_TRUE(hover(2)) << "the cell under the pointer lights up";
    reef::PointerInput::Move(CenterOf("//cell1"));
    engine.RunFrames(2);
    // The light follows the pointer: the cell just left must go dark as the next one lights up.
    EXPECT_FALSE(hover(2));
    EXPECT_TRUE(hover(1));
    reef::PointerInput::Move(CenterOf("//delete"));
    engine.RunFrames(2);
    EXPECT_FALSE(hover(1));
    EXPECT_FLOAT_EQ(Find("//delete")->GetComponent<reef::UIEffect>()->ColorFactor(), 0.3f) << "the bin lights up";

    // Let go outside: everything is back as it was.
    reef::PointerInput::Move(CenterOf("//shop"));
    engine.RunFrames(2);
    // The shop button is neither a cell nor the bin, so the drop has no target and the level 2
    // fish must remain in cell 0.
    reef::PointerInput::Release(CenterOf("//shop"));
    engine.RunFrames(2);
    EXPECT_TRUE(Find("//cell0/level")->ActiveSelf());
    EXPECT_TRUE(Find("//cell0/btnSwitch")->ActiveSelf());
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(hover(i)) << i;
    EXPECT_EQ(Save().levelNowList[0], 2);
}

TEST_F(FeelTest, FishLetGoOutsideGlidesBackAndEndsExactlyInItsCell) {
    StartWith({2, -1, -1, -1, -1, -1, -1, -1});
    reef::Node* icon = Find("//cell0/icon");
    // Taken before the gesture, as the glide has to end at this very point.
    const reef::Vec3 rest = icon->LocalPosition();
    const reef::Vec2 a = CenterOf("//cell0"), away = CenterOf("//shop");
    reef::PointerInput::Press(a);
    engine.Step(1 / 60.0);
    // The way is covered in two moves, a frame apart, so the fish is really carried along before
    // it is let go.
    reef::PointerInput::Move(reef::Lerp(a, away, 0.5f));
    engine.Step(1 / 60.0);
    reef::PointerInput::Move(away);
    engine.Step(1 / 60.0);
    reef::PointerInput::Release(away);
    engine.Step(1 / 60.0);
    EXPECT_EQ(icon->Parent(), Find("//cell0")) << "back under its cell at once";
    // Measured in world space: the icon already hangs under its cell again, yet it must still be
    // drawn near the point of release.
    const float startGap = (icon->Position().xy() - a).Length();
    EXPECT_GT(startGap, 100) << "it starts from where it was let go, not with a jump";
    engine.Step(1 / 60.0);
    EXPECT_LT((icon->Position().xy() - a).Length(), startGap) << "and travels home";
    engine.RunSeconds(0.3);
    // Compared without a tolerance, because a small rest left over from each glide would add up
    // over many drags.
    EXPECT_EQ(icon->LocalPosition().x, rest.x);
    EXPECT_EQ(icon->LocalPosition().y, rest.y) << "the glide ends exactly at the rest point";
    EXPECT_EQ(icon->LocalPosition().z, rest.z);
}

// Every pop of a fish ends where it rests: full size, the merge's flash gone. A pop stopped
// short would leave the fish small for good.
TEST_F(FeelTest, PopsEndAtFullSize) {
    struct Case {
        const char* name;
        std::vector<int> cells;
        bool merge;        // else buy
        const char* cell;  // the fish that popped
    };
    const Case cases[] = {
        {"bought", {-1, -1, -1, -1, -1, -1, -1, -1}, false, "//cell0"},
        {"merged", {2, 2, -1, -1, -1, -1, -1, -1}, true, "//cell1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh(c.cells, 100000);
        if (c.merge)
            Drag("//cell0", "//cell1");
        else
            Click("//buy");
        reef::Node* icon = Find(std::string(c.cell) + "/icon");
        ASSERT_NE(icon, nullptr);
        bool popping = false;  // a merge pops once the two fish have met
        for (int f = 0; f < 40 && !popping; ++f) {
            engine.Step(1 / 60.0);
            popping = icon->LocalScale().x != 1.0f;
        }
        EXPECT_TRUE(popping) << "no pop seen";
        engine.RunSeconds(1.5);
        EXPECT_EQ(icon->LocalScale().x, 1.0f);
        EXPECT_EQ(icon->LocalScale().y, 1.0f);
        if (reef::Node* flash = Find(std::string(c.cell) + "/flash")) EXPECT_FALSE(flash->ActiveSelf());
    }
}

TEST_F(FeelTest, SaleShowsItsAmountOverTheBin) {
    StartWith({2, -1, -1, -1, -1, -1, -1, -1});
    Drag("//cell0", "//delete");
    reef::Node* sale = Find("UIGameMain(Clone)/flies/saleAmount");
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->ActiveSelf());
    EXPECT_EQ(sale->FindChild("text")->GetComponent<reef::TextLabel>()->Text(),
              "+" + BrinUtils::StringTool::FormatKMBT(Price(2) * 0.5, "F0"));
    EXPECT_LT(std::abs(sale->Position().x - CenterOf("//delete").x), 1) << "over the bin";
    // Risen as far as it goes, it still ends below the auto-merge caption over the bin.
    engine.RunSeconds(0.85);
    reef::Vec3 caption[4], amount[4];
    reef::RectLayout::Of(Find("//autoBtn/caption"))->WorldCorners(caption);
    reef::RectLayout::Of(sale->FindChild("text"))->WorldCorners(amount);
    EXPECT_LE(amount[1].y, caption[0].y + 1) << "the amount covers the auto-merge caption";
    engine.RunSeconds(0.35);
    EXPECT_FALSE(sale->ActiveSelf()) << "it fades away";
}

// Fish at home rock gently, each on its own beat, without moving their cell: a drag or a drop
// still finds the cell where it was.
TEST_F(FeelTest, FishAtHomeRockOnTheirOwnBeatWhileTheirCellsStayPut) {
    StartWith({2, 2, 5, -1, -1, -1, -1, -1});
    engine.RunFrames(2);
    reef::Node* icons[3];
    reef::Rect cells[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = CellAt(i)->icon.Get()->GetNode();
        cells[i] = reef::RectLayout::Of(CellAt(i)->GetNode())->WorldRect();
    }
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    bool apart = false;
    for (int f = 0; f < 240; ++f) {  // four seconds: more than a beat of every cell
        engine.RunFrames(1);
        for (int i = 0; i < 3; ++i) {
            const float z = icons[i]->LocalEuler().z;
            lo[i] = std::min(lo[i], z);
            hi[i] = std::max(hi[i], z);
        }
        apart |= std::abs(icons[0]->LocalEuler().z - icons[1]->LocalEuler().z) > 1;
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(hi[i] - lo[i], 3) << "the fish moves";
        EXPECT_LT(hi[i] - lo[i], 10) << "a gentle rock, not a spin";
        EXPECT_EQ(reef::RectLayout::Of(CellAt(i)->GetNode())->WorldRect(), cells[i]) << "the cell stays";
    }
    EXPECT_TRUE(apart) << "two twins side by side do not rock in step";
    Drag("//cell0", "//cell1");
    engine.RunSeconds(1);
    EXPECT_EQ(GameSave::Data().levelNowList[1], 3) << "the rocking fish still merge where they lie";
}

}  // namespace
