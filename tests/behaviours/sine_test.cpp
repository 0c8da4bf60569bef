/*
 * Checks the wave shapes first, then the drivers that apply them to position, rotation, scale, a
 * plain value, an image colour and a figure colour. Drivers are built on an inactive node and
 * activated once their main fields are set. A test then reaches a phase by running the engine for
 * whole seconds or by jumping with setPase, which takes a fraction of a cycle: for a sine, 0.25 is
 * the crest and 0.75 the trough.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "behaviours/bhv_sine.h"
#include "behaviours/material_sine_color.h"
#include "platform/core/engine.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "ui_widgets/ui_sine_color.h"

using namespace reef;
using BrinUtils::BhvSine;
using BrinUtils::MaterialSineColor;
using BrinUtils::SineBase;

namespace {

constexpr float kDt = 1 / 60.0f;

class SineTest : public ::testing::Test {
  protected:
    // Steps whole seconds at 60 Hz.
    void Run(float seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a frame;
        // Run(0.5f) makes 30 steps.
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) engine.Step(kDt);
    }
    // A driver set up as a scene sets it: fields first, created when its node activates.
    BhvSine* Sine(BhvSine::Movement m, float magnitude, float period = 4, Vec3 at = {}, Vec3 euler = {}) {
        Node* n = Node::Create("wave");
        // Switched off before the component is added, so the driver is not created until
        // SetActive(true) below, when position, angles and fields are in place.
        n->SetActive(false);
        n->SetLocalPosition(at);
        n->SetLocalEuler(euler);
        auto* s = n->AddComponent<BhvSine>();
        s->movement = m;
        s->period = period;
        s->_magnitude = magnitude;
        n->SetActive(true);
        return s;
    }
    Engine engine;
};

TEST(SineWave, ShapesOverOneCycle) {
    const float pi = 3.1415927f;
    // Sine and triangle start at 0 and peak at a quarter cycle. Sawtooth climbs from -1 through 0
    // at pi, and its reverse falls from 1. Square holds -1 until pi and is 1 from pi itself on.
    struct Case {
        SineBase::Wave wave;
        float x, expected;
    } cases[] = {
        {SineBase::sine, 0, 0},           {SineBase::sine, pi / 2, 1},
        {SineBase::sine, 3 * pi / 2, -1}, {SineBase::triangle, 0, 0},
        {SineBase::triangle, pi / 4, 0.5f}, {SineBase::triangle, pi / 2, 1},
        {SineBase::triangle, pi, 0},      {SineBase::triangle, 3 * pi / 2, -1},
        {SineBase::triangle, 7 * pi / 4, -0.5f}, {SineBase::sawtooth, 0, -1},
        {SineBase::sawtooth, pi, 0},      {SineBase::reverseSawtooth, 0, 1},
        {SineBase::reverseSawtooth, pi, 0}, {SineBase::square, 0, -1},
        {SineBase::square, pi - 0.01f, -1}, {SineBase::square, pi, 1},
        {SineBase::sine, 2 * pi + pi / 2, 1},  // phases wrap
        {SineBase::sawtooth, -pi, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SineBase::Evaluate(c.wave, c.x), c.expected, 1e-4f) << c.wave << " at " << c.x;
}

TEST_F(SineTest, ZeroPeriodFreezesThePhase) {
    for (auto [wave, expected] : {std::pair{SineBase::sine, 0.0f}, std::pair{SineBase::square, -1.0f}}) {
        // The last argument is a period of 0, which cannot be divided by; the phase has to stay at
        // 0 through all 30 frames.
        BhvSine* s = Sine(BhvSine::value, 3, 0);
        s->wave = wave;
        Run(0.5f);
        EXPECT_FLOAT_EQ(s->i, 0);
        // The value is wave times magnitude: at phase 0 sine gives 0 and square gives -1 * 3 = -3.
        EXPECT_FLOAT_EQ(s->GetValue(), expected * 3) << wave;
    }
}

TEST_F(SineTest, VerticalBobFollowsOutsideMovement) {
    BhvSine* s = Sine(BhvSine::vertical, 5, 4, {7, 100, 0});
    Node* n = s->GetNode();
    Run(1);  // a quarter cycle: the crest
    EXPECT_NEAR(n->LocalPosition().y, 105, 0.05f);
    EXPECT_FLOAT_EQ(n->LocalPosition().x, 7) << "other axes are kept";
    // The bob stands at 100 + 5 = 105 and is pushed to 115. The driver must take the extra 10 into
    // its centre, now 110, so the next trough is 110 - 5 = 105.
    n->SetLocalPosition({7, n->LocalPosition().y + 10, 0});
    Run(2);  // half a cycle on: the trough around the new height
    EXPECT_NEAR(n->LocalPosition().y, 105, 0.05f);
    EXPECT_NEAR(s->initialValue, 110, 0.05f);
}

TEST_F(SineTest, SetPaseJumpsWithinTheCycle) {
    BhvSine* s = Sine(BhvSine::value, 2);
    // The frame runs before the jump, so nothing advances the phase between setPase and the
    // reading.
    engine.Step(kDt);
    s->setPase(0.25f);
    EXPECT_FLOAT_EQ(s->GetValue(), 2);
    // 1.75 cycles is the same phase as 0.75, the trough, hence -2.
    s->setPase(1.75f);  // whole cycles drop out
    EXPECT_NEAR(s->GetValue(), -2, 1e-5f);
}

TEST_F(SineTest, EulerXStaysWithinAQuarterTurn) {
    BhvSine* s = Sine(BhvSine::eulerX, 20, 4, {}, {80, 0, 0});
    engine.Step(kDt);
    s->setPase(0.25f);
    // The crest asks for 80 + 20 = 100 degrees, past the quarter turn of 90, and reads back as 100
    // - 180 = -80.
    EXPECT_NEAR(s->GetNode()->LocalEuler().x, -80, 1e-3f);
}

TEST_F(SineTest, ScaleChannels) {
    BhvSine* all = Sine(BhvSine::scale, 0.5f);
    BhvSine* y = Sine(BhvSine::scaleY, 0.5f);
    engine.Step(kDt);
    all->setPase(0.25f);
    y->setPase(0.25f);
    // The magnitude is added to the starting scale, 1 + 0.5 = 1.5, on all three axes here and on y
    // alone below.
    EXPECT_EQ(all->GetNode()->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(y->GetNode()->LocalScale(), Vec3(1, 1.5f, 1));
}

TEST_F(SineTest, RandomExtrasStayWithinTheirRange) {
    // Repeated with new drivers because one random draw could land in range by luck.
    for (int k = 0; k < 20; ++k) {
        BhvSine* s = Sine(BhvSine::value, 1);
        s->magnitudeRandom = 0.5f;
        s->periodOffsetRandom = 2;
        engine.Step(kDt);
        EXPECT_GE(s->mag, 1);
        EXPECT_LT(s->mag, 1.5f);
        // The bound is two pi: a random offset must still leave the phase inside one cycle.
        EXPECT_LT(s->i, 6.2831855f);
        // A new base magnitude keeps a random extra below 0.5 on top, so the range moves from [1,
        // 1.5) to [2, 2.5).
        s->magnitude(2);
        EXPECT_GE(s->mag, 2);
        EXPECT_LT(s->mag, 2.5f);
    }
}

TEST_F(SineTest, UiColourPulsesBetweenItsTwoColours) {
    Node* n = Node::Create("pulse");
    n->SetActive(false);
    RectLayout::GetOrAdd(n);
    Image* img = n->AddComponent<Image>();
    auto* c = n->AddComponent<UISineColor>();
    c->periodOffset = 1.5f;  // ignored: a colour pulse starts at phase 0
    n->SetActive(true);
    EXPECT_FLOAT_EQ(c->i, 0);
    Run(1);
    // Green tells the two colours apart: it is 0 in red and 1 in white, while the red channel is 1
    // in both.
    EXPECT_NEAR(img->GetColor().g, 0, 0.01f) << "red at the crest";
    Run(2);
    EXPECT_NEAR(img->GetColor().g, 1, 0.01f) << "white at the trough";
    EXPECT_NEAR(img->GetColor().r, 1, 0.01f);
}

TEST_F(SineTest, MaterialColourStartsFromTheFigureOwnColour) {
    Node* n = Node::Create("figure");
    n->SetActive(false);
    auto* fig = n->AddComponent<ArmatureDisplay>();
    // Set before activation, since the driver takes its starting colour from the figure at that
    // moment.
    fig->color = Color(0, 0, 1, 1);
    auto* m = n->AddComponent<MaterialSineColor>();
    m->targetColor = Color(0, 1, 0, 1);
    n->SetActive(true);
    EXPECT_EQ(m->currentColor, Color(0, 0, 1, 1));
    // setPase writes the colour straight away; no frame is run in this test.
    m->setPase(0.25f);
    EXPECT_EQ(fig->color, Color(0, 1, 0, 1));
    m->setPase(0.75f);
    EXPECT_EQ(fig->color, Color(0, 0, 1, 1));
}

}  // namespace
