/*
 * Runs small movement and timing components on a node for a known number of frames and compares
 * the node's transform, flags or counters with values worked out by hand. Most cases share a
 * fixture with one engine and one node, set a component's fields, step the engine, and look at the
 * result. Frame counts and step lengths are therefore part of the expected values, and a change to
 * either means working the numbers out again. The final case follows a longer sequence, a hammer
 * that flies, strikes and is destroyed, by sampling it at chosen moments.
 */
#include "behaviours/bhv_movers.h"

#include <gtest/gtest.h>

#include "behaviours/bhv_life_time.h"
#include "behaviours/bhv_shake.h"
#include "behaviours/pausing_behaviour.h"
#include "behaviours/preset_tween.h"
#include "platform/services/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_sequence.h"

using namespace BrinUtils;
using reef::Node;
using reef::Vec3;

namespace {

class MoversTest : public ::testing::Test {
  protected:
    reef::Engine engine;
    // Declared after the engine because members are built in order and the node has to be created
    // while an engine exists.
    Node* node = Node::Create("mover");
};

// The arguments of setSpeed are start speed, top speed and acceleration. With no start speed and
// no acceleration the speed stays 0, so the target is not reached and the move remains running.
TEST_F(MoversTest, MoveToWithoutSpeedNeverMoves) {
    auto* m = node->AddComponent<BhvMoveTo>();
    m->setSpeed(0, 1, 0);
    m->MoveTo({5, 0, 0});
    engine.RunFrames(30);
    EXPECT_EQ(node->Position(), Vec3{});
    EXPECT_TRUE(m->IsRunning());
}

TEST_F(MoversTest, MoveToAcceleratesToItsCapAndArrivesExactly) {
    auto* m = node->AddComponent<BhvMoveTo>();
    m->setSpeed(0, 2, 4);
    m->isRotateToTarget = false;
    m->MoveTo({3, 0, 0});
    engine.RunFrames(30, 1 / 60.0);  // 0.5 s
    // From 0 at 4 units per second squared, half a second gives exactly the cap of 2.
    EXPECT_NEAR(m->speed, 2, 1e-4f);
    engine.RunFrames(30);
    EXPECT_NEAR(m->speed, 2, 1e-4f) << "held at speedMax";
    // About 1.5 of the 3 units are covered in the first second. Two more seconds at speed 2 could
    // cover 4, so an overshoot would show here as a position other than the target.
    engine.RunFrames(120);
    EXPECT_EQ(node->Position(), (Vec3{3, 0, 0}));
    EXPECT_FALSE(m->IsRunning());
}

// The target lies straight behind the node, so its forward axis +z has to make a half turn. One
// frame is enough for it.
TEST_F(MoversTest, MoveToTurnsToFaceTheTarget) {
    auto* m = node->AddComponent<BhvMoveTo>();
    m->MoveTo({0, 0, -10});
    engine.Step(1 / 60.0);
    EXPECT_TRUE(reef::NearlyEqual(node->Rotation().Rotate({0, 0, 1}), Vec3{0, 0, -1}, 1e-4f));
}

TEST_F(MoversTest, MoveToFollowingForeverTracksAMovingNode) {
    Node* target = Node::Create("target");
    target->SetPosition({1, 0, 0});
    auto* m = node->AddComponent<BhvMoveTo>();
    // At 100 units per second a 1/60 s frame covers about 1.67 units, so the first target, 1 unit
    // away, is reached within a frame. With followForever the arrival does not end the move, and
    // the later shift of the target is followed too.
    m->setSpeed(100, 100, 0);
    m->followForever = true;
    m->MoveToObject(target);
    engine.RunFrames(10);
    EXPECT_EQ(node->Position(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(m->IsRunning());
    target->SetPosition({1, 2, 0});
    engine.RunFrames(10);
    EXPECT_EQ(node->Position(), (Vec3{1, 2, 0}));
}

TEST_F(MoversTest, ActiveAtStartRunsOnItsFirstFrame) {
    auto* m = node->AddComponent<BhvMoveTo>();
    m->activeAtStart = true;
    // Set before the first step, since activeAtStart begins the move by itself with no MoveTo
    // call. Half the distance is covered after one 0.5 s step, so no frame is lost on starting up.
    m->targetPos = {1, 0, 0};
    engine.Step(0.5);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-4f);
}

TEST_F(MoversTest, RotateSpinsAndRotateAroundOrbitsThePivot) {
    auto* r = node->AddComponent<BhvRotate>();
    r->angle = {0, 0, 90};
    // 90 degrees per second for 0.5 s gives 45.
    engine.Step(0.5);
    EXPECT_NEAR(node->LocalEuler().z, 45, 1e-3f);

    Node* orbiter = Node::Create("orbiter");
    Node* pivot = Node::Create("pivot");
    pivot->SetPosition({1, 0, 0});
    orbiter->SetPosition({2, 0, 0});
    auto* around = orbiter->AddComponent<BhvRotateAround>();
    around->pivot = pivot;
    around->rotateAxis = {0, 1, 0};
    around->speed = 90;
    // The orbiter stands at (1, 0, 0) relative to the pivot. A 90 degree turn about y takes that
    // offset to (0, 0, -1), which is (1, 0, -1) in the world.
    engine.Step(1.0);
    EXPECT_TRUE(reef::NearlyEqual(orbiter->Position(), Vec3{1, 0, -1}, 1e-4f));
    around->rotateAxis = {};
    engine.Step(1.0);
    EXPECT_TRUE(reef::NearlyEqual(orbiter->Position(), Vec3{1, 0, -1}, 1e-4f)) << "zero axis: no turn";
}

// The target's position is taken over when the engine steps, not when the target is moved. After
// UnPin the node stays at the last position it was given.
TEST_F(MoversTest, PinFollowsItsTargetUntilUnpinned) {
    Node* target = Node::Create("target");
    auto* pin = node->AddComponent<BhvPin>();
    pin->Pin(target);
    target->SetPosition({4, 5, 6});
    engine.Step(1 / 60.0);
    EXPECT_EQ(node->Position(), (Vec3{4, 5, 6}));
    pin->UnPin();
    target->SetPosition({0, 0, 0});
    engine.Step(1 / 60.0);
    EXPECT_EQ(node->Position(), (Vec3{4, 5, 6}));
}

TEST_F(MoversTest, AngleClampWrapsThenClamps) {
    auto* clamp = node->AddComponent<BhvAngleClamp>();
    clamp->clampData = {{BhvAngleClamp::ClampAxis::X, -10, 10}};
    struct Case { float in, out; };
    // The angle is first brought into the range above -180 up to and including 180, and then
    // clamped. 350 becomes -10 and sits on the lower limit, while 180 stays positive and is cut to
    // 10.
    for (Case c : {Case{350, -10}, Case{30, 10}, Case{5, 5}, Case{-5, -5}, Case{180, 10}}) {
        node->SetLocalEuler({c.in, 20, 0});
        engine.Step(1 / 60.0);
        EXPECT_NEAR(node->LocalEuler().x, c.out, 1e-4f) << c.in;
        EXPECT_NEAR(node->LocalEuler().y, 20, 1e-4f) << "other axes kept";
    }
    EXPECT_EQ(BhvAngleClamp::WrapAngle(181), -179);
    EXPECT_EQ(BhvAngleClamp::WrapAngle(180), 180);
}

TEST_F(MoversTest, BulletFliesForwardAndFallsAtAConstantSpeed) {
    auto* b = node->AddComponent<BhvBullet>();
    b->speed = 2;
    b->acceleration = 0;
    b->gravity = 1;
    // Two steps of 0.5 s make one second: 2 units forward along z and 1 unit down. Gravity acts as
    // a fixed falling speed here and does not build up from frame to frame.
    engine.RunFrames(2, 0.5);
    EXPECT_TRUE(reef::NearlyEqual(node->Position(), Vec3{0, -1, 2}));
}

TEST_F(MoversTest, ShakeLastsItsTimeAndEndsAtTheOrigin) {
    node->SetLocalPosition({1, 1, 0});
    auto* s = node->AddComponent<BhvShake>();
    // The first argument is the duration in seconds. After 60 frames half of the 2 s is left; the
    // later 61 go one frame past the end, so rounding in the summed steps cannot matter.
    s->Shake(2, 1);
    engine.RunFrames(60);
    EXPECT_TRUE(s->isShaking);
    EXPECT_NE(node->LocalPosition(), (Vec3{1, 1, 0}));
    Vec3 d = node->LocalPosition() - Vec3{1, 1, 0};
    EXPECT_LE(std::fabs(d.x), 0.05f);
    engine.RunFrames(61);
    EXPECT_FALSE(s->isShaking);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 1, 0}));
    // A duration of 0 falls back to the shakeTime field. 29 frames are 0.483 s, just short of it,
    // and 31 are 0.517 s, just past.
    s->Shake(0, 1);  // shakeTime: 0.5 s
    engine.RunFrames(29);
    EXPECT_TRUE(s->isShaking);
    engine.RunFrames(2);
    EXPECT_FALSE(s->isShaking);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 1, 0}));
}

// In decay mode the damping ends the shake within one second, although 100 were asked for, and the
// node is put back at its origin.
TEST_F(MoversTest, DecayingShakeDiesDownBeforeItsTime) {
    auto* s = node->AddComponent<BhvShake>();
    s->decayMode = true;
    s->damping = 0.5f;
    s->Shake(100, 1);
    engine.RunFrames(60);
    EXPECT_FALSE(s->isShaking);
    EXPECT_EQ(node->LocalPosition(), Vec3{});
}

TEST_F(MoversTest, LifeTimeFiresAfterRunningOutAndHiddenNodesComeBackFresh) {
    auto* life = node->AddComponent<BhvLifeTime>();
    life->destoryMode = BhvLifeTime::DestoryMode::Hide;
    int ended = 0;
    life->onLifeTimeEnd.AddListener([&] { ++ended; });
    engine.RunFrames(5, 0.25);  // 1 → 0.75 … 0 → −0.25: ran out, not yet noticed
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(node->ActiveSelf());
    // The check for a spent life comes before the countdown in a frame, so the event fires one
    // step after the time has dropped below zero.
    engine.Step(0.25);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(node->ActiveSelf());
    // The timer is refilled by the time the node is hidden, so reactivating it gives a full life
    // and the same six steps to the next event.
    EXPECT_EQ(life->lifeTime, 1);
    node->SetActive(true);
    engine.RunFrames(5, 0.25);
    EXPECT_EQ(ended, 1);
    engine.Step(0.25);
    EXPECT_EQ(ended, 2);
}

TEST_F(MoversTest, LifeTimeDestroysInItsDefaultMode) {
    auto* life = node->AddComponent<BhvLifeTime>();
    life->lifeTimeMax = 0.1f;
    // A handle goes empty when its node is destroyed, whereas `node` and `life` would dangle and
    // must not be used after the frames below.
    reef::Handle<Node> h(node);
    engine.RunFrames(3, 0.1);
    EXPECT_FALSE(h.Get());
}

TEST_F(MoversTest, PresetTweenPlaysOneTweenAtATime) {
    auto* p = node->AddComponent<PresetTween>();
    // This step has to come before RunTween, because the remembered scale is what the node returns
    // to at the end.
    engine.Step(1 / 60.0);  // first run: remembers the scale
    p->RunTween();
    p->RunTween();
    // The second RunTween was ignored while isTween was set, so there is a single tween to kill.
    EXPECT_EQ(reef::tween::KillTweensOf(node), 1);
    EXPECT_TRUE(p->isTween) << "a killed tween never completes";
    // The flag is cleared by the tween's completion, which a kill skips. Without this line the
    // next RunTween would be ignored.
    p->isTween = false;
    p->RunTween();
    engine.RunFrames(30);
    EXPECT_FALSE(p->isTween);
    EXPECT_TRUE(reef::NearlyEqual(node->LocalScale(), Vec3{1, 1, 1}));
}

// Counts its pause notices and unpaused frames.
class Pauser : public PausingBehaviour {
    REEF_COMPONENT(Pauser)
  public:
    int updates = 0, lates = 0, enters = 0, exits = 0;
  protected:
    void OnUnpausedUpdate() override { ++updates; }
    void OnUnpausedLateUpdate() override { ++lates; }
    void OnPauseEnter() override { ++enters; }
    void OnPauseExit() override { ++exits; }
};

TEST_F(MoversTest, PausingBehavioursStopWhileTheSharedFlagIsSet) {
    auto* p = node->AddComponent<Pauser>();
    engine.RunFrames(2);
    // The flag is static and shared by every PausingBehaviour, so it must be false again when the
    // test ends or later tests would start paused.
    PausingBehaviour::pause = true;
    engine.RunFrames(3);
    PausingBehaviour::pause = false;
    engine.RunFrames(1);
    // Two frames before the pause and one after it. The three paused frames add nothing to either
    // counter and give one enter and one exit notice between them.
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(p->lates, 3);
    EXPECT_EQ(p->enters, 1);
    EXPECT_EQ(p->exits, 1);
    PausingBehaviour::pause = true;
    node->SetActive(false);
    node->SetActive(true);  // enabled while paused: marked without a notice
    EXPECT_TRUE(p->IsPaused());
    EXPECT_EQ(p->enters, 1);
    PausingBehaviour::pause = false;
}

}  // namespace

namespace {

TEST(AnimationHammerTest, FliesStrikesAndGoes) {
    reef::Engine engine;
    Node* hammer = Node::Create("hammer");
    Node* bomb = Node::Create("bomb", hammer);
    auto* h = hammer->AddComponent<AnimationHammer>();
    h->bombObj = bomb;
    // The strike's flip-book: three frames at 10 per second on its own image.
    Node* flash = Node::Create("flash", hammer);
    auto* image = flash->AddComponent<reef::Image>();
    auto* ani = flash->AddComponent<reef::SpriteSequence>();
    std::vector<std::shared_ptr<const reef::Sprite>> frames;
    // Each frame is a separate object, so comparing pointers later tells which one is being shown.
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<reef::Sprite>());
    ani->sprites = frames;
    ani->framesPerSecond = 10;
    h->ani = ani;
    reef::Handle<Node> alive(hammer);
    h->Play({100, 50, 0});
    // Still before the strike: the hammer has reached its target, the bomb is visible, and the
    // flip-book has not yet put a sprite on the image.
    engine.RunSeconds(0.35);
    EXPECT_TRUE(reef::NearlyEqual(hammer->Position(), Vec3{100, 50, 0}, 1e-3f));
    EXPECT_TRUE(bomb->ActiveSelf());
    EXPECT_FALSE(ani->IsPlaying());
    EXPECT_EQ(image->GetSprite(), nullptr);
    // At 0.55 s the strike has begun. The bomb is hidden and the flip-book shows its first frame,
    // each frame lasting 0.1 s.
    engine.RunSeconds(0.2);
    EXPECT_FALSE(bomb->ActiveSelf());
    EXPECT_TRUE(ani->IsPlaying());
    EXPECT_EQ(image->GetSprite(), frames[0]);
    engine.RunSeconds(0.25);
    EXPECT_EQ(image->GetSprite(), frames[2]);
    engine.RunSeconds(0.2);
    EXPECT_FALSE(ani->IsPlaying()) << "played once, it rests on its last frame";
    EXPECT_EQ(image->GetSprite(), frames[2]);
    // The two samples around the end are at 1.45 s, when the hammer still exists, and 1.65 s, when
    // it has been destroyed.
    engine.RunSeconds(0.45);
    EXPECT_TRUE(alive.Get());
    engine.RunSeconds(0.2);
    EXPECT_FALSE(alive.Get());
}

}  // namespace
