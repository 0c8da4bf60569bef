/*
 * Checks tweens whose route is more than a straight line: punches, shakes, jumps and waypoint
 * paths, including the component that plays a path by itself. The tests either sample the node
 * after each frame to test a bound, or step to a moment whose position can be worked out by hand.
 * Where a tween has to finish on a given point, the comparison is exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/path_follower.h"
#include "tween_fixture.h"

using namespace reef;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, PunchesAndShakesEndExactlyOnTheStartValue) {
    // Uneven fractions on purpose: adding offsets and taking them off again could leave a rounding
    // error, which the exact comparisons below would catch.
    const Vec3 pos{12.34f, -5.6f, 0.7f}, euler{0, 0, 33.3f}, scale{0.3f, 0.7f, 1.1f};
    node->SetLocalPosition(pos);
    node->SetLocalEuler(euler);
    node->SetLocalScale(scale);
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        Tween (*make)(Node*);
    };
    const Case cases[] = {
        {"punch position",
         [](Node* n) {
             return tween::PunchPosition(n, {30, 10, 0}, 0.5f);
         }},
        {"punch scale",
         [](Node* n) {
             return tween::PunchScale(n, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1);
         }},
        {"punch rotation",
         [](Node* n) {
             return tween::PunchRotation(n, {0, 0, 30}, 0.3f, 10, 0.5f);
         }},
        {"shake position",
         [](Node* n) {
             return tween::ShakePosition(n, 0.7f, Vec3{10, 10, 10}, {40, 90, false, true});
         }},
        {"shake snapped",
         [](Node* n) {
             return tween::ShakePosition(n, 0.7f, 10.0f, {20, 90, true, false});
         }},
        {"shake rotation", [](Node* n) { return tween::ShakeRotation(n, 0.5f, 20.0f); }},
        {"shake scale",
         [](Node* n) {
             return tween::ShakeScale(n, 0.5f, Vec3{0.2f, 0.2f, 0}, {10, 180, false, true});
         }},
    };
    for (const auto& c : cases) {
        c.make(node);
        float moved = 0;
        // 60 frames outlast the longest case (0.7 s is 42 frames), so one case is over before the
        // next starts from the same pose.
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            // A case changes one of position, rotation and scale, so the largest distance among
            // the three is kept. It proves that the tween did something, as a tween that did
            // nothing would pass the exact checks.
            moved = std::max({moved, Distance(node->LocalPosition(), pos),
                              Distance(node->LocalEuler(), euler),
                              Distance(node->LocalScale(), scale)});
        }
        EXPECT_GT(moved, 0.01f) << c.name;
        EXPECT_EQ(node->LocalPosition(), pos) << c.name;
        EXPECT_EQ(node->LocalEuler(), euler) << c.name;
        EXPECT_EQ(node->LocalScale(), scale) << c.name;
    }
}

TEST_F(TweenTest, PunchWithoutElasticityStaysOnThePunchSide) {
    tween::PunchPosition(node, {10, 0, 0}, 1, 10, 0).WithEase(Ease::Linear);
    // Both start at the rest position 0, so lowest stays 0 unless x goes negative in some frame.
    float lowest = 0, highest = 0;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        lowest = std::min(lowest, node->LocalPosition().x);
        highest = std::max(highest, node->LocalPosition().x);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_GT(highest, 8);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrength) {
    node->SetLocalPosition({100, 100, 0});
    tween::ShakePosition(node, 1, Vec3{10, 5, 0}, {30, 180, false, false});
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        Vec3 d = node->LocalPosition() - Vec3{100, 100, 0};
        // The bound holds per axis, with 0.001 for rounding. The z strength is 0, so z may not
        // move at all.
        ASSERT_LE(std::fabs(d.x), 10.001f);
        ASSERT_LE(std::fabs(d.y), 5.001f);
        ASSERT_EQ(d.z, 0);
    }
}

TEST_F(TweenTest, JumpRisesByItsPowerAtTheApexAndLandsOnTheTarget) {
    node->SetPosition({0, 10, 0});
    tween::JumpTo(node, {100, 30, 0}, 180, 1, 1).WithEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(node->Position().x, 50, 0.1f);
    // Halfway, the straight line from y = 10 to y = 30 is at 20, and the jump's height comes on
    // top of it.
    EXPECT_NEAR(node->Position().y, 20 + 180, 0.1f);
    Frames(30);
    EXPECT_EQ(node->Position(), (Vec3{100, 30, 0}));

    Node* hopper = Node::Create("hopper");
    // Two hops in 1 s take 30 frames each, so the first is at its extreme after 15 frames. The
    // negative power makes it dip below the line.
    tween::JumpLocalTo(hopper, {40, 0, 0}, -20, 2, 1).WithEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(hopper->LocalPosition().y, -20, 0.1f);  // first hop's lowest point
    Frames(15);
    EXPECT_NEAR(hopper->LocalPosition().y, 0, 0.1f);  // touching down between hops
}

TEST_F(TweenTest, ClosedLinearPathLoopsRoundTheSquare) {
    // The node's start at the origin is the fourth corner, and closing the path adds the side back
    // to it: four sides of 100 in 4 s, one per second.
    const Vec3 square[] = {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    PathOptions o;
    o.closed = true;
    o.facePath = true;
    int looped = 0;
    tween::FollowPath(node, square, 4, o).WithEase(Ease::Linear).Looping(2).WhenLooped([&] {
        ++looped;
    });
    struct Expect {
        int frames;
        Vec3 at;
        float heading;
    };
    // Headings are checked mid-side; at a corner either side's heading is fair.
    const float kCorner = 1000;
    // Frame counts add up from step to step: 30, 90, 150, 210, 240 and 330. The fifth step ends
    // the first lap and the sixth is 1.5 s into the second.
    const Expect steps[] = {{30, {50, 0, 0}, 0},      {60, {100, 50, 0}, 90},
                            {60, {50, 100, 0}, 180},  {60, {0, 50, 0}, -90},
                            {30, {0, 0, 0}, kCorner}, {90, {100, 50, 0}, 90}};
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_TRUE(NearlyEqual(node->LocalPosition(), s.at, 0.05f))
            << node->LocalPosition().x << "," << node->LocalPosition().y;
        if (s.heading != kCorner) {
            // The remainder folds the difference into -180 to 180, so a heading read as 270
            // matches -90.
            EXPECT_NEAR(std::remainder(node->LocalEuler().z - s.heading, 360.0f), 0, 1.0f);
        }
    }
    EXPECT_EQ(looped, 1);
    // 330 + 150 frames make 8 s, the end of the second and last lap.
    Frames(150);
    EXPECT_EQ(node->LocalPosition(), Vec3{});
    EXPECT_EQ(looped, 2);
}

TEST_F(TweenTest, OpenPathEndsOnItsLastWaypointAndYoyoReturns) {
    const Vec3 pts[] = {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}};  // first point is the start: skipped
    tween::FollowPath(node, pts, 1, {}).WithEase(Ease::Linear).Looping(2, LoopMode::Yoyo);
    // Speed is even over the whole length, not per side: half of 30 + 40 is 35, which is 30 along
    // x and 5 up y.
    Frames(30);
    EXPECT_TRUE(NearlyEqual(node->LocalPosition(), {30, 5, 0}, 0.05f));
    Frames(30);
    EXPECT_TRUE(NearlyEqual(node->LocalPosition(), {30, 40, 0}, 1e-3f));  // turning round
    Frames(60);
    EXPECT_EQ(node->LocalPosition(), Vec3{});
}

TEST_F(TweenTest, CurvedPathPassesThroughEveryWaypoint) {
    const std::vector<Vec3> pts = {{100, 50, 0}, {200, -50, 0}, {300, 0, 0}};
    PathOptions o;
    o.kind = PathKind::CatmullRom;
    o.relative = true;  // offsets from the start point
    node->SetPosition({10, 10, 0});
    tween::FollowPath(node, pts, 2, o).WithEase(Ease::Linear);
    // The curve is sampled once a frame. Its straight chords alone add up to about 365 units over
    // 120 frames, some 3 units a frame, so a sample can miss a waypoint by half a step or more;
    // hence the tolerance of 3.
    std::vector<float> nearest(pts.size(), 1e9f);
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (size_t i = 0; i < pts.size(); ++i)
            nearest[i] = std::min(nearest[i], Distance(node->Position(), pts[i] + Vec3{10, 10, 0}));
    }
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_LT(nearest[i], 3.0f) << i;
    EXPECT_EQ(node->Position(), (Vec3{310, 10, 0}));
}

TEST_F(TweenTest, PathFollowerCopiesTakeTheirOwnLapTime) {
    Node* pool = Node::Create("pool");
    Node* tmpl = Node::Create("tweenItem", pool);
    tmpl->SetActive(false);
    auto* follower = tmpl->AddComponent<PathFollower>();
    follower->waypoints = {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    follower->options.closed = true;
    follower->options.space = PathSpace::Local;
    follower->duration = 8;

    Node* fish = Node::Instantiate(*tmpl, pool);
    fish->SetActive(true);
    // Set before the first frame, so the copy runs at its own pace: after 1 s it is at the first
    // corner, where the template's 8 s would put it at x = 50.
    fish->GetComponent<PathFollower>()->duration = 4;  // one lap in 4 s
    Frames(60);                                        // starts (and moves) in the first
    EXPECT_TRUE(NearlyEqual(fish->LocalPosition(), {100, 0, 0}, 0.05f));
    // The next 60 frames must still bring it one side further, to the second corner.
    fish->SetActive(false);  // leaping: keeps swimming while hidden
    Frames(60);
    EXPECT_TRUE(NearlyEqual(fish->LocalPosition(), {100, 100, 0}, 0.05f));
    Frames(120);
    EXPECT_TRUE(NearlyEqual(fish->LocalPosition(), {0, 0, 0}, 0.05f));  // lap done, going on
    EXPECT_TRUE(fish->GetComponent<PathFollower>()->IsPlaying());
    // The inactive template has not moved, though it carries the same path.
    EXPECT_EQ(tmpl->LocalPosition(), Vec3{});

    fish->GetComponent<PathFollower>()->Stop();
    Vec3 stopped = fish->LocalPosition();
    Frames(30);
    // The follower stays in place after Stop, and once the fish is destroyed no tween may be left
    // in the service.
    EXPECT_EQ(fish->LocalPosition(), stopped);
    Node::Destroy(fish);
    Frames(1);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

}  // namespace
