/*
 * Tests the message window: Init sets the text and animates the window in, OK runs the given
 * action and closes, and Close closes without it. Closing destroys the window once its animation
 * is over, so tests run the engine for a moment before they look.
 */
#include "game_windows/ui_notice.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

using namespace reef;

namespace {

constexpr double kFrame = 1.0 / 60;

class UINoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetFixedStep(kFrame);
        window = Node::Create("UINotice(Clone)");
        // Kept inactive while its parts are wired, so the components are first enabled when the
        // fields are set.
        window->SetActive(false);
        Node* content = Node::Create("content", window);
        auto* pop = window->AddComponent<UIPopAnimate>();
        pop->content = content;
        pop->isAutoStartAnimate = false;
        pop->isAutoEndAnimate = false;
        notice = window->AddComponent<UINotice>();
        notice->pop = pop;
        notice->NoticeTex = Node::Create("NoticeTex", content)->AddComponent<TextLabel>();
        window->SetActive(true);
        node = window;
    }
    void Seconds(double s) { engine.RunSeconds(s, kFrame); }

    Engine engine;
    Node* window = nullptr;
    // Turns false once the node is destroyed, which the raw window pointer cannot show.
    Handle<Node> node;
    UINotice* notice = nullptr;
};

TEST_F(UINoticeTest, InitShowsTheMessageAndAnimatesIn) {
    notice->Init("网络异常", nullptr);
    EXPECT_EQ(notice->NoticeTex->Text(), "网络异常");
    // The content grows from 0.7 to full size while opening.
    EXPECT_NEAR(window->Find("content")->LocalScale().x, 0.7f, 1e-4f);
    Seconds(0.6);
    EXPECT_NEAR(window->Find("content")->LocalScale().x, 1, 1e-4f);
    EXPECT_TRUE(node);
}

TEST_F(UINoticeTest, OkRunsTheActionThenCloses) {
    int ok = 0;
    notice->Init("确定吗？", [&] { ++ok; });
    Seconds(0.6);
    notice->ClickOkBtn();
    EXPECT_EQ(ok, 1) << "the action runs at the press";
    Seconds(0.7);
    EXPECT_FALSE(node) << "closed and destroyed";
}

TEST_F(UINoticeTest, CloseDoesNotRunTheAction) {
    int ok = 0;
    notice->Init("确定吗？", [&] { ++ok; });
    Seconds(0.6);
    notice->Close();
    Seconds(0.7);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(node);
}

TEST_F(UINoticeTest, OkWithoutActionOnlyCloses) {
    notice->Init("提示", nullptr);
    // Pressed without waiting for the opening animation, so closing must also work in the middle
    // of it.
    notice->ClickOkBtn();
    Seconds(0.7);
    EXPECT_FALSE(node);
}

}  // namespace
