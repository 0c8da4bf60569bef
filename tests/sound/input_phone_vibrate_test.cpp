/*
 * Feeds x accelerations to an InputPhoneVibrate one frame at a time and counts its OnPhoneVibrate
 * calls in the fixture. A reading is stored in AppServices before the engine steps, so the
 * detector sees it against the reading of the frame before. AppServices is global state, hence the
 * reset on both sides of a test.
 */
#include "sound/input_phone_vibrate.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"

using namespace reef;

namespace {

class InputPhoneVibrateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppServices::Reset();
        detector = Node::Create("shake")->AddComponent<InputPhoneVibrate>();
        detector->OnPhoneVibrate.AddListener([this] { ++shakes; });
    }
    void TearDown() override { AppServices::Reset(); }
    // One frame with the device reading this x acceleration.
    void Frame(float x) {
        AppServices::SetAcceleration({x, 0, 0});
        engine.Step(1.0 / 60);
    }

    Engine engine;
    InputPhoneVibrate* detector = nullptr;
    int shakes = 0;
};

TEST_F(InputPhoneVibrateTest, DesktopReadsZeroAndNeverShakes) {
    engine.RunFrames(30);
    EXPECT_EQ(AppServices::Acceleration().x, 0);
    EXPECT_EQ(shakes, 0);
}

TEST_F(InputPhoneVibrateTest, OnlyAJumpAboveTheDistanceTowardsPlusXCounts) {
    struct Case {
        std::vector<float> readings;
        int shakes;
        const char* what;
    };
    const Case cases[] = {
        {{0, 1.5f}, 1, "a jump of 1.5 g"},
        {{0, 1.0f}, 0, "exactly the distance is not enough"},
        {{1.5f, 0}, 1, "the first frame compares with 0; the way back does not count"},
        {{0, -1.5f}, 0, "a swing of 1.5 g towards -x"},
        {{0, -1.5f, 0}, 1, "coming back from -x is a change towards +x"},
        {{0, 0.6f, 1.2f, 1.8f}, 0, "a slow tilt"},
        {{0, 1.2f, -0.2f, 1.2f}, 2, "two swings"},
    };
    for (const Case& c : cases) {
        Frame(0);  // settle at rest; a swing back from the last case may count here
        shakes = 0;
        // The last row steps by +1.2, -1.4 and +1.4: both rises pass the distance and the fall is
        // ignored, giving 2. The slow tilt ends at 1.8 but gains just 0.6 per frame, so it stays
        // silent.
        for (float x : c.readings) Frame(x);
        EXPECT_EQ(shakes, c.shakes) << c.what;
    }
}

TEST_F(InputPhoneVibrateTest, DistanceIsConfigurable) {
    // Set after the component is live; a rise of 0.3 would not count at the distance of 1 used
    // above.
    detector->distance = 0.2f;
    Frame(0);
    Frame(0.3f);
    EXPECT_EQ(shakes, 1);
}

}  // namespace
