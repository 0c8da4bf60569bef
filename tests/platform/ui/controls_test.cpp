/*
 * These tests build small node trees on a test canvas, feed them pointer input and read back the
 * state of buttons, sliders and scroll views. Input is queued first and takes effect when a frame
 * runs, so checks follow a frame or a helper such as Click or Drag. Direct setters on the slider
 * and scroll view are checked at once, without a frame. Coordinates are screen positions with y
 * pointing up, and each box is given by its centre and size.
 */
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "ui_test_util.h"

namespace {
using namespace uitest;

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Node* b = ScreenBox("buy", {500, 500}, {200, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click({500, 500});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetComponent<Image>()->Tint(), button->disabledColor);

    button->SetInteractable(true);
    // The group sits on the canvas root, above the button, so this checks that an ancestor's flag
    // blocks the click even though the button's own flag is on.
    auto* group = Root()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);

    // A disabled button takes nothing: the click goes to the handler above it.
    auto* outer = Root()->AddComponent<Button>();
    int outerClicks = 0;
    outer->onClick.AddListener([&] { ++outerClicks; });
    button->SetEnabled(false);
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(outerClicks, 1);
    button->SetEnabled(true);
    Click({500, 500});
    EXPECT_EQ(clicks, 2);
    // The outer count stays at 1 because the re-enabled button is again the nearest click handler
    // and the event climbs no further.
    EXPECT_EQ(outerClicks, 1);
}

TEST_F(ControlsTest, ButtonTintFollowsPressAndHover) {
    Node* b = ScreenBox("b", {500, 500}, {200, 100});
    auto* button = b->AddComponent<Button>();
    auto* img = b->GetComponent<Image>();
    PointerInput::Move({500, 500});
    Frame();
    EXPECT_EQ(img->Tint(), button->hoveredColor);
    PointerInput::Press({500, 500});
    Frame();
    EXPECT_EQ(img->Tint(), button->pressedColor);
    PointerInput::Release({500, 500});
    // Release and move are both handled in the next frame, so the tint must go straight from
    // pressed to normal and not stop at hovered.
    PointerInput::Move({900, 900});
    Frame();
    EXPECT_EQ(img->Tint(), button->normalColor);
    EXPECT_EQ(img->GetColor(), Color::White());  // the colour itself is never touched
}

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnChange) {
    Node* s = ScreenBox("slider", {540, 500}, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The listener is already attached here, yet the expected list below starts with 10: a range
    // change that leaves the value as it was sends no notification.
    slider->SetRange(0, 39);
    struct Case {
        float in, out;
    };
    // The order matters. Each result differs from the one before it, so each case adds exactly one
    // entry to the list. NaN falls back to the minimum, and it follows 39 so that the drop to 0 is
    // visible as a change.
    const Case cases[] = {{10, 10}, {-5, 0}, {100, 39}, {std::nanf(""), 0}, {12.5f, 12.5f}};
    for (const Case& c : cases) {
        slider->SetValue(c.in);
        EXPECT_EQ(slider->Value(), c.out);
    }
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 39, 0, 12.5f}));
    // Switching the mode rounds the current value at once, without waiting for the next SetValue.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->Value(), 12);  // 12.5 rounds to even
    // Narrowing the range pulls 12 down to 5 and does notify. The later silent set to 2 leaves
    // that 5 as the last entry seen.
    slider->SetRange(0, 5);
    EXPECT_EQ(slider->Value(), 5);
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(seen.back(), 5);
    EXPECT_NEAR(slider->NormalizedValue(), 0.4f, 1e-6f);
}

TEST_F(ControlsTest, SliderFillFollowsTheValueAndThePointer) {
    // Centre 540 and width 400 put the bar between x 340 and 740, so an offset of 300 from the
    // left edge is 300 / 400 = 0.75.
    Node* s = ScreenBox("slider", {540, 500}, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    Node* area = Node::Create("area", s);
    RectLayout::GetOrAdd(area)->Stretch();
    Node* fill = Node::Create("fill", area);
    RectLayout* fr = RectLayout::GetOrAdd(fill);
    fr->Stretch();
    fill->AddComponent<Image>();
    slider->fillRect = fr;
    slider->SetValue(0.25f);
    EXPECT_NEAR(fr->WorldRect().width, 100, 1e-3f);
    // Pressing at three quarters of the bar sets 0.75.
    PointerInput::Press({340 + 300, 500});
    Frame();
    PointerInput::Release({340 + 300, 500});
    Frame();
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    // A filled image shows the value through its fill amount.
    auto* img = fill->GetComponent<Image>();
    // From here the slider drives the fill amount and no longer the width: the fill rectangle
    // covers the full 400 even at a value of 0.5.
    img->SetType(ImageType::Filled);
    slider->SetValue(0.5f);
    EXPECT_NEAR(img->FillAmount(), 0.5f, 1e-6f);
    EXPECT_NEAR(fr->WorldRect().width, 400, 1e-3f);
    slider->SetInteractable(false);
    // An interactable slider would jump to 40 / 400 = 0.1 here; the value must stay at 0.5.
    Click({340 + 40, 500});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-6f);
}

class ScrollViewTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node* v = ScreenBox("view", {540, 960}, {400, 600});
        v->AddComponent<RectMask>();
        view = v->AddComponent<ScrollView>();
        view->horizontal = false;
        Node* c = Node::Create("content", v);
        content = RectLayout::GetOrAdd(c);
        // With anchors and pivot on the top edge, an anchored y of 0 means the tops of list and
        // view line up, and y grows as the list moves up. The scroll range is 2000 - 600 = 1400.
        content->SetAnchors({0, 1}, {1, 1});  // top-anchored list, 2000 high
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        view->content = content;
        Box("row", c, {0, 900}, {300, 100});  // near the top, in view
    }
    ScrollView* view = nullptr;
    RectLayout* content = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndNormalizedPositionRoundTrips) {
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4f);
    view->SetVerticalNormalizedPosition(0);
    // Normalized 1 is the top and 0 the bottom, so 0 gives the full 1400 and 0.5 gives 700.
    EXPECT_NEAR(content->AnchoredPosition().y, 1400, 1e-3f);
    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 700, 1e-3f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollViewTest, AFlickCarriesOnAndSettles) {
    // Drag the list up quickly by 300 over 5 frames.
    Drag({540, 800}, {540, 1100}, 5);
    float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 250);
    EXPECT_GT(view->Velocity().y, 1000);
    engine.RunFrames(10);
    EXPECT_GT(content->AnchoredPosition().y, released + 50);  // inertia carried it on
    engine.RunSeconds(5);
    // The comparison is exact: the velocity has to reach zero and not just fade towards it, or the
    // list would keep creeping in the frame that follows.
    EXPECT_EQ(view->Velocity().y, 0);
    float settled = content->AnchoredPosition().y;
    Frame();
    EXPECT_EQ(content->AnchoredPosition().y, settled);
    EXPECT_LE(settled, 1400 + 1e-3f);
}

TEST_F(ScrollViewTest, PullingPastTheEdgeSpringsBack) {
    Drag({540, 1100}, {540, 700}, 4);  // pull the top of the list down: beyond the edge
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -400);  // resistance: less than the pointer moved
    engine.RunSeconds(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(view->Velocity().y, 0);
    // Clamped never leaves the edge.
    view->movement = ScrollMovement::Clamped;
    // The spring has already brought the list back to 0, so the same pull starts from the edge and
    // must not move it.
    Drag({540, 1100}, {540, 700}, 4);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollViewTest, AButtonInTheListClicksUnlessTheListIsDragged) {
    Node* row = engine.FindNode("Canvas/view/content/row");
    auto* button = row->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The world centre of the row serves directly as a pointer position. It is taken before the
    // scroll, so it has to be read while the row is still in view.
    Vec2 at = RectLayout::Of(row)->WorldRect().Center();
    Click(at);
    EXPECT_EQ(clicks, 1);
    // The press lands on the button, which takes clicks, while the drag climbs to the scroll view
    // and cancels the click.
    Drag(at, at + Vec2{0, 200}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->AnchoredPosition().y, 100);
}

}  // namespace
