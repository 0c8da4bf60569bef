/*
 * Builds small node trees in code, writes a count or progress value to a bar widget and reads back
 * what happened to its rectangle, images or switch children. The amount bar reacts inside its
 * setters, so its tests need no frame. The lerp and progress bars, the scrolling texture and the
 * slider pin move in the frame update, so their tests write a value, step the engine and then
 * look. Nodes whose widget reads its fields at creation stay inactive until those fields are set.
 */
#include "ui_widgets/ui_amount_bars.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "ui_widgets/ui_switch_child.h"

using namespace reef;

namespace {

class AmountBarsTest : public ::testing::Test {
  protected:
    Image* FilledImage(const char* name) {
        Node* n = Node::Create(name);
        RectLayout::GetOrAdd(n)->SetSize({200, 20});
        auto* img = n->AddComponent<Image>();
        img->SetType(ImageType::Filled);
        return img;
    }
    Engine engine;
};

// A bar with `slots` slot children and a switch row for each of amount and filled.
UIAmountBar* MakeAmountBar(int slots, int shown) {
    Node* bar = Node::Create("bar");
    // The starting width already counts the shown slots: four of them give 100 + 40 * 4 = 260.
    RectLayout::GetOrAdd(bar)->SetSize({100 + 40.0f * shown, 50});
    Node* amount = Node::Create("amount", bar);
    Node* filled = Node::Create("filled", bar);
    for (int i = 0; i < slots; ++i) {
        Node::Create(fmt::format("slot{}", i), amount)->SetLocalPosition({i * 40.0f, 0, 0});
        Node::Create(fmt::format("fill{}", i), filled);
    }
    auto* a = amount->AddComponent<UISwitchChild>();
    a->mode = UISwitchChild::DISPLAY_COUNT;
    a->index(shown);
    auto* f = filled->AddComponent<UISwitchChild>();
    f->mode = UISwitchChild::DISPLAY_COUNT;
    auto* b = bar->AddComponent<UIAmountBar>();
    b->amountSwitchChild = a;
    b->indexSwitchChild = f;
    // Stored straight into the fields, so no setter runs and the width set above stays as it is.
    b->_maxCount = shown;
    b->_curCount = shown;
    return b;
}

TEST_F(AmountBarsTest, AmountBarClampsItsCountsAndWidensWithTheSlots) {
    UIAmountBar* b = MakeAmountBar(10, 4);
    RectLayout* rect = RectLayout::Of(b->GetNode());
    struct Case {
        int write, count;
        float width;
    } cases[] = {{15, 10, 500}, {-3, 0, 100}, {6, 6, 340}};
    // From 4 slots and a width of 260, 15 is cut to the 10 slots that exist and gives 260 + 6 * 40
    // = 500; -3 becomes 0 and gives 500 - 10 * 40 = 100; 6 gives 340.
    for (const Case& c : cases) {
        b->maxCount(c.write);
        EXPECT_EQ(b->maxCount(), c.count) << c.write;
        EXPECT_EQ(rect->Width(), c.width) << c.write;
        EXPECT_EQ(b->amountSwitchChild->index(), c.count);
    }
    // 77 fits no slot count, so a recalculation by the next write would show.
    rect->SetWidth(77);
    b->maxCount(6);  // unchanged: nothing happens
    EXPECT_EQ(rect->Width(), 77);
    EXPECT_EQ(b->GetChildPosition(2), Vec3(80, 0, 0));
    b->amountSwitchChild = {};
    EXPECT_EQ(b->GetChildPosition(2), Vec3{});
}

TEST_F(AmountBarsTest, LoweringTheSlotsLeavesTheFilledCountUntilItsNextWrite) {
    UIAmountBar* b = MakeAmountBar(10, 8);
    b->curCount(7);
    EXPECT_EQ(b->indexSwitchChild->index(), 7);
    // Leaves 7 filled of 3. The limit is applied only when curCount is written, so 9 then becomes
    // 3 and the filled row follows.
    b->maxCount(3);
    EXPECT_EQ(b->curCount(), 7);
    b->curCount(9);
    EXPECT_EQ(b->curCount(), 3);
    EXPECT_EQ(b->indexSwitchChild->index(), 3);
}

TEST_F(AmountBarsTest, LerpBarDropsOneLayerAndTrailsTheOtherInTheDamageColour) {
    Image* bar1 = FilledImage("bar1");
    Image* bar2 = FilledImage("bar2");
    Node* n = Node::Create("lerp");
    auto* lerp = n->AddComponent<UIAmountLerpBar>();
    lerp->mColorBar1 = bar1;
    lerp->mColorBar2 = bar2;
    EXPECT_EQ(bar1->FillAmount(), 1) << "full at creation";
    // A falling value puts layer 2 on the target in the first frame, while layer 1 closes the gap
    // of 0.5 at a rate of 2 per second: 1 - 0.5 * 2 / 60 = 0.9833.
    lerp->progress = 0.5f;
    engine.Step(1 / 60.0);
    EXPECT_FLOAT_EQ(bar2->FillAmount(), 0.5f);
    EXPECT_EQ(bar1->GetColor(), lerp->damageColor);
    EXPECT_NEAR(bar1->FillAmount(), 1 - 0.5f * 2 / 60, 1e-4);
    engine.RunSeconds(5);
    EXPECT_NEAR(bar1->FillAmount(), 0.5f, 1e-3);

    lerp->progress = 0.9f;  // rising: layer 1 jumps ahead in the heal colour
    engine.Step(1 / 60.0);
    EXPECT_FLOAT_EQ(bar1->FillAmount(), 0.9f);
    EXPECT_EQ(bar1->GetColor(), lerp->healColor);
    EXPECT_LT(bar2->FillAmount(), 0.6f);
    // Moves both layers at once, with no frame in between.
    lerp->ForceSetProgress(0.3f);
    EXPECT_EQ(bar1->FillAmount(), 0.3f);
    EXPECT_EQ(bar2->FillAmount(), 0.3f);
}

TEST_F(AmountBarsTest, ProgressAmountShowsTheSmallerAmountOnTopAndPulsesWhenLow) {
    Image* bg = FilledImage("bg");
    Image* bottom = FilledImage("bottom");
    Image* top = FilledImage("top");
    Node* n = Node::Create("progress");
    // Inactive while the images and the first progress are assigned, so the bar starts at 0.8
    // instead of easing towards it.
    n->SetActive(false);
    auto* p = n->AddComponent<UIProgressAmount>();
    p->imageBg = bg;
    p->imageBottom = bottom;
    p->imageTop = top;
    p->progress = 0.8f;
    n->SetActive(true);
    engine.Step(1 / 60.0);
    EXPECT_EQ(top->GetColor(), p->colorHeal);
    EXPECT_FLOAT_EQ(top->FillAmount(), 0.8f);

    p->progress = 0.2f;  // exactly the danger range: it pulses
    // The fade time advances by twice the step, to 0.25. That is halfway to the peak at 0.5, so
    // the background is an even mix of its two colours.
    engine.Step(0.125);
    EXPECT_GT(bottom->FillAmount(), top->FillAmount());
    EXPECT_FLOAT_EQ(top->FillAmount(), 0.2f);
    EXPECT_EQ(bottom->GetColor(), p->colorReduce);
    EXPECT_NEAR(p->_dangerFadeTime, 0.25f, 1e-4);
    const Color half = p->colorBg + (p->colorDanger - p->colorBg) * 0.5f;
    EXPECT_NEAR(bg->GetColor().r, half.r, 1e-4);
    engine.Step(0.125);  // a = 0.5: the peak
    EXPECT_NEAR(bg->GetColor().r, p->colorDanger.r, 1e-4);

    // On a rise the bottom layer takes the new, larger amount in the increase colour and the top
    // one climbs after it.
    p->progress = 0.9f;  // out of danger: the background settles back
    engine.RunSeconds(2);
    EXPECT_NEAR(bg->GetColor().r, p->colorBg.r, 1e-3);
    EXPECT_EQ(bottom->GetColor(), p->colorIncrease);
    EXPECT_FLOAT_EQ(top->FillAmount(), 0.9f) << "snapped once within 0.01";
}

TEST_F(AmountBarsTest, AnimateBarCutsItsTextureAndScrollsEachFrame) {
    Node* n = Node::Create("raw");
    n->SetActive(false);
    RectLayout::GetOrAdd(n)->SetSize({300, 30});
    auto* raw = n->AddComponent<RawImage>();
    // Read once at creation and kept as the full width, so it has to be set before activation. The
    // fill then cuts it to 2 * 0.5 = 1 and scales the node to 0.5 in x.
    raw->SetUvRect({0, 0, 2, 1});
    auto* bar = n->AddComponent<UIAnimateBar>();
    bar->m_barUI = raw;
    bar->m_speed = 0.1f;
    bar->m_fillAmount = 0.5f;
    n->SetActive(true);  // Init at creation
    EXPECT_EQ(bar->m_initUvRectWidth, 2);
    EXPECT_EQ(raw->UvRect().width, 1);
    EXPECT_EQ(n->LocalScale().x, 0.5f);
    bar->FillAmount(1.5f);
    EXPECT_EQ(bar->FillAmount(), 1);
    EXPECT_EQ(raw->UvRect().width, 2);
    bar->FillAmount(-1);
    EXPECT_EQ(raw->UvRect().width, 0);
    engine.RunFrames(3);
    EXPECT_NEAR(raw->UvRect().x, -0.3f, 1e-5) << "per frame, whatever the frame time";
}

TEST_F(AmountBarsTest, SliderPinRidesTheEndOfTheFill) {
    for (auto dir : {SliderDirection::LeftToRight, SliderDirection::RightToLeft,
                     SliderDirection::BottomToTop, SliderDirection::TopToBottom}) {
        Node* sn = Node::Create("slider");
        RectLayout::GetOrAdd(sn)->SetSize({400, 400});
        // The 400-unit slider is centred here and spans 300 to 700 on both axes. A quarter is 100,
        // so the fill ends at 400 when it grows from the left or bottom and at 600 from the right
        // or top.
        sn->SetLocalPosition({500, 500, 0});
        Node* area = Node::Create("area", sn);
        RectLayout::GetOrAdd(area)->Stretch();
        Node* fill = Node::Create("fill", area);
        RectLayout::GetOrAdd(fill)->SetSizeDelta({0, 0});
        auto* slider = sn->AddComponent<Slider>();
        slider->fillRect = RectLayout::Of(fill);
        slider->SetDirection(dir);
        slider->SetValue(0.25f);
        Node* pin = Node::Create("pin");
        pin->SetPosition({7, 9, 3});
        pin->AddComponent<UISliderPin>()->slider = slider;
        engine.Step(1 / 60.0);
        const Vec3 p = pin->Position();
        switch (dir) {
            case SliderDirection::LeftToRight:
                EXPECT_NEAR(p.x, 400, 0.01f);
                break;
            case SliderDirection::RightToLeft:
                EXPECT_NEAR(p.x, 600, 0.01f);
                break;
            case SliderDirection::BottomToTop:
                EXPECT_NEAR(p.y, 400, 0.01f);
                break;
            case SliderDirection::TopToBottom:
                EXPECT_NEAR(p.y, 600, 0.01f);
                break;
        }
        const bool vertical = dir == SliderDirection::BottomToTop || dir == SliderDirection::TopToBottom;
        EXPECT_EQ(vertical ? p.x : p.y, vertical ? 7 : 9) << "the other axis stays";
        EXPECT_EQ(p.z, 3);
        Node::DestroyImmediate(sn);
        Node::DestroyImmediate(pin);
    }
}

}  // namespace
