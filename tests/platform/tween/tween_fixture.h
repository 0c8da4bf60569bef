// A running engine stepped at a fixed 60 Hz, and small UI stand-ins for fade tweens.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweens.h"

namespace tween_test {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
  protected:
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Steps whole frames covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    reef::TweenService& Service() { return reef::TweenService::Current(); }

    reef::Engine engine;
    reef::Node* node = reef::Node::Create("n");
};

// A canvas group as the UI layer offers it: an alpha and a node.
class FakeGroup : public reef::Component {
    REEF_COMPONENT(FakeGroup)
  public:
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// A graphic as the UI layer offers it: a colour and a node.
class FakeGraphic : public reef::Component {
    REEF_COMPONENT(FakeGraphic)
  public:
    reef::Color color = reef::Color::White();
    reef::Color GetColor() const { return color; }
    void SetColor(reef::Color c) { color = c; }
};

}  // namespace tween_test
