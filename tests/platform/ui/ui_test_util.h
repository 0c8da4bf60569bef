// Helpers shared by the UI tests: an engine with a canvas, UI nodes, pointer gestures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace uitest {

using namespace reef;

inline void ExpectVec(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// A running engine with one canvas.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.CreateScene("ui");
        canvas = Canvas::Create("Canvas");
    }
    Node* Root() { return canvas->GetNode(); }
    // A node with a fixed-size rectangle centred at `center` of its parent's centre anchor.
    Node* Box(const std::string& name, Node* parent, Vec2 center, Vec2 size, bool image = true) {
        Node* n = Node::Create(name, parent ? parent : Root());
        RectLayout* r = RectLayout::GetOrAdd(n);
        r->Place({0.5f, 0.5f}, center, size);
        if (image) n->AddComponent<Image>();
        return n;
    }
    // A box placed in canvas coordinates (its parent is the canvas).
    Node* ScreenBox(const std::string& name, Vec2 screenCenter, Vec2 size) {
        return Box(name, Root(), screenCenter - kCanvasSize * 0.5f, size);
    }
    void Frame() { engine.Step(1 / 60.0); }
    void Click(Vec2 p) {
        PointerInput::Press(p);
        Frame();
        PointerInput::Release(p);
        Frame();
    }
    // Press at a, move in `steps` frames to b, release there.
    void Drag(Vec2 a, Vec2 b, int steps = 5) {
        PointerInput::Press(a);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            PointerInput::Move(Lerp(a, b, static_cast<float>(i) / steps));
            Frame();
        }
        PointerInput::Release(b);
        Frame();
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
