/*
 * Tests the short messages that float up the screen. A "NoticeTip" event makes the component copy
 * its hidden template, set the text and place the copy where the template's label sits; the copy
 * holds still, then rises and fades, and is destroyed. The fixture puts the component between two
 * siblings and steps one frame so that it can take the start position. Tests then send events and
 * follow the copies over time. The component listens only while enabled.
 */
#include "game_windows/ui_tips.h"

#include <gtest/gtest.h>

#include <string>

#include "events/global_event.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"

using namespace reef;
using BrinEvents::GlobalEvent;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vec3 kAt{540, 1200, 0};  // where the template's label sits

class UITipsTest : public ::testing::Test {
  protected:
    // A manager with a main screen, a window and the tips component in the middle.
    void SetUp() override {
        engine.SetFixedStep(kFrame);
        manager = Node::Create("UIManager");
        Node::Create("UIGameMain", manager);
        node = Node::Create("UITips(Clone)", manager);
        Node::Create("UIShop(Clone)", manager);
        Node* tmpl = Node::Create("tip", node);
        // Alpha 0.3 and scale 0.5 differ on purpose from the values a shown tip must have, so a
        // copy that merely inherits them fails.
        tmpl->AddComponent<CanvasGroup>()->SetAlpha(0.3f);
        tmpl->SetLocalScale({0.5f, 0.5f, 0.5f});
        Node* label = Node::Create("text", tmpl);
        TextLabel* text = label->AddComponent<TextLabel>();  // centred on its backdrop
        // The label has no offset of its own, so moving the template puts the label at kAt as
        // well.
        tmpl->SetLocalPosition(kAt);
        tmpl->SetActive(false);
        tips = node->AddComponent<UITips>();
        tips->item = tmpl;
        tips->tex = text;
        engine.Step(kFrame);  // first run: the position is taken
    }
    // Copies made so far (the template is the first child).
    int Copies() const { return node->ChildCount() - 1; }
    // Skips the template at index 0. Indices shift when an older copy is destroyed, so tests that
    // outlast a copy hold it by handle.
    Node* Copy(int i) const { return node->Child(i + 1); }
    void Seconds(double s) { engine.RunSeconds(s, kFrame); }

    Engine engine;
    Node* manager = nullptr;
    Node* node = nullptr;
    UITips* tips = nullptr;
};

TEST_F(UITipsTest, ATipAppearsAtOnceOnTopWithItsText) {
    LogCapture log;
    // Sent as a plain literal here and as a std::string in the other tests; both must reach the
    // listener.
    GlobalEvent::Dispatcher("NoticeTip", "金币不足！");
    ASSERT_EQ(Copies(), 1) << "the copy exists as soon as the event was sent";
    Node* tip = Copy(0);
    EXPECT_EQ(tip->Name(), "tip(Clone)");
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(tip->LocalScale(), Vec3::One());
    EXPECT_EQ(tip->Child(0)->GetComponent<TextLabel>()->Text(), "金币不足！");
    EXPECT_TRUE(NearlyEqual(tip->Position(), kAt, 1e-3f));
    EXPECT_FLOAT_EQ(tip->GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(node->SiblingIndex(), manager->ChildCount() - 1) << "tips draw above every window";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "showtips金币不足！"));
    EXPECT_FALSE(node->Child(0)->ActiveSelf()) << "the template stays hidden";
}

TEST_F(UITipsTest, HoldsThenRisesAndFadesThenGoes) {
    GlobalEvent::Dispatcher("NoticeTip", std::string("鱼池已经满了"));
    // The handle tells when the copy is gone. The group pointer taken from it is only good while
    // the copy lives.
    Handle<Node> tip = Copy(0);
    CanvasGroup* group = tip->GetComponent<CanvasGroup>();
    Seconds(0.75);
    EXPECT_TRUE(NearlyEqual(tip->Position(), kAt, 1e-3f)) << "still for 0.8 s";
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Seconds(0.25);  // 1.0 s: rising and fading
    // At 1.0 s the tip is 0.2 s into a rise that runs from 0.8 to 1.3 s. The wide bounds ask only
    // that it is on its way, whatever the easing.
    EXPECT_GT(tip->Position().y, kAt.y + 10);
    EXPECT_LT(tip->Position().y, kAt.y + 200);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    Seconds(0.25);  // 1.25 s
    ASSERT_TRUE(tip);
    // Brings the time to 1.35 s, just past the end at 1.3 s.
    Seconds(0.1);
    EXPECT_FALSE(tip) << "gone 1.3 s after the call";
}

TEST_F(UITipsTest, EndsTwoHundredUnitsHigherBeforeItGoes) {
    GlobalEvent::Dispatcher("NoticeTip", std::string("x"));
    Node* tip = Copy(0);
    // Shortly before the tip goes, so its position can still be read. The tolerance of 20 allows
    // for the last 0.05 s of the rise.
    Seconds(1.25);
    EXPECT_NEAR(tip->Position().y, kAt.y + 200, 20);
    EXPECT_NEAR(tip->Position().x, kAt.x, 1e-3f);
}

TEST_F(UITipsTest, TwoTipsInOneFrameOverlapNewestOnTop) {
    GlobalEvent::Dispatcher("NoticeTip", std::string("第一"));
    GlobalEvent::Dispatcher("NoticeTip", std::string("第二"));
    ASSERT_EQ(Copies(), 2);
    // Both handles are taken while the two copies exist, since the indices are of no use after
    // they are gone.
    Handle<Node> first = Copy(0), second = Copy(1);
    EXPECT_EQ(first->Child(0)->GetComponent<TextLabel>()->Text(), "第一");
    EXPECT_EQ(second->Child(0)->GetComponent<TextLabel>()->Text(), "第二");
    EXPECT_GT(second->SiblingIndex(), first->SiblingIndex());
    EXPECT_TRUE(NearlyEqual(first->Position(), second->Position(), 1e-3f)) << "same start";
    Seconds(1.35);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(UITipsTest, EmptyTextStillShowsATip) {
    GlobalEvent::Dispatcher("NoticeTip", std::string());
    ASSERT_EQ(Copies(), 1);
    EXPECT_EQ(Copy(0)->Child(0)->GetComponent<TextLabel>()->Text(), "");
}

TEST_F(UITipsTest, ListensOnlyWhileEnabled) {
    // Disabling must remove the listener at once, as the count is read without stepping a frame.
    node->SetActive(false);
    GlobalEvent::Dispatcher("NoticeTip", std::string("lost"));
    EXPECT_EQ(GlobalEvent::ListenerCount("NoticeTip"), 0);
    node->SetActive(true);
    EXPECT_EQ(Copies(), 0) << "tips sent while disabled are lost";
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(GlobalEvent::ListenerCount("NoticeTip"), 1) << "one registration after re-enabling";
    // Two registrations would make two copies from this one event.
    GlobalEvent::Dispatcher("NoticeTip", std::string("again"));
    EXPECT_EQ(Copies(), 1);
}

TEST_F(UITipsTest, ATipSentBeforeTheFirstFrameStartsAtTheLabel) {
    Node* other = Node::Create("UITips2");
    Node* tmpl = Node::Create("tip", other);
    tmpl->AddComponent<CanvasGroup>();
    Node* label = Node::Create("text", tmpl);
    // The label is set off from its template, which stays at the origin, so the check can tell
    // which of the two positions the copy took.
    label->SetLocalPosition({100, 300, 0});
    tmpl->SetActive(false);
    node->SetActive(false);  // only the new component listens
    // Inactive until item and tex are set, so the component is not enabled with empty fields.
    other->SetActive(false);
    auto* t = other->AddComponent<UITips>();
    t->item = tmpl;
    t->tex = label->AddComponent<TextLabel>();
    other->SetActive(true);
    // No frame has run since activation, so the start position has to be found without the first
    // update that the fixture normally steps through.
    GlobalEvent::Dispatcher("NoticeTip", std::string("early"));
    ASSERT_EQ(other->ChildCount(), 2);
    EXPECT_TRUE(NearlyEqual(other->Child(1)->Position(), {100, 300, 0}, 1e-3f));
}

TEST_F(UITipsTest, DestroyedTipsComponentStopsListening) {
    // Destroyed at once and not at the end of the frame, so the listener count can be checked on
    // the next line.
    Node::DestroyImmediate(node);
    EXPECT_EQ(GlobalEvent::ListenerCount("NoticeTip"), 0);
    GlobalEvent::Dispatcher("NoticeTip", std::string("nobody"));
    // Runs some frames after the event, so that anything still tied to the destroyed component
    // would have a chance to show.
    Seconds(0.1);
}

}  // namespace
