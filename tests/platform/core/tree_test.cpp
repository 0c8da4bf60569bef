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
    Node* deep = Node::Create("deep", Node::Create("mid", b));
    EXPECT_EQ(a->SiblingIndex(), 0);
    EXPECT_EQ(c->SiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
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
    b->SetActive(false);
    EXPECT_EQ(engine.FindNode("//deep"), nullptr) << "\"//\" finds active nodes only";
    EXPECT_EQ(engine.FindNode("root/b/mid/deep"), deep);
}

TEST_F(TreeTest, WorldTransformsAndReparenting) {
    Node* p = Node::Create("p");
    p->SetLocalPosition({100, 50, 0});
    p->SetLocalEuler({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    Node* c = Node::Create("c", p);
    c->SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(NearlyEqual(c->Position(), {100, 70, 0}));
    EXPECT_NEAR(c->Euler().z, 90, 1e-3);

    Node* q = Node::Create("q");
    c->SetParent(q, true);  // keeps its world placement
    EXPECT_TRUE(NearlyEqual(c->Position(), {100, 70, 0}));
    EXPECT_NEAR(c->Euler().z, 90, 1e-3);
    EXPECT_TRUE(NearlyEqual(c->LocalScale(), {2, 2, 1}));

    c->SetParent(p, false);  // keeps its local values
    EXPECT_TRUE(NearlyEqual(c->LocalPosition(), {100, 70, 0}));

    c->SetPosition({0, 0, 0});
    EXPECT_TRUE(NearlyEqual(c->Position(), {0, 0, 0}));
    EXPECT_TRUE(NearlyEqual(p->InverseTransformPoint(p->TransformPoint({3, 4, 0})), {3, 4, 0}));
}

TEST_F(TreeTest, RefusesCycles) {
    LogCapture log;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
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
    B* b = leaf->AddComponent<B>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(true), b) << "derived types match";
    A* a = root->AddComponent<A>();
    EXPECT_EQ(leaf->GetComponentInParent<A>(), b);
    EXPECT_EQ(hidden->GetComponentInParent<A>(), a);
    std::vector<A*> all;
    root->GetComponentsInChildren<A>(all, true);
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
    EXPECT_EQ(Handle<Component>::FromId(m->Id()).Get(), nullptr) << "a node is not a component";
}

}  // namespace
