/*
 * Tests a window that waits for thirty seconds, then shows the player a tip and hides itself,
 * unless the video starts first. The fixture puts the window among its siblings, opens it as the
 * game would and advances the engine in fixed frames. A catcher collects the tips, so a test can
 * tell one message from two as well as see whether the window is still active. The time checks
 * fall shortly before and after the deadline.
 */
#include "game_windows/ui_ads_load.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game_state/game_text.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/canvas_group.h"
#include "tip_catcher.h"
#include "window_framework/ui_pop_animate.h"
#include "test_content.h"

using namespace reef;

namespace {

// The checks stay at least 0.1 s, or six frames, away from the thirty-second mark, so rounding in
// the summed frame times can't tip them over.
constexpr double kFrame = 1.0 / 60;

class UIADSLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tip is a text of the shipped tables, in Chinese.
        FM_NEED_CONTENT(dir, "i18n/words.csv");
        reef::Resources::SetRoot(dir);
        reef::Settings::OpenInMemory();
        GameLanguage::Prepare();
        // Set for the test only, so that the expected tip is the Chinese one on any machine.
        // TearDown gives the choice back to the device.
        reef::AppServices::SetDeviceLanguage(reef::SystemLanguage::ChineseSimplified);
        engine.SetFixedStep(kFrame);
        catcher = Node::Create("catcher")->AddComponent<TipCatcher>();
        manager = Node::Create("UIManager");
        Node::Create("UIGameMain", manager);
        window = Node::Create("UIADSLoad(Clone)", manager);
        window->SetActive(false);
        Node::Create("top", manager);
        pop = window->AddComponent<UIPopAnimate>();
        pop->content = Node::Create("content", window);
        pop->isAutoStartAnimate = false;
        pop->isAutoEndAnimate = false;
        ads = window->AddComponent<UIADSLoad>();
    }
    void TearDown() override {
        reef::Resources::SetRoot("");
        reef::Settings::Close();
        reef::AppServices::SetDeviceLanguage(std::nullopt);
    }
    // Opens the window the way its opener does.
    void Open() {
        // Activation alone doesn't restart the count; Init does, so opening needs both.
        window->SetActive(true);
        ads->Init();
    }
    void Seconds(double s) { engine.RunSeconds(s, kFrame); }

    Engine engine;
    TipCatcher* catcher = nullptr;
    Node* manager = nullptr;
    Node* window = nullptr;
    UIPopAnimate* pop = nullptr;
    UIADSLoad* ads = nullptr;
};

TEST_F(UIADSLoadTest, InitAnimatesInOnTopOfEveryWindow) {
    Open();
    // The window was created at index 1, between UIGameMain and top. With three siblings, 2 is the
    // last place, which is drawn over the others.
    EXPECT_EQ(window->SiblingIndex(), 2);
    // No frame has run since Init, so the fade is still at its start.
    EXPECT_NEAR(window->GetComponent<CanvasGroup>()->Alpha(), 0, 1e-4f) << "fading in";
    Seconds(0.6);
    EXPECT_NEAR(window->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-4f);
}

TEST_F(UIADSLoadTest, AfterThirtySecondsTellsThePlayerAndHides) {
    Open();
    Seconds(29.9);
    EXPECT_TRUE(catcher->tips.empty());
    EXPECT_TRUE(window->ActiveSelf());
    // Together 30.1 s, just past the limit.
    Seconds(0.2);
    ASSERT_EQ(catcher->tips.size(), 1u);
    EXPECT_EQ(catcher->tips[0], "红包排队中，请稍后重新尝试。");
    EXPECT_FALSE(window->ActiveSelf());
    // Longer than a complete wait: a count that went on while hidden would have produced a second
    // tip.
    Seconds(40);
    EXPECT_EQ(catcher->tips.size(), 1u) << "a hidden window does not count";
}

TEST_F(UIADSLoadTest, OpenedAgainWaitsAFullThirtySeconds) {
    Open();
    Seconds(30.1);
    ASSERT_EQ(catcher->tips.size(), 1u);
    Open();
    // Still one tip 29.8 s after reopening, so nothing is carried over from the first wait. The
    // next 0.3 s bring the second wait to 30.1 s.
    Seconds(29.8);
    EXPECT_EQ(catcher->tips.size(), 1u);
    Seconds(0.3);
    EXPECT_EQ(catcher->tips.size(), 2u);
}

TEST_F(UIADSLoadTest, InitRestartsAWaitInProgress) {
    Open();
    Seconds(20);
    // The window has been open for 40 s at the next check, but only 20 s have passed since this
    // call. The tip comes at 20 + 10.1 = 30.1 s after it.
    ads->Init();
    Seconds(20);
    EXPECT_TRUE(catcher->tips.empty());
    Seconds(10.1);
    EXPECT_EQ(catcher->tips.size(), 1u);
}

TEST_F(UIADSLoadTest, CountsOnlyWhileActive) {
    Open();
    Seconds(10);
    window->SetActive(false);  // hidden by other code
    Seconds(30);
    EXPECT_TRUE(catcher->tips.empty());
    window->SetActive(true);  // shown again without Init: the count goes on from 10 s
    // 10 s before hiding and 19.9 s after make 29.9 s; the 30 s spent hidden are not counted.
    Seconds(19.9);
    EXPECT_TRUE(catcher->tips.empty());
    Seconds(0.2);
    EXPECT_EQ(catcher->tips.size(), 1u);
}

TEST_F(UIADSLoadTest, VideoStartHides) {
    Open();
    ads->VideoStart();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_TRUE(catcher->tips.empty());
}

TEST_F(UIADSLoadTest, WorksWithoutAnAnimator) {
    // The step lets the removal finish before the window opens. The pop pointer must not be used
    // after this.
    Node::RemoveComponent(pop);
    engine.Step(kFrame);
    Open();
    Seconds(30.1);
    EXPECT_EQ(catcher->tips.size(), 1u);
}

}  // namespace
