/*
 * Clicks a node that carries an EventForward by simulated pointer input and checks what that sets
 * off. The fixture puts two images on one canvas, the clicked area and the target, and runs two
 * frames before a test starts. A test sets the forward's target and listeners first and then calls
 * ClickArea, which spreads press and release over separate frames.
 */
#include <gtest/gtest.h>

#include "events/event_forward.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"

using namespace reef;

namespace {

class EventForwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.CreateScene("forward");
        canvas = Canvas::Create("Canvas");
        area = Node::Create("area", canvas->GetNode());
        RectLayout::GetOrAdd(area)->Place({0, 0}, {200, 200}, {200, 200});
        area->AddComponent<Image>();
        forward = area->AddComponent<EventForward>();
        target = Node::Create("target", canvas->GetNode());
        // The target lies away from the click point at 300,300, so a click that reaches its button
        // has come through the forward.
        RectLayout::GetOrAdd(target)->Place({0, 0}, {800, 800}, {100, 100});
        target->AddComponent<Image>();
        engine.RunFrames(2);
    }
    void ClickArea() {
        PointerInput::Press({300, 300});
        engine.Step(1 / 60.0);
        PointerInput::Release({300, 300});
        engine.RunFrames(2);
    }
    Engine engine;
    Canvas* canvas = nullptr;
    Node* area = nullptr;
    Node* target = nullptr;
    EventForward* forward = nullptr;
};

TEST_F(EventForwardTest, ForwardsTheClickThenReports) {
    std::vector<std::string> order;
    target->AddComponent<Button>()->onClick.AddListener([&] { order.push_back("target"); });
    forward->target = target;
    forward->SuccessAction = [&] { order.push_back("success"); };
    forward->OnAreaClick.AddListener([&] { order.push_back("area"); });
    ClickArea();
    EXPECT_EQ(order, (std::vector<std::string>{"target", "success", "area"}));
}

TEST_F(EventForwardTest, NothingWithoutATargetOrItsHandler) {
    // Both kinds of report share this counter, so one zero at the end covers all three clicks.
    int reports = 0;
    forward->SuccessAction = [&] { ++reports; };
    forward->OnAreaClick.AddListener([&] { ++reports; });
    ClickArea();  // no target
    forward->target = target;
    ClickArea();  // a target without click handlers
    Node* child = Node::Create("child", target);
    child->AddComponent<Button>();
    ClickArea();  // handlers below the target do not count
    EXPECT_EQ(reports, 0);
}

}  // namespace
