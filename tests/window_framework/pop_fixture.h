// A window node with a pop-up animator over an inner panel, on a fixed 60 Hz engine.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "window_framework/ui_pop_animate.h"

namespace poptest {

constexpr double kFrame = 1.0 / 60;

class PopTest : public ::testing::Test {
  protected:
    static constexpr reef::Vec3 kRest{10, 20, 0};  // resting local position of the panel

    void SetUp() override {
        reef::AppServices::SetScreenSize(1080, 1920);
        engine.SetFixedStep(kFrame);
    }
    void TearDown() override { reef::AppServices::Reset(); }

    // An inactive window "UIWin" with a panel "content"; configure the animator, then Show().
    UIPopAnimate* MakeWindow() {
        window = reef::Node::Create("UIWin");
        window->SetActive(false);
        panel = reef::Node::Create("content", window);
        panel->SetLocalPosition(kRest);
        pop = window->AddComponent<UIPopAnimate>();
        pop->content = panel;
        return pop;
    }
    // A window that animates only when told to and stays put afterwards.
    UIPopAnimate* MakeManualWindow() {
        MakeWindow();
        pop->isAutoStartAnimate = false;
        pop->isAutoEndAnimate = false;
        pop->isFadeOutDestroy = false;
        Show();
        return pop;
    }
    void Show() { window->SetActive(true); }
    float Alpha() const { return window->GetComponent<reef::CanvasGroup>()->Alpha(); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Enough frames for a tween of `seconds` to finish.
    void Past(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5) + 1); }

    reef::Engine engine;
    reef::Node* window = nullptr;
    reef::Node* panel = nullptr;
    UIPopAnimate* pop = nullptr;
};

}  // namespace poptest
