/*
 * Checks the camera components: an orbiting rig driven by pointer input, fitting of camera and
 * sprites to the screen's shape, and a camera that follows a target. Input is simulated by setting
 * the pointer state and then stepping one frame, in which the component reads it. A drag therefore
 * needs a frame after the press and another after each move. The rigs ease towards their targets,
 * so tests check the target values at once and the node itself only after many frames.
 */
#include "behaviours/camera_rigs.h"

#include <gtest/gtest.h>

#include "platform/fx/world3d/camera.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"

using namespace BrinUtils;
using reef::Node;
using reef::Vec3;

namespace {

class CameraRigTest : public ::testing::Test {
  protected:
    // The screen size is global, so it is put back to 1080 x 1920 for the tests that follow.
    void TearDown() override { reef::AppServices::SetScreenSize(1080, 1920); }
    void Frame() { engine.Step(1 / 60.0); }
    reef::Engine engine;
};

TEST(LerpAngleTest, TakesTheShortWayRound) {
    // From 350 to 10 the short way is +20, so half way is 360; the result is not wrapped back to
    // 0. In the other direction it is -20, giving 0.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(LerpAngle(0, 90, 2), 90, 1e-4f) << "t is clamped";
}

TEST_F(CameraRigTest, SurroundDragTurnsAtMostFifteenDegreesAFrameAndHoldsThePitch) {
    Node* rig = Node::Create("rig");
    Node::Create("cam", rig)->AddComponent<reef::Camera>();
    auto* s = rig->AddComponent<CameraSurround>();
    // The rig finds the camera on its child when it is added, so the child has to exist first.
    EXPECT_NE(s->mCamera.Get(), nullptr);
    reef::PointerInput::Press({100, 500});
    Frame();
    reef::PointerInput::Move({300, 500});  // 200 to the right in one frame
    Frame();
    // The turn is cut to 15 degrees for the frame, however far the pointer went.
    EXPECT_NEAR(s->targetEulerAngles.y, 15, 1e-4f);
    reef::PointerInput::Move({300, 460});  // down by 40: pitch + 8, held at 7.3
    Frame();
    EXPECT_NEAR(s->targetEulerAngles.x, 7.3f, 1e-4f);
    reef::PointerInput::Move({300, 640});  // up: pitch − 15, held at 0
    Frame();
    // 7.3 - 15 would be -7.7, so the lower limit holds it at 0.
    EXPECT_NEAR(s->targetEulerAngles.x, 0, 1e-4f);
    reef::PointerInput::Release({300, 640});
    Frame();
    // The pointer jumps 600 pixels between release and press; the yaw must stay at 15.
    reef::PointerInput::Press({900, 640});  // a new press is no drag from the old place
    Frame();
    EXPECT_NEAR(s->targetEulerAngles.y, 15, 1e-4f);
    reef::PointerInput::Release({900, 640});
    engine.RunFrames(120);
    EXPECT_NEAR(rig->Euler().y, 15, 0.01f) << "the rig eases onto its target";
}

TEST_F(CameraRigTest, SurroundYawWrapsAndInputCanBeBlockedByTheInterface) {
    Node* rig = Node::Create("rig");
    auto* s = rig->AddComponent<CameraSurround>();
    s->targetEulerAngles.y = 175;
    reef::PointerInput::Press({100, 500});
    Frame();
    reef::PointerInput::Move({200, 500});  // +15
    Frame();
    // 175 + 15 = 190, which wraps to -170.
    EXPECT_NEAR(s->targetEulerAngles.y, -170, 1e-4f);
    reef::PointerInput::Release({200, 500});
    Frame();

    auto* canvas = reef::Canvas::Create("Canvas");
    Node* button = Node::Create("button", canvas->GetNode());
    reef::RectLayout::GetOrAdd(button)->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    button->AddComponent<reef::Image>();
    s->isUIBlock = true;
    // The press is on the screen's centre, and the button covers x from 340 to 740, so the move to
    // 640 still ends over it.
    reef::PointerInput::Press({540, 960});
    Frame();
    reef::PointerInput::Move({640, 960});
    Frame();
    EXPECT_NEAR(s->targetEulerAngles.y, -170, 1e-4f) << "over the interface: no turn";
    reef::PointerInput::Release({640, 960});
    Frame();
}

TEST_F(CameraRigTest, SurroundZoomsTheCameraByTheWheelWithinTwiceTheView) {
    Node* rig = Node::Create("rig");
    auto* cam = rig->AddComponent<reef::Camera>();
    cam->fieldOfView = 40;
    auto* s = rig->AddComponent<CameraSurround>();
    for (int i = 0; i < 30; ++i) {
        reef::PointerInput::Scroll({10, 10}, {0, 1});
        Frame();
    }
    // Thirty notches push the scale against its upper limit of 2, which doubles the view from 40
    // to 80 degrees once the easing has settled.
    EXPECT_EQ(s->cameraScaler, 2);
    engine.RunFrames(180);
    EXPECT_NEAR(cam->fieldOfView, 80, 0.01f);
    s->targetEulerAngles = {5, 30, 0};
    reef::PointerInput::MiddlePress();  // the wheel button resets the view
    Frame();
    EXPECT_EQ(s->cameraScaler, 1);
    EXPECT_EQ(s->targetEulerAngles, Vec3{});
    engine.RunFrames(180);
    EXPECT_NEAR(cam->fieldOfView, 40, 0.01f);
}

TEST_F(CameraRigTest, AutoFitWidensOnlyNarrowScreens) {
    struct Case { int w, h; float size; Vec3 spriteScale; };
    // The sprite is stretched along the axis in which the screen exceeds 1080:1920. For 1080 x
    // 2400 that is y, 2400 / 1920 = 1.25; for 1536 x 2048 it is x, 0.75 / 0.5625 = 1.3333.
    const Case cases[] = {
        {1080, 2400, 12, {1, 1.25f, 1}},
        {1080, 1920, 5, {1, 1, 1}},
        {1536, 2048, 5, {1.33333f, 1, 1}},
    };
    for (const Case& c : cases) {
        reef::AppServices::SetScreenSize(c.w, c.h);
        Node* n = Node::Create("camera");
        // The node is inactive while components are added, so both are in place before it wakes
        // and the fit is applied.
        n->SetActive(false);
        n->AddComponent<reef::Camera>();
        n->AddComponent<CameraAutoFit>();
        n->SetActive(true);
        EXPECT_NEAR(n->GetComponent<reef::Camera>()->orthographicSize, c.size, 1e-3f) << c.w << "x" << c.h;
        Node* sprite = Node::Create("bg");
        sprite->AddComponent<SpriteAutoFIt>();
        EXPECT_TRUE(reef::NearlyEqual(sprite->LocalScale(), c.spriteScale, 1e-4f)) << c.w << "x" << c.h;
        Node* container = Node::Create("the gameContainer");
        container->AddComponent<SpriteAutoFIt>();
        // This node differs from the sprite only in its name, and that alone keeps it unscaled.
        EXPECT_EQ(container->LocalScale(), Vec3::One());
    }
}

TEST_F(CameraRigTest, FollowAtStartIgnoresTheSceneOffsetAndTrailsTheTarget) {
    Node* target = Node::Create("target");
    target->SetPosition({10, 0, 0});
    Node* camNode = Node::Create("cam");
    auto* f = camNode->AddComponent<BhvCameraFollow>();
    f->followTarget = target;
    f->pinOffset = {0, 5, -5};
    Frame();
    EXPECT_TRUE(f->isFollow);
    // The first frame starts the follow by itself and replaces the offset set above with zero.
    EXPECT_EQ(f->pinOffset, Vec3{});
    engine.RunFrames(300);
    EXPECT_TRUE(reef::NearlyEqual(camNode->Position(), Vec3{10, 0, 0}, 1e-3f));
    f->Follow(target, {0, 0, -4});
    target->SetEuler({0, 90, 0});  // the offset turns with the target's yaw
    // A yaw of 90 degrees turns the offset (0, 0, -4) into (-4, 0, 0), so the point is 10 - 4 = 6
    // on x.
    EXPECT_TRUE(reef::NearlyEqual(f->FollowPoint(), Vec3{6, 0, 0}, 1e-4f));
    f->ForceSetPostion();
    // No frame has run since the call: it places the camera at once, without easing.
    EXPECT_TRUE(reef::NearlyEqual(camNode->Position(), Vec3{6, 0, 0}, 1e-4f));
    engine.RunFrames(300);
    EXPECT_NEAR(camNode->Euler().y, 90, 0.01f) << "turns to the target's heading";
    f->UnFollow();
    target->SetPosition({50, 0, 0});
    engine.RunFrames(10);
    EXPECT_TRUE(reef::NearlyEqual(camNode->Position(), Vec3{6, 0, 0}, 1e-3f));
}

TEST_F(CameraRigTest, FollowLookAtAndSpeedUpEndOnTheirOwn) {
    Node* target = Node::Create("target");
    target->SetPosition({0, 0, 10});
    Node* camNode = Node::Create("cam");
    camNode->SetPosition({0, 10, 0});
    auto* f = camNode->AddComponent<BhvCameraFollow>();
    // Left on, the automatic start would replace the offset given below with zero on the first
    // frame.
    f->followAtStart = false;
    f->Follow(target, {0, 10, -10});
    f->ForceSetPostion();
    f->SetLookAtDelay(0.5f);
    f->SetRotateSpeedUp(0.25f);
    EXPECT_EQ(f->followLerpSpeedPlus, 5);
    Frame();
    Vec3 forward = camNode->Rotation().Rotate({0, 0, 1});
    // The camera is at (0, 10, 0) and the target at (0, 0, 10), so it looks equally down and
    // forward.
    EXPECT_TRUE(reef::NearlyEqual(forward, Vec3{0, -1, 1}.Normalized(), 1e-4f));
    engine.RunSeconds(0.3);
    // About 0.32 s have passed: beyond the speed-up's 0.25 s, but short of the 0.5 s of looking at
    // the target, which ends in the next stretch.
    EXPECT_EQ(f->followLerpSpeedPlus, 1);
    EXPECT_TRUE(f->isLookAt);
    engine.RunSeconds(0.3);
    EXPECT_FALSE(f->isLookAt);
}

}  // namespace
