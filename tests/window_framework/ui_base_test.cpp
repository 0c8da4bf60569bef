/*
 * Tests the open and close sequence of the window base class and the calls of the abstract window
 * interfaces. LogWindow notes each animation step before passing it to the base, so its log gives
 * the order while the base still drives an animator on the same node. The sequence is run once
 * with an animator, watching panel and window, and once without.
 */
#include "window_framework/ui_base.h"

#include <gtest/gtest.h>

#include <string>

#include "pop_fixture.h"
#include "window_framework/ui_window_interfaces.h"

using namespace reef;
using poptest::PopTest;

namespace {

// A window on the base class that records the order of its steps.
class LogWindow : public UIBase {
    REEF_COMPONENT(LogWindow)
  public:
    std::string log;
    void Open() { Init(); }
    void Refresh() override { log += "refresh "; }

  protected:
    void AnimateEnter() override {
        log += "enter ";
        // Passing the call on is what starts the animator; without it the log would read the same
        // but the panel would stay at rest.
        UIBase::AnimateEnter();
    }
    void AnimateExit() override {
        log += "exit ";
        UIBase::AnimateExit();
    }
};

using UIBaseTest = PopTest;

TEST_F(UIBaseTest, InitRefreshesThenAnimatesInAndCloseAnimatesOut) {
    // The automatic start and end are off in this window, so the scale of 0.7 and the hiding can
    // come only from Open and Close.
    MakeManualWindow();
    pop->isFadeOutDisable = true;
    auto* w = window->AddComponent<LogWindow>();
    w->Open();
    EXPECT_EQ(w->log, "refresh enter ");
    EXPECT_NEAR(panel->LocalScale().x, 0.7f, 1e-4f) << "the in-animation started";
    Past(0.5);
    w->Close();
    EXPECT_EQ(w->log, "refresh enter exit ");
    Past(0.5);
    EXPECT_FALSE(window->ActiveSelf()) << "the out-animation ran";
}

TEST_F(UIBaseTest, WithoutAnimatorTheStepsStillRun) {
    Node* n = Node::Create("plain");
    auto* w = n->AddComponent<LogWindow>();
    w->Open();
    w->Close();
    EXPECT_EQ(w->log, "refresh enter exit ");
    EXPECT_TRUE(n->ActiveSelf());
}

// The interfaces are plain abstract classes a window may implement.
class Implemented : public IUIBase, public IUIWindowAnimate, public IUIWindow {
  public:
    std::string log;
    void Init() override { log += "i"; }
    void Close() override { log += "c"; }
    void Refresh() override { log += "r"; }
    void AnimateEnter() override { log += "e"; }
    void AnimateExit() override { log += "x"; }
    void Open() override { log += "o"; }
};

TEST(UIWindowInterfaces, DeclareTheirOperations) {
    Implemented w;
    IUIBase& base = w;
    IUIWindowAnimate& anim = w;
    IUIWindow& win = w;
    base.Init();
    base.Refresh();
    anim.AnimateEnter();
    anim.AnimateExit();
    win.Open();
    win.Close();
    EXPECT_EQ(w.log, "irexoc");
    static_assert(!std::is_base_of_v<IUIBase, UIBase>, "the base does not declare them");
}

}  // namespace
