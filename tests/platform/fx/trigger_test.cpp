/*
 * Tests overlap detection between trigger colliders and the notices sent when an overlap begins.
 * The fixture creates nodes that carry a collider and a probe, and the probe records the tag of
 * each node it is told about. A test places or moves nodes, steps the engine once per Frame, and
 * reads the probes. Contacts are found during that step, so a move has no effect on the records
 * until the next Frame. Other tests cover colliders that leave, handlers that change the scene or
 * throw, and a comparison with a brute-force count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/physics2d/trigger_collider.h"
#include "platform/fx/physics2d/trigger_world.h"

using namespace reef;

namespace {

// Records the tags of the nodes it is told about.
class ContactProbe : public Component {
    REEF_COMPONENT(ContactProbe)
public:
    std::vector<std::string> seen;
    void OnTriggerContact(Node& other) override { seen.push_back(other.Tag()); }
};

class TriggerTest : public ::testing::Test {
protected:
    // The tag doubles as the node's name, and size is the full width and height. The probe goes on
    // after the collider and before whatever a test adds itself.
    Node* Box(const char* tag, Vec2 pos, Vec2 size = {100, 100}) {
        Node* n = Node::Create(tag);
        n->SetTag(tag);
        n->SetLocalPosition(pos);
        n->AddComponent<BoxTrigger2D>()->size = size;
        n->AddComponent<ContactProbe>();
        return n;
    }
    Node* Circle(const char* tag, Vec2 pos, float r) {
        Node* n = Node::Create(tag);
        n->SetTag(tag);
        n->SetLocalPosition(pos);
        n->AddComponent<CircleTrigger2D>()->radius = r;
        n->AddComponent<ContactProbe>();
        return n;
    }
    static std::vector<std::string>& Seen(Node* n) { return n->GetComponent<ContactProbe>()->seen; }
    void Frame() { engine.Step(1 / 60.0); }
    Engine engine;
};

using V = std::vector<std::string>;

TEST_F(TriggerTest, ContactFiresOncePerOverlapStartOnBothSidesWithTags) {
    Node* fish = Box("fish", {0, 0});
    Node* zone = Box("Finish", {500, 0});
    Frame();
    EXPECT_TRUE(Seen(fish).empty());

    // The centres are 80 apart and the half-widths add up to 100, so the boxes overlap by 20.
    // Three frames of lasting overlap must still give one notice per side.
    fish->SetLocalPosition({420, 0});  // 80 apart with half-widths 50 + 50
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Seen(fish), V{"Finish"});
    EXPECT_EQ(Seen(zone), V{"fish"});
    EXPECT_TRUE(
        fish->GetComponent<BoxTrigger2D>()->IsTouching(*zone->GetComponent<BoxTrigger2D>()));

    // Moving away must end the contact, or the return below would not count as a new start.
    fish->SetLocalPosition({0, 0});
    Frame();
    EXPECT_EQ(fish->GetComponent<BoxTrigger2D>()->ContactCount(), 0);
    fish->SetLocalPosition({450, 30});
    Frame();
    EXPECT_EQ(Seen(fish), (V{"Finish", "Finish"})) << "separating and coming back is a new start";
    EXPECT_EQ(Seen(zone), (V{"fish", "fish"}));
}

TEST_F(TriggerTest, ShapesOverlapExactly) {
    struct Case {
        const char* what;
        bool circleA, circleB;
        Vec2 posB;
        bool overlap;
    };
    // A is at the origin (box 100 × 100 or circle radius 50); B the same kind of size.
    const Case cases[] = {
        {"boxes sharing an edge do not overlap", false, false, {100, 0}, false},
        {"boxes overlapping by a sliver", false, false, {99, 99}, true},
        {"circles closer than the sum of radii", true, true, {70, 70}, true},
        {"circles whose boxes overlap but not the discs", true, true, {75, 75}, false},
        {"circle near a box side", false, true, {99, 0}, true},
        {"circle off a box corner", false, true, {90, 90}, false},
        {"circle touching a box corner region", true, false, {80, 80}, true},
    };
    for (const Case& c : cases) {
        Node* a = c.circleA ? Circle("a", {0, 0}, 50) : Box("a", {0, 0});
        Node* b = c.circleB ? Circle("b", c.posB, 50) : Box("b", c.posB);
        Frame();
        EXPECT_EQ(Seen(a).size(), c.overlap ? 1u : 0u) << c.what;
        // Both nodes go before the next case, which reuses the origin.
        Node::DestroyImmediate(a);
        Node::DestroyImmediate(b);
    }
}

TEST_F(TriggerTest, SizesFollowTheWorldTransformOfTheNode) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({1000, 0});
    parent->SetLocalScale({2, 2, 1});
    Node* child = Box("child", {0, 0}, {100, 100});  // 200 × 200 at x = 1000 once parented
    // With false the local values are kept, so the child moves to the parent's position and takes
    // on its scale.
    child->SetParent(parent, false);
    // The scaled box reaches x = 1100. Unscaled it would end at 1050, short of the circle's left
    // edge at 1085.
    Node* far = Circle("far", {1095, 0}, 10);  // inside only when the scale is applied
    Frame();
    EXPECT_EQ(Seen(far), V{"child"});

    Node* rotated = Box("rot", {0, 500}, {100, 10});
    // Turned, the box spans y from 450 to 550 and holds the circle at 540; unturned it would span
    // only 495 to 505.
    rotated->SetLocalEuler({0, 0, 90});  // a tall thin box once rotated
    Node* above = Circle("above", {0, 540}, 5);
    Frame();
    EXPECT_EQ(Seen(above), V{"rot"});
}

TEST_F(TriggerTest, InactiveAndDisabledCollidersGetNoContactsAndLoseTheirs) {
    Node* fish = Box("fish", {0, 0});
    Node* zone = Box("Player", {0, 0});
    zone->SetActive(false);
    Frame();
    EXPECT_TRUE(Seen(fish).empty());
    EXPECT_TRUE(Seen(zone).empty());

    zone->SetActive(true);
    Frame();
    EXPECT_EQ(Seen(fish), V{"Player"});

    // Leaving while overlapping and coming back counts again.
    fish->GetComponent<BoxTrigger2D>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(zone->GetComponent<BoxTrigger2D>()->ContactCount(), 0);
    fish->GetComponent<BoxTrigger2D>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Seen(fish), (V{"Player", "Player"}));

    fish->SetActive(false);
    // No step sees the node inactive, so the contact has to be dropped by the deactivation itself
    // for a third notice to arrive.
    fish->SetActive(true);  // within one frame: still a fresh start
    Frame();
    EXPECT_EQ(Seen(fish), (V{"Player", "Player", "Player"}));
}

TEST_F(TriggerTest, DestroyedCollidersDropOutAndDisabledComponentsAreNotTold) {
    Node* fish = Box("fish", {0, 0});
    Node* zone = Box("Finish", {10, 0});
    // Only the probe is disabled; the zone's collider stays active and can still cause notices on
    // the other node.
    zone->GetComponent<ContactProbe>()->SetEnabled(false);
    Node::Destroy(fish);  // deferred: still in the tree during this frame's trigger step
    Frame();
    EXPECT_TRUE(Seen(zone).empty());
    // The zone's silent probe proves nothing about the fish, so the count of one is what shows
    // that its collider has gone.
    EXPECT_EQ(engine.Service<TriggerWorld>().ColliderCount(), 1);

    Node* other = Box("other", {0, 0});
    Frame();
    EXPECT_TRUE(Seen(zone).empty()) << "a disabled component is not told";
    EXPECT_EQ(Seen(other), V{"Finish"});
}

TEST_F(TriggerTest, ListenersMayDeactivateAndDestroyDuringNotification) {
    // The swimming fish hides itself when it reaches the leap zone; the zone is told too.
    class HideOnContact : public Component {
        REEF_COMPONENT(HideOnContact)
      public:
        void OnTriggerContact(Node&) override { GetNode()->SetActive(false); }
    };
    Node* fish = Box("fish", {0, 0});
    fish->AddComponent<HideOnContact>();
    Node* zone = Box("Player", {0, 0});
    Node* zone2 = Box("Finish", {5, 0});
    std::vector<std::string> signalled;
    // The handler destroys the third overlapping node while notices are still being delivered. The
    // zone must therefore hear of the fish, although that has hidden itself, but never of
    // "Finish".
    zone->GetComponent<BoxTrigger2D>()->onEnter.AddListener([&](Node& other) {
        signalled.push_back(other.Name());
        Node::DestroyImmediate(zone2);
    });
    Frame();
    EXPECT_FALSE(fish->ActiveSelf());
    EXPECT_EQ(Seen(zone), V{"fish"});
    EXPECT_EQ(signalled, V{"fish"});
    Frame();
    // The fish is inactive and the third node destroyed, which leaves only the "Player" collider.
    EXPECT_EQ(engine.Service<TriggerWorld>().ColliderCount(), 1);
}

TEST_F(TriggerTest, ExceptionInAHandlerIsLoggedAndTheOtherSideIsStillTold) {
    class Throws : public Component {
        REEF_COMPONENT(Throws)
      public:
        void OnTriggerContact(Node&) override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Node* a = Box("a", {0, 0});
    // Added after the probe that Box attached, so a's own record shows its probe was told despite
    // the exception, and b's record shows the same for the other side.
    a->AddComponent<Throws>();
    Node* b = Box("b", {0, 0});
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Seen(a), V{"b"});
    EXPECT_EQ(Seen(b), V{"a"});
}

TEST_F(TriggerTest, CopiesOfATemplateRegisterOnTheirOwn) {
    Node* tmpl = Box("fish", {0, 0});
    tmpl->SetActive(false);
    Node* zone = Box("Finish", {0, 0});
    Node* copy = Node::Instantiate(*tmpl);
    copy->SetActive(true);
    Frame();
    // The template overlaps the zone too, so a single "fish" means that only the active copy was
    // reported.
    EXPECT_EQ(Seen(zone), V{"fish"});
    EXPECT_EQ(engine.Service<TriggerWorld>().ColliderCount(), 2);
}

TEST_F(TriggerTest, ManyMovingCollidersMatchABruteForceCount) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 40; ++i)
        nodes.push_back(i % 2 ? Circle("c", {i * 37.f, (i * 53) % 400 * 1.f}, 30)
                              : Box("b", {(i * 41 % 900) * 1.f, (i * 29) % 400 * 1.f}, {60, 40}));
    auto& world = engine.Service<TriggerWorld>();
    for (int frame = 0; frame < 30; ++frame) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            Vec3 p = nodes[i]->LocalPosition();
            // Each frame shifts x by -30 to 30 and y by -4, 0 or 4. The x shifts cancel out over
            // 11 frames while the y drift builds up, so pairs keep forming and parting.
            nodes[i]->SetLocalPosition(
                {p.x + ((i * 7 + frame) % 11 - 5.f) * 6, p.y + (i % 3 - 1.f) * 4});
        }
        Frame();
        // Compares each of the 780 pairs once, using the bounds at the positions the step has just
        // seen. The lookup by base class finds boxes and circles alike.
        int brute = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            for (size_t j = i + 1; j < nodes.size(); ++j)
                brute += TriggerBoundsOverlap(
                    nodes[i]->GetComponent<TriggerCollider2D>()->ComputeBounds(),
                    nodes[j]->GetComponent<TriggerCollider2D>()->ComputeBounds());
        ASSERT_EQ(world.ContactCount(), brute) << "frame " << frame;
    }
}

}  // namespace
