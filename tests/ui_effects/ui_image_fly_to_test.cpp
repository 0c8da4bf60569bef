/*
 * Drives UIImageFlyTo, which takes copies from the BhvEasyPool on its own node, sends them to a
 * target and puts them back on landing. The tests emit, run the engine to chosen moments and then
 * count active copies or compare positions. Images leave 0.05 s apart, so most checks sit just
 * before and just after a moment worked out from that interval, the pause and the flight time.
 * RunTo counts from the start of the test, so tests with several emissions add their own start
 * time.
 */
#include "ui_effects/ui_image_fly_to.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core_utils/my_random.h"
#include "platform/core/engine.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"

using namespace reef;

namespace {

class FlyToTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ring radii are random; a fixed seed repeats them from run to run.
        BrinUtils::MyRandom::SetSeed(7);
        flier = Node::Create("coinFly");
        // Kept inactive until the template, pool and target are set, since the flier looks for its
        // pool when it wakes.
        flier->SetActive(false);
        flier->SetLocalPosition(kStart);
        Node::Create("coin", flier);
        pool = flier->AddComponent<BhvEasyPool>();
        // No stock, so Copies shows exactly how many images the emissions have needed.
        pool->initCacheSize = 0;
        fly = flier->AddComponent<UIImageFlyTo>();
        target = Node::Create("counter");
        target->SetLocalPosition(kTarget);
        fly->targetObject = target;
        flier->SetActive(true);
    }
    // Copies handed out right now.
    int Flying() const {
        int n = 0;
        // The pool's template is a child too and is excluded whatever its state.
        for (auto& c : flier->Children())
            n += c.get() != pool->cloneObject.Get() && c->ActiveSelf();
        return n;
    }
    // The template is the one child that is not a copy.
    int Copies() const { return flier->ChildCount() - 1; }
    // Frames until `t` seconds after the start of the test.
    void RunTo(double t) {
        // Rounding the total rather than each stretch keeps errors from adding up: 0.034 s is
        // frame 2 and 0.05 s frame 3, so the second call runs one frame. Times must not go
        // backwards within a test.
        long frame = std::lround(t * 60);
        engine.RunFrames(static_cast<int>(frame - frames_));
        frames_ = frame;
    }

    static constexpr Vec3 kStart{500, 300, 0};
    static constexpr Vec3 kTarget{900, 1800, 0};
    Engine engine;
    Node* flier = nullptr;
    Node* target = nullptr;
    BhvEasyPool* pool = nullptr;
    UIImageFlyTo* fly = nullptr;
    long frames_ = 0;
};

TEST_F(FlyToTest, DefaultEmissionReleasesTenImagesAtTheirIntervalsAndTakesThemBack) {
    EXPECT_EQ(fly->bhvEasyPool.Get(), pool) << "found on the same node";
    // Zeros select the defaults, ten images and a flight of 1 s.
    fly->Emit(0, 0);
    EXPECT_EQ(Flying(), 0) << "the first image waits one interval";
    RunTo(0.034);
    EXPECT_EQ(Flying(), 0);
    RunTo(0.05);
    EXPECT_EQ(Flying(), 1);
    // Image i leaves at 0.05 * (i + 1) s, so five are out at 0.25 s and ten at 0.5 s.
    RunTo(0.25);
    EXPECT_EQ(Flying(), 5);
    RunTo(0.5);
    EXPECT_EQ(Flying(), 10);
    // Burst 0.3 s, pause 0.3 s, jump 1 s: the first one lands 1.65 s in.
    RunTo(1.6);
    EXPECT_EQ(Flying(), 10);
    RunTo(1.67);
    EXPECT_EQ(Flying(), 9);
    // The last image leaves at 0.5 s and needs 1.6 s, landing at 2.1 s.
    RunTo(2.2);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Copies(), 10);
    EXPECT_EQ(pool->stack.size(), 10u);
    // Returned images keep the position they landed on, which lets the stack show where they
    // ended.
    for (auto& h : pool->stack) EXPECT_TRUE(NearlyEqual(h->Position(), kTarget, 0.01f));

    fly->Emit(0, 0);
    RunTo(4.5);
    EXPECT_EQ(Copies(), 10) << "a second emission reuses the same images";
    EXPECT_EQ(pool->stack.size(), 10u);
}

TEST_F(FlyToTest, ImagesBurstOutToAnEvenRingAroundThePoolNode) {
    fly->Emit(0, 0);
    // Image 4 reaches its point at 0.25 + 0.3 = 0.55 s and image 0 leaves its own at 0.05 + 0.6 =
    // 0.65 s, so 0.6 s catches the five at rest.
    RunTo(0.6);  // images 0 to 4 are pausing on their ring points
    std::vector<Node*> out;
    // The pool was empty, so the copies stand in the order they were released and out[i] is image
    // i.
    for (auto& c : flier->Children())
        if (c->ActiveSelf() && c.get() != pool->cloneObject.Get()) out.push_back(c.get());
    ASSERT_GE(out.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Local to the pool node, which puts the centre of the ring at the origin.
        Vec3 p = out[i]->LocalPosition();
        float r = std::hypot(p.x, p.y);
        EXPECT_GE(r, 80 - 0.01f);
        EXPECT_LE(r, 100 + 0.01f);
        float angle = std::atan2(p.y, p.x);
        // Ten images share the circle, 36 degrees apart: image 3 belongs at 108.
        float want = i * 2 * kPi / 10;
        // The remainder folds the difference into -pi..pi, so an angle just below zero still
        // matches one just above.
        EXPECT_NEAR(std::remainder(angle - want, 2 * kPi), 0, 1e-3);
    }
}

TEST_F(FlyToTest, CountDurationAndTargetFollowTheCall) {
    struct Case {
        const char* what;
        int count;
        float flight;
        bool withTarget;
        double stillOut, allBack;
        Vec3 landing;
    } cases[] = {
        // last image: 0.15 s released, 0.6 s burst and pause, then the flight
        {"three quick ones", 3, 0.5f, true, 1.2, 1.3, kTarget},
        {"no target flies to the origin", 2, 2.0f, false, 2.65, 2.75, Vec3{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is not restored, so a case without one has to come after those that need it.
        if (!c.withTarget) fly->targetObject.Reset();
        size_t before = pool->stack.size();
        int copiesBefore = Copies();
        double t0 = frames_ / 60.0;
        fly->Emit(c.count, c.flight);
        // For the second case the last image lands at 0.1 + 0.6 + 2 = 2.7 s, between the two
        // checks at 2.65 and 2.75 s.
        RunTo(t0 + c.stillOut);
        EXPECT_EQ(Flying(), 1);
        RunTo(t0 + c.allBack);
        EXPECT_EQ(Flying(), 0);
        // Copies grow to the larger of the count and the earlier stock: the second case needs 2
        // and reuses some of the 3.
        EXPECT_EQ(std::max(Copies(), copiesBefore), std::max(c.count, copiesBefore));
        // The last image to land is the last one put on the stack.
        EXPECT_TRUE(NearlyEqual(pool->stack.back()->Position(), c.landing, 0.01f));
        EXPECT_GE(pool->stack.size(), before);
    }
}

TEST_F(FlyToTest, ExplicitPositionsAreKeptForLaterEmissions) {
    fly->Emit(Vec3{100, 100, 0}, Vec3{200, 900, 0}, 1, 0.5f);
    RunTo(0.05);
    ASSERT_EQ(Flying(), 1);
    EXPECT_TRUE(NearlyEqual(fly->startPosition, Vec3{100, 100, 0}));
    RunTo(2);
    EXPECT_TRUE(NearlyEqual(pool->stack.back()->Position(), Vec3{200, 900, 0}, 0.01f));
    // This overload names a target alone, so the start given earlier must survive it.
    fly->Emit(Vec3{700, 700, 0}, 1, 0.5f);
    EXPECT_TRUE(NearlyEqual(fly->startPosition, Vec3{100, 100, 0})) << "the start stays";
    RunTo(4);
    EXPECT_TRUE(NearlyEqual(pool->stack.back()->Position(), Vec3{700, 700, 0}, 0.01f));
}

TEST_F(FlyToTest, CurveToPausesAtTheStartThenJumps) {
    fly->animateType = UIImageFlyTo::CurveTo;
    fly->Emit(1, 1);
    EXPECT_EQ(Flying(), 0);
    RunTo(0.05);
    ASSERT_EQ(Flying(), 1);
    // Child 0 is the template, so child 1 is the first copy.
    Node* image = flier->Child(1);
    // Still within the pause, which lasts from 0.05 to 0.35 s; a burst would have moved the image
    // by now.
    RunTo(0.3);
    EXPECT_TRUE(NearlyEqual(image->Position(), kStart, 0.01f)) << "no burst";
    RunTo(0.5);
    EXPECT_FALSE(NearlyEqual(image->Position(), kStart, 1.0f));
    RunTo(1.32);  // released at 0.05 s, 0.3 s pause, 1 s jump
    EXPECT_TRUE(image->ActiveSelf());
    RunTo(1.38);
    EXPECT_FALSE(image->ActiveSelf());
}

TEST_F(FlyToTest, ExplodeStylesShowAtOncePopInAndShrinkToNothing) {
    for (auto style : {UIImageFlyTo::ExplodeMove, UIImageFlyTo::ExplodeJumpTo}) {
        SCOPED_TRACE(static_cast<int>(style));
        fly->animateType = style;
        double t0 = frames_ / 60.0;
        fly->Emit(4, 1);
        // Unlike the styles above, the first image appears without waiting for its interval.
        EXPECT_EQ(Flying(), 1) << "the first image stands at the start at once";
        Node* first = nullptr;
        // One copy is active at this point, so the loop can match nothing else.
        for (auto& c : flier->Children())
            if (c->ActiveSelf() && c.get() != pool->cloneObject.Get()) first = c.get();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(NearlyEqual(first->Position(), kStart));
        RunTo(t0 + 0.034);
        EXPECT_TRUE(NearlyEqual(first->LocalScale(), Vec3{1, 1, 1}))
            << "pop-in starts after the pause";
        RunTo(t0 + 0.1);
        EXPECT_LT(first->LocalScale().x, 1.2f);
        EXPECT_GT(first->LocalScale().x, 0.0f);
        // Each sequence lasts flight + pause + 0.6 s from the end of its image's interval.
        RunTo(t0 + 0.05 + 1.9 - 0.04);
        EXPECT_TRUE(first->ActiveSelf());
        RunTo(t0 + 0.05 + 1.9 + 0.04);
        EXPECT_FALSE(first->ActiveSelf());
        // The image goes back to the pool at scale zero and would stay invisible if the next take
        // did not reset it.
        EXPECT_TRUE(NearlyEqual(first->LocalScale(), Vec3{0, 0, 0}));
        EXPECT_TRUE(NearlyEqual(first->Position(), kTarget, 0.01f));
        RunTo(t0 + 2.5);
        EXPECT_EQ(Flying(), 0);
        Node* again = pool->Get();
        EXPECT_TRUE(NearlyEqual(again->LocalScale(), Vec3{1, 1, 1}))
            << "the pool restores the scale";
        // Returned so that the next style starts with a full stack and nothing flying.
        pool->Put(again);
    }
}

TEST_F(FlyToTest, DisablingTheNodeStopsFurtherImagesAndReleasedOnesComeBack) {
    for (auto style : {UIImageFlyTo::JumpTo, UIImageFlyTo::ExplodeMove}) {
        SCOPED_TRACE(static_cast<int>(style));
        fly->animateType = style;
        double t0 = frames_ / 60.0;
        int copiesBefore = Copies();
        fly->Emit(10, 1);
        // Releases at 0.05, 0.1, 0.15 and 0.2 s have happened by now, which is why at most 5
        // copies are allowed below.
        RunTo(t0 + 0.21);  // four released; an explode style holds a fifth at the start
        flier->SetActive(false);
        RunTo(t0 + 4);
        flier->SetActive(true);
        RunTo(t0 + 5);
        EXPECT_EQ(Flying(), 0);
        EXPECT_LE(Copies(), std::max(copiesBefore, 5));
        // Equal sizes mean that no copy was lost while the node was disabled and none was put back
        // twice.
        EXPECT_EQ(pool->stack.size(), static_cast<size_t>(Copies()));
    }
}

}  // namespace

namespace {

std::shared_ptr<const Sprite> MakeSprite(const char* name, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->nativeSize = {w, h};
    s->rect = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    return s;
}

TEST_F(FlyToTest, OneImagePerSpriteEachShowingItsOwnAtNativeSize) {
    Node* tmpl = pool->cloneObject.Get();
    tmpl->AddComponent<Image>();
    // A size none of the sprites has, so a copy that was not resized fails the check.
    RectLayout::GetOrAdd(tmpl)->SetSizeDelta({10, 10});
    std::vector<std::shared_ptr<const Sprite>> sprites = {MakeSprite("icon_coin", 72, 72),
                                                          MakeSprite("icon_cash", 60, 40),
                                                          MakeSprite("icon_redpacket", 50, 80)};
    // The number of images comes from the list: three sprites, three copies.
    fly->Emit(kTarget, sprites, 0);
    // The last of the three leaves at 0.15 s and none has landed yet, so each can be inspected in
    // flight.
    RunTo(0.5);
    std::vector<Node*> out;
    for (auto& c : flier->Children())
        if (c->ActiveSelf() && c.get() != tmpl) out.push_back(c.get());
    ASSERT_EQ(out.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* img = out[i]->GetComponent<Image>();
        EXPECT_EQ(img->GetSprite(), sprites[i]);
        Vec2 size = RectLayout::Of(out[i])->SizeDelta();
        EXPECT_FLOAT_EQ(size.x, sprites[i]->nativeSize.x);
        EXPECT_FLOAT_EQ(size.y, sprites[i]->nativeSize.y);
    }
    RunTo(3);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(FlyToTest, ReplaceSpriteWrapsPastTheEnd) {
    Node* n = Node::Create("icon");
    auto* img = n->AddComponent<Image>();
    std::vector<std::shared_ptr<const Sprite>> sprites = {MakeSprite("a", 10, 10),
                                                          MakeSprite("b", 20, 20)};
    // With two sprites, 5 wraps to 1 and -1 to the last one. The C++ remainder of -1 by 2 is -1,
    // so negative indices need more than a plain %.
    for (auto [index, want] : {std::pair{0, 0}, {1, 1}, {2, 0}, {5, 1}, {-1, 1}}) {
        fly->ReplaceSprite(n, sprites, index);
        EXPECT_EQ(img->GetSprite(), sprites[want]) << index;
    }
    // An empty list must return before the wrap, which would divide by zero.
    fly->ReplaceSprite(n, {}, 3);  // nothing to show: left as it is
    EXPECT_EQ(img->GetSprite(), sprites[1]);
}

}  // namespace
