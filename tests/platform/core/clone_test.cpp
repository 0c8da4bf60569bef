/*
 * Checks that Node::Instantiate makes an independent copy of a node tree. References from one part
 * of the template to another must lead to the matching part of the copy, while references to the
 * rest of the scene stay as they are. The components declare their references through DeclareRefs,
 * and their OnCreate hooks record when the lifecycle ran relative to the remapping.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/signal.h"

using namespace reef;

namespace {

class Cell : public Component {
    REEF_COMPONENT(Cell)
public:
    Handle<Node> icon;          // inside the template
    Handle<Node> outside;       // elsewhere in the scene
    std::vector<Handle<Cell>> neighbours;
    Signal<int> clicked;
    int level = 0;
    int created = 0;
    int lastClick = -1;
    void OnCreate() override { ++created; }
    void OnClick(int v) { lastClick = v; }
    // Lists the fields that can point at other objects, including the signal, whose bound listener
    // has a target component. A plain value such as level is copied without being listed.
    void DeclareRefs(RefVisitor& v) override { v(icon, outside, neighbours, clicked); }
};

class CloneTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(CloneTest, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    Node* world = Node::Create("world");
    Node* tmpl = Node::Create("cell");
    tmpl->SetActive(false);  // templates sit inactive
    Node* icon = Node::Create("icon", tmpl);
    Node* inner = Node::Create("inner", tmpl);
    Cell* c = tmpl->AddComponent<Cell>();
    Cell* ci = inner->AddComponent<Cell>();
    c->icon = icon;
    c->outside = world;
    // One neighbour is in a child and the other is the component itself, so both the remapping
    // inside a vector and a self-reference are tested.
    c->neighbours = {ci, c};
    c->level = 7;
    c->clicked.Bind(ci, &Cell::OnClick);
    int plainCalls = 0;
    c->clicked.AddListener([&](int) { ++plainCalls; });

    Node* copy = Node::Instantiate(*tmpl, world);
    EXPECT_EQ(copy->Name(), "cell(Clone)");
    EXPECT_EQ(copy->Child(0)->Name(), "icon") << "only the root is renamed";
    EXPECT_FALSE(copy->ActiveSelf());
    Cell* cc = copy->GetComponent<Cell>();
    ASSERT_NE(cc, nullptr);
    EXPECT_NE(cc, c);
    EXPECT_EQ(cc->level, 7);
    EXPECT_EQ(cc->icon.Get(), copy->FindChild("icon"));
    EXPECT_EQ(cc->outside.Get(), world);
    Cell* cci = copy->FindChild("inner")->GetComponent<Cell>();
    EXPECT_EQ(cc->neighbours[0].Get(), cci);
    EXPECT_EQ(cc->neighbours[1].Get(), cc);
    EXPECT_EQ(cc->created, 0) << "the copy is inactive like its template";

    copy->SetActive(true);
    EXPECT_EQ(cc->created, 1);
    // Invoked on the copy, this must reach only the copy's inner cell: lastClick becomes 5 there
    // and stays -1 in the template.
    cc->clicked.Invoke(5);
    EXPECT_EQ(cci->lastClick, 5) << "bound listener points at the copy's own component";
    EXPECT_EQ(ci->lastClick, -1);
    EXPECT_EQ(plainCalls, 0) << "plain listeners belong to the template object only";
}

TEST_F(CloneTest, ActiveCopyRunsLifecycleAfterRemapping) {
    struct Checker : Component {
        REEF_COMPONENT(Checker)
    public:
        Handle<Node> child;
        bool sawOwnChild = false;
        // The result depends on the moment OnCreate runs. If the handle still pointed at the
        // template's kid, its parent would be the template and not this node, and the flag would
        // stay false.
        void OnCreate() override { sawOwnChild = child && child->Parent() == GetNode(); }
        void DeclareRefs(RefVisitor& v) override { v(child); }
    };
    Node* tmpl = Node::Create("t");
    Node* kid = Node::Create("kid", tmpl);
    tmpl->AddComponent<Checker>()->child = kid;
    Node* copy = Node::Instantiate(*tmpl);
    EXPECT_TRUE(copy->GetComponent<Checker>()->sawOwnChild);
}

TEST_F(CloneTest, DestroyedCopyLeavesTemplateIntact) {
    Node* tmpl = Node::Create("t");
    Node::Create("a", tmpl);
    Node* copy = Node::Instantiate(*tmpl);
    Node::DestroyImmediate(copy);
    EXPECT_EQ(tmpl->ChildCount(), 1);
    // A second copy shows that the template can still be instantiated after the first copy and its
    // child are gone.
    Node* again = Node::Instantiate(*tmpl);
    EXPECT_EQ(again->ChildCount(), 1);
}

}  // namespace
