/*
 * Checks the node tree: sibling order, path lookups, transforms under a parent, component searches
 * and handles. Each test builds a small tree under a fresh Engine and compares what the lookups
 * return with the pointers kept while building. Several tests then switch nodes off or move them
 * and ask again, because the answers depend on the active state and on the parent at the time of
 * the call.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace reef;

namespace {

class TreeTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TreeTest, SiblingOrderAndFind) {
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", root);
    Node* c = Node::Create("c", root);
    // The inner call makes "mid" under b first, so deep lies three levels below the root.
    Node* deep = Node::Create("deep", Node::Create("mid", b));
    EXPECT_EQ(a->SiblingIndex(), 0);
    EXPECT_EQ(c->SiblingIndex(), 2);
    // The children go from a, b, c to c, a, b, and the next call makes that c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    // With three children the highest index is 2, so 99 puts b last and the order is c, a, b
    // again.
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(root->Child(2), b);
    EXPECT_EQ(root->Find("b/mid/deep"), deep);
    EXPECT_EQ(root->Find("b/nope"), nullptr);
    EXPECT_EQ(root->FindChild("mid"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(deep->Path(), "root/b/mid/deep");
    EXPECT_EQ(engine.FindNode("root/b/mid/deep"), deep);
    EXPECT_EQ(engine.FindNode("//deep"), deep);
    EXPECT_EQ(engine.FindNode("//b/mid/deep"), deep);
    EXPECT_EQ(engine.FindNode("//mid/nope"), nullptr);
    // Switching b off hides its whole subtree from "//", although deep itself was not touched.
    b->SetActive(false);
    EXPECT_EQ(engine.FindNode("//deep"), nullptr) << "\"//\" finds active nodes only";
    EXPECT_EQ(engine.FindNode("root/b/mid/deep"), deep);
}

// "A//B" is the first active B anywhere under A; a plain first name that is no root is found
// anywhere, so windows under the canvas are reached by their own name.
TEST_F(TreeTest, DescendantSteps) {
    Node* canvas = Node::Create("Canvas");
    Node* list = Node::Create("list", Node::Create("UIShop(Clone)", canvas));
    Node* item3 = Node::Create("item3", list);
    Node* item4 = Node::Create("item4", list);
    Node* buy3 = Node::Create("buyBtn", Node::Create("row", item3));
    // Both items hold a row and a button with the same names, so a path must go through item3 or
    // item4 to tell the buttons apart. A bare "//buyBtn" gives buy3, which comes first in the
    // tree.
    Node* buy4 = Node::Create("buyBtn", Node::Create("row", item4));
    Node* close = Node::Create("close", canvas->FindChild("UIShop(Clone)"));
    Node* other = Node::Create("close", Node::Create("UIOther(Clone)", canvas));

    struct Case {
        const char* path;
        Node* want;
    } cases[] = {
        {"//item4//buyBtn", buy4},
        {"//item3//buyBtn", buy3},
        {"//buyBtn", buy3},
        {"UIShop(Clone)//close", close},
        {"//UIShop(Clone)//close", close},
        {"//UIOther(Clone)//close", other},
        {"Canvas//item4//buyBtn", buy4},
        {"Canvas//list/item4/row/buyBtn", buy4},
        {"//item4/row/buyBtn", buy4},
        {"//item4//row//buyBtn", buy4},
        {"//item4//item4", nullptr},  // below, not the node itself
        {"//item4//close", nullptr},
        {"Canvas/item4", nullptr},  // "/" is a direct child only
        {"//item4//", nullptr},
        {"//item4///buyBtn", nullptr},
        {"//", nullptr},
        {"", nullptr},
        {"nowhere//buyBtn", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.FindNode(c.path), c.want) << c.path;

    // This switches off item4's row, not the button. The button's own flag stays on, yet "//"
    // passes it by because a parent is inactive.
    buy4->Parent()->SetActive(false);
    EXPECT_EQ(engine.FindNode("//item4//buyBtn"), nullptr) << "active nodes only below \"//\"";
    EXPECT_EQ(engine.FindNode("//item4/row/buyBtn"), buy4) << "\"/\" steps see inactive ones";
    // Now item3 is off as well as item4's row, so neither button is active in the tree.
    item3->SetActive(false);
    EXPECT_EQ(engine.FindNode("//buyBtn"), nullptr);
}

TEST_F(TreeTest, WorldTransformsAndReparenting) {
    Node* p = Node::Create("p");
    p->SetLocalPosition({100, 50, 0});
    p->SetLocalEuler({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    Node* c = Node::Create("c", p);
    c->SetLocalPosition({10, 0, 0});
    // The parent's scale comes first, then its rotation, then its position: (10, 0) doubles to
    // (20, 0), turns by 90° to (0, 20), and lands at (100, 70).
    EXPECT_TRUE(NearlyEqual(c->Position(), {100, 70, 0}));
    EXPECT_NEAR(c->Euler().z, 90, 1e-3);

    Node* q = Node::Create("q");
    // q has no offset, turn or scale of its own, so the local values of c become equal to its
    // world values.
    c->SetParent(q, true);  // keeps its world placement
    EXPECT_TRUE(NearlyEqual(c->Position(), {100, 70, 0}));
    EXPECT_NEAR(c->Euler().z, 90, 1e-3);
    EXPECT_TRUE(NearlyEqual(c->LocalScale(), {2, 2, 1}));

    // The same local numbers now mean another place: (100, 70) under p works out at about (-40,
    // 250) in the world.
    c->SetParent(p, false);  // keeps its local values
    EXPECT_TRUE(NearlyEqual(c->LocalPosition(), {100, 70, 0}));

    // The setter has to go back through p's transform: the world origin is (-25, 50) in p's space.
    c->SetPosition({0, 0, 0});
    EXPECT_TRUE(NearlyEqual(c->Position(), {0, 0, 0}));
    EXPECT_TRUE(NearlyEqual(p->InverseTransformPoint(p->TransformPoint({3, 4, 0})), {3, 4, 0}));
}

TEST_F(TreeTest, RefusesCycles) {
    LogCapture log;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    // b is already below a, so this would close a loop. The call is refused and both parent links
    // stay as they were.
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(TreeTest, ComponentLookups) {
    struct A : Component {
        REEF_COMPONENT(A)
    };
    struct B : A {
        REEF_COMPONENT(B)
    };
    Node* root = Node::Create("root");
    Node* hidden = Node::Create("hidden", root);
    Node* leaf = Node::Create("leaf", hidden);
    // The component sits below a node that is about to be switched off, so a search from the root
    // meets it only when inactive nodes are included.
    B* b = leaf->AddComponent<B>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(true), b) << "derived types match";
    A* a = root->AddComponent<A>();
    // The upward search starts at the node itself: leaf finds its own B, while hidden has none and
    // goes on to the root.
    EXPECT_EQ(leaf->GetComponentInParent<A>(), b);
    EXPECT_EQ(hidden->GetComponentInParent<A>(), a);
    std::vector<A*> all;
    root->GetComponentsInChildren<A>(all, true);
    // The downward search also counts the node it starts from, so a on the root and b on the leaf
    // make two.
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(TreeTest, HandlesReadEmptyAfterDestructionAndSlotsAreReused) {
    Node* n = Node::Create("n");
    Handle<Node> h(n);
    Handle<Node> copy = h;
    EXPECT_EQ(h.Get(), n);
    Node::DestroyImmediate(n);
    EXPECT_FALSE(h);
    EXPECT_FALSE(copy);
    Node* m = Node::Create("m");  // likely reuses the slot; the generation tells them apart
    EXPECT_FALSE(h);
    EXPECT_NE(Handle<Node>(m), h);
    // The id belongs to a live node, so a null result here comes from the type and not from a
    // stale generation.
    EXPECT_EQ(Handle<Component>::FromId(m->Id()).Get(), nullptr) << "a node is not a component";
}

}  // namespace
