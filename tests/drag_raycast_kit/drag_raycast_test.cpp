/*
 * Simulates a pointer dragging a UI icon across the canvas and checks which 3D boxes the ray
 * through it reaches. Press, Move and Release only set the input; the dragger acts on it when the
 * engine steps, so each change is followed by a frame. While dragging, a ray is cast from the main
 * camera, and a box whose receiver accepts the dragger's tags fires onRaycastHit, then
 * onRaycastExit once hits stop. The listeners collect names in hits and exits, which the tests
 * clear to ignore what happened on the way.
 */
#include "drag_raycast_kit/drag_raycast.h"

#include <gtest/gtest.h>

#include "platform/fx/world3d/camera.h"
#include "platform/fx/world3d/collider3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"

using namespace Brin::DragRaycast;
using reef::Node;
using reef::PointerInput;
using reef::Vec2;

namespace {

// A camera at the origin looking along +z over the 1080 × 1920 canvas, a draggable icon at
// the lower left and target boxes in front of the camera.
class DragRaycastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Node* cam = Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<reef::Camera>();
        canvas = reef::Canvas::Create("Canvas");
        Node* handle = Node::Create("handle", canvas->GetNode());
        // The anchor is the canvas centre, so half the canvas size is subtracted: (100, 100)
        // becomes (-440, -860).
        reef::RectLayout::GetOrAdd(handle)->Place({0.5f, 0.5f}, kHome - Vec2{540, 960}, {120, 120});
        handle->AddComponent<reef::Image>();
        dragger = handle->AddComponent<UIDragRaycast>();
    }
    // The listeners keep the name pointer itself, so the text must outlive the receiver; the
    // callers pass literals.
    DragRaycastReceiver* Target(const char* name, reef::Vec3 at, std::string tag) {
        Node* n = Node::Create(name);
        n->SetPosition(at);
        n->AddComponent<reef::BoxCollider3D>()->size = {2, 2, 2};
        auto* r = n->AddComponent<DragRaycastReceiver>();
        r->receiveTag = std::move(tag);
        r->onRaycastHit.AddListener([this, name] { hits.push_back(name); });
        r->onRaycastExit.AddListener([this, name] { exits.push_back(name); });
        return r;
    }
    void Frame() { engine.Step(1 / 60.0); }
    void Press(Vec2 p) { PointerInput::Press(p); Frame(); }
    // Takes one frame per step and counts from 1 to steps, so the last step lands exactly on p.
    void MoveTo(Vec2 p, int steps) {
        Vec2 from = PointerInput::Position();
        for (int i = 1; i <= steps; ++i) {
            PointerInput::Move(reef::Lerp(from, p, static_cast<float>(i) / steps));
            Frame();
        }
    }
    static constexpr Vec2 kHome{100, 100};
    static constexpr Vec2 kCentre{540, 960};  // straight ahead of the camera
    reef::Engine engine;
    reef::Canvas* canvas = nullptr;
    UIDragRaycast* dragger = nullptr;
    std::vector<std::string> hits, exits;
};

TEST_F(DragRaycastTest, TheIconIsMadeWhenNoneIsGiven) {
    ASSERT_NE(dragger->mIcon.Get(), nullptr);
    EXPECT_EQ(dragger->mIcon.Get()->Parent(), dragger->GetNode());
}

TEST_F(DragRaycastTest, HeldOverAReceiverItIsHitEveryFrameAndExitsOnceAfterLeaving) {
    Target("box", {0, 0, 10}, "");
    Press(kHome);
    MoveTo(kCentre, 6);
    hits.clear();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(hits.size(), 10u) << "one hit per frame while held over it";
    EXPECT_TRUE(exits.empty());
    // This move takes a frame of its own: 4 frames have passed after the next three, still inside
    // the 0.1 s, and 7 after three more, when the exit is due.
    MoveTo({300, 300}, 1);  // away from the box
    hits.clear();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(exits.empty()) << "a hit lasts 0.1 s (6 frames)";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(exits, (std::vector<std::string>{"box"}));
    // Further frames must not repeat the exit.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(exits.size(), 1u);
    PointerInput::Release({300, 300});
    Frame();
}

TEST_F(DragRaycastTest, TagsChooseWhichDraggersReachAReceiver) {
    Target("tagged", {0, 0, 10}, "a");
    Press(kHome);
    MoveTo(kCentre, 6);
    Frame();
    EXPECT_TRUE(hits.empty()) << "tag a is not emitted";
    // One matching tag is enough, wherever it stands in the list. The other tests leave the
    // receiver's tag empty and are hit without emitting any.
    dragger->emitTags = {"b", "a"};
    Frame();
    EXPECT_EQ(hits.size(), 1u);
    PointerInput::Release(kCentre);
    Frame();
}

TEST_F(DragRaycastTest, ReleasingOverAReceiverHitsOnceMoreAndTheIconGoesHome) {
    Target("box", {0, 0, 10}, "");
    // Without an offset the ray goes through the pointer itself, so it meets the box straight
    // ahead.
    dragger->offset = {0, 0};
    Press(kHome);
    MoveTo(kCentre, 6);
    hits.clear();
    PointerInput::Release(kCentre);
    Frame();
    EXPECT_FALSE(dragger->isDragging);
    EXPECT_EQ(hits.size(), 1u) << "the release casts once";
    EXPECT_EQ(dragger->mIcon.Get()->LocalPosition(), reef::Vec3{});
    // Once the drag has ended no more rays are cast, so the count stays at one.
    Frame();
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(DragRaycastTest, TheOffsetMovesTheRayAndNoCameraMeansNoHit) {
    // The box spans x from 0.8 to 2.8, so a ray straight ahead would miss it; a hit shows that the
    // offset was applied.
    Target("right", {1.8f, 0, 10}, "");  // seen 300 units right of the centre
    dragger->offset = {300, 0};  // the icon is to the right of the pointer
    Press(kHome);
    MoveTo(kCentre, 6);
    Frame();
    EXPECT_FALSE(hits.empty());
    hits.clear();
    // The drag is still held here, so the next frame has to cope with the missing camera.
    Node::DestroyImmediate(engine.FindNode("Main Camera"));
    Frame();
    EXPECT_TRUE(hits.empty());
    PointerInput::Release(kCentre);
    Frame();
}

TEST(DragRaycastManager, OneSharedInstance) {
    reef::Engine engine;
    EXPECT_EQ(DragRaycastManager::Instance(), nullptr);
    auto* m = Node::Create("manager")->AddComponent<DragRaycastManager>();
    EXPECT_EQ(DragRaycastManager::Instance(), m);
    // The instance goes away with its node, so code that uses it must expect null both before
    // creation and after destruction.
    Node::DestroyImmediate(m->GetNode());
    EXPECT_EQ(DragRaycastManager::Instance(), nullptr);
}

}  // namespace
