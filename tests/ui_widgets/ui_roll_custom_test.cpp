/*
 * Runs a rolling value in an engine and checks how it drives a slider. Setting a target starts a
 * roll, at once or after a delay, and the slider is rewritten as the value closes in, unless the
 * kind is text. Stop drops a waiting start and jumps to the target.
 */
#include "ui_widgets/ui_roll_custom.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/slider.h"

using namespace reef;

namespace {

class RollCustomTest : public ::testing::Test {
  protected:
    UIRollCustom* Make(UIRollCustom::ComponentType type, float delay = 0) {
        Node* n = Node::Create("bar");
        n->SetActive(false);
        slider = n->AddComponent<Slider>();
        slider->SetRange(0, 100);
        roll = n->AddComponent<UIRollCustom>();
        roll->compType = type;
        roll->runWaitTimer = delay;
        // Value and target start equal, so the request made at creation has no gap to close and
        // ends in the first frame.
        roll->value = 20;
        roll->_targetValue = 20;
        roll->scrollEndEvent.AddListener([this] { ++ends; });
        n->SetActive(true);
        return roll;
    }
    Engine engine;
    Slider* slider = nullptr;
    UIRollCustom* roll = nullptr;
    int ends = 0;
};

TEST_F(RollCustomTest, TheSliderFollowsTheRollingValue) {
    Make(UIRollCustom::Slider);
    EXPECT_FLOAT_EQ(slider->Value(), 20) << "shown at creation";
    engine.RunFrames(1);
    EXPECT_EQ(ends, 1);
    roll->targetValue(80);
    engine.RunFrames(1);
    // 20 + (80 − 20) × 0.1 = 26.
    EXPECT_NEAR(slider->Value(), 26, 1e-3);  // a tenth of the gap
    engine.RunFrames(200);
    EXPECT_EQ(roll->value, 80);
    EXPECT_NEAR(slider->Value(), 80, 0.01f);
    EXPECT_EQ(ends, 2);
}

TEST_F(RollCustomTest, TheTextKindShowsNothing) {
    Make(UIRollCustom::Text);
    // A value the roll would never write shows up any later write to the slider.
    slider->SetValue(5);
    roll->targetValue(90);
    engine.RunFrames(200);
    EXPECT_EQ(roll->value, 90);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
}

TEST_F(RollCustomTest, StopCancelsADelayedStartAndJumpsToTheTarget) {
    Make(UIRollCustom::Slider, 0.5f);
    engine.RunFrames(40);
    ends = 0;
    roll->targetValue(60);
    EXPECT_TRUE(roll->isDelayWait);
    engine.RunFrames(10);
    roll->targetValue(70);
    roll->Stop();
    EXPECT_FLOAT_EQ(slider->Value(), 70);
    EXPECT_FALSE(roll->isDelayWait);
    // 60 frames outlast the half-second delay, so a start that was still pending would show.
    engine.RunFrames(60);
    EXPECT_FALSE(roll->isScrolling);
    EXPECT_EQ(ends, 0);
}

}  // namespace
