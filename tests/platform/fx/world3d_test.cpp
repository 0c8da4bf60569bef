#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/world3d/camera.h"
#include "platform/fx/world3d/collider3d.h"

using namespace reef;

namespace {

Ray Along(Vec3 origin, Vec3 dir) { return {origin, dir.Normalized()}; }

TEST(RayGeometry, BoxEntriesReportDistanceAndFace) {
    struct Case { Ray ray; bool hit; float distance; Vec3 normal; };
    const Vec3 lo{-1, -1, -1}, hi{1, 1, 1};
    const Case cases[] = {
        {Along({0, 0, -5}, {0, 0, 1}), true, 4, {0, 0, -1}},
        {Along({5, 0, 0}, {-1, 0, 0}), true, 4, {1, 0, 0}},
        {Along({0, 3, 0}, {0, -1, 0}), true, 2, {0, 1, 0}},
        {Along({0, 0, -5}, {0, 0, -1}), false, 0, {}},   // points away
        {Along({2, 0, -5}, {0, 0, 1}), false, 0, {}},    // parallel, beside the box
        {Along({0, 0, 0}, {0, 0, 1}), false, 0, {}},     // starts inside
        {Along({-3, -3, 0}, {1, 1, 0}), true, std::sqrt(8.f), {-1, 0, 0}},  // exactly through an edge
    };
    for (const Case& c : cases) {
        float t = -1;
        Vec3 n;
        bool hit = RayIntersectsBox(c.ray, lo, hi, kInfiniteDistance, t, n);
        EXPECT_EQ(hit, c.hit) << c.ray.origin.x << "," << c.ray.origin.y << "," << c.ray.origin.z;
        if (hit && c.hit) {
            EXPECT_NEAR(t, c.distance, 1e-4f);
            EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1, 1e-6f);
            if (c.distance != std::sqrt(8.f)) EXPECT_EQ(n, c.normal);
        }
    }
    float t;
    Vec3 n;
    EXPECT_FALSE(RayIntersectsBox(Along({0, 0, -5}, {0, 0, 1}), lo, hi, 3.9f, t, n)) << "beyond reach";
    EXPECT_TRUE(RayIntersectsBox(Along({0, 0, -5}, {0, 0, 1}), lo, hi, 4.0f, t, n));
}

TEST(RayGeometry, SphereEntriesTangentsAndMisses) {
    float t;
    Vec3 n;
    ASSERT_TRUE(RayIntersectsSphere(Along({0, 0, -5}, {0, 0, 1}), {}, 2, kInfiniteDistance, t, n));
    EXPECT_NEAR(t, 3, 1e-5f);
    EXPECT_TRUE(NearlyEqual(n, Vec3{0, 0, -1}));
    EXPECT_TRUE(RayIntersectsSphere(Along({2, 0, -5}, {0, 0, 1}), {}, 2, kInfiniteDistance, t, n)) << "grazing";
    EXPECT_NEAR(t, 5, 1e-3f);
    EXPECT_FALSE(RayIntersectsSphere(Along({2.01f, 0, -5}, {0, 0, 1}), {}, 2, kInfiniteDistance, t, n));
    EXPECT_FALSE(RayIntersectsSphere(Along({0, 0, 5}, {0, 0, 1}), {}, 2, kInfiniteDistance, t, n)) << "behind";
    EXPECT_FALSE(RayIntersectsSphere(Along({0, 0, 0}, {0, 0, 1}), {}, 2, kInfiniteDistance, t, n)) << "inside";
    EXPECT_FALSE(RayIntersectsSphere(Along({0, 0, -5}, {0, 0, 1}), {}, 2, 2.5f, t, n));
    EXPECT_FALSE(RayIntersectsSphere(Along({0, 0, -5}, {0, 0, 1}), {}, 0, kInfiniteDistance, t, n));
}

class CameraTest : public ::testing::Test {
  protected:
    Engine engine;
    Camera* MakeCamera(bool ortho) {
        Node* n = Node::Create("camera");
        n->SetPosition({0, 0, -10});
        auto* c = n->AddComponent<Camera>();
        c->orthographic = ortho;
        c->screenSize = {1000, 2000};
        return c;
    }
};

TEST_F(CameraTest, PerspectiveRaysFanOutThroughTheFieldOfView) {
    Camera* cam = MakeCamera(false);
    cam->fieldOfView = 90;  // half height = depth
    Ray centre = cam->ScreenPointToRay({500, 1000});
    EXPECT_TRUE(NearlyEqual(centre.direction, Vec3{0, 0, 1}));
    EXPECT_TRUE(NearlyEqual(centre.origin, Vec3{0, 0, -10 + 0.3f}));
    Ray top = cam->ScreenPointToRay({500, 2000});
    EXPECT_NEAR(top.direction.y, top.direction.z, 1e-5f) << "45 degrees up at the top edge";
    Ray right = cam->ScreenPointToRay({1000, 1000});
    EXPECT_NEAR(right.direction.x / right.direction.z, 0.5f, 1e-5f) << "aspect 1:2";
    // Round trip through a world point.
    Vec3 p = top.GetPoint(7);
    Vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, 500, 1e-2f);
    EXPECT_NEAR(s.y, 2000, 1e-2f);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndFollowTheCameraTurn) {
    Camera* cam = MakeCamera(true);
    cam->orthographicSize = 4;
    Ray corner = cam->ScreenPointToRay({1000, 2000});
    EXPECT_TRUE(NearlyEqual(corner.direction, Vec3{0, 0, 1}));
    EXPECT_TRUE(NearlyEqual(corner.origin, Vec3{2, 4, -10 + 0.3f}));
    cam->GetNode()->SetEuler({0, 90, 0});  // now looking along +x
    Ray turned = cam->ScreenPointToRay({500, 1000});
    EXPECT_TRUE(NearlyEqual(turned.direction, Vec3{1, 0, 0}, 1e-5f));
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera(false);
    Camera* b = MakeCamera(false);
    EXPECT_EQ(Camera::Main(), a);
    b->GetNode()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), b);
    b->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    Node::DestroyImmediate(a->GetNode());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, PhysicsRaycastFindsTheNearestTransformedCollider) {
    Node* far = Node::Create("far");
    far->SetPosition({0, 0, 10});
    far->AddComponent<SphereCollider3D>()->radius = 1;
    Node* nearBox = Node::Create("near");
    nearBox->SetPosition({0, 0, 5});
    nearBox->SetLocalScale({2, 2, 2});
    nearBox->SetEuler({0, 45, 0});
    nearBox->AddComponent<BoxCollider3D>();  // unit box, scaled ×2, turned 45 degrees
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.GetNode(), nearBox);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.f), 1e-4f) << "the turned box's corner faces the ray";
    EXPECT_TRUE(NearlyEqual(hit.point, Vec3{0, 0, 5 - std::sqrt(2.f)}, 1e-4f));
    EXPECT_NEAR(hit.normal.Length(), 1, 1e-4f);
    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll(Along({0, 0, 0}, {0, 0, 1}), all), 2);
    EXPECT_EQ(all[1].GetNode(), far);
    EXPECT_NEAR(all[1].distance, 9, 1e-4f);
    nearBox->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.GetNode(), far);
    EXPECT_FALSE(Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit, 8.5f));
    far->SetLocalScale({3, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Along({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4f) << "a sphere's radius takes the largest scale";
}

}  // namespace

TEST(QuatLook, LookRotationAndFromToAgreeWithRotate) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 2, 3}, {-1, -1, 0.5f}};
    for (Vec3 d : dirs) {
        Quat q = Quat::LookRotation(d);
        EXPECT_TRUE(NearlyEqual(q.Rotate({0, 0, 1}), d.Normalized(), 1e-4f)) << d.x << d.y << d.z;
        Quat f = Quat::FromToRotation({0, 1, 0}, d);
        EXPECT_TRUE(NearlyEqual(f.Rotate({0, 1, 0}), d.Normalized(), 1e-4f));
    }
    EXPECT_TRUE(NearlyEqual(Quat::LookRotation({1, 0, 0}).Rotate({0, 1, 0}), Vec3{0, 1, 0}, 1e-5f));
    EXPECT_TRUE(NearlyEqual(Quat::FromToRotation({0, 1, 0}, {0, -1, 0}).Rotate({0, 1, 0}), Vec3{0, -1, 0}, 1e-5f));
}
