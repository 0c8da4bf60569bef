/*
 * Checks how RectLayout turns anchors, pivot, anchored position and size delta into a world
 * rectangle whose x and y are its lower-left corner. Each test builds nodes under the fixture's
 * 1080 x 1920 canvas, changes layout values or the node's transform, and compares the outcome with
 * expected numbers. Data runs both ways: layout values place the node, and a node moved directly
 * is read back as a new anchored position. Rectangle getters sync on demand, so the earlier tests
 * step no frames; the last one steps the engine and reads bare transforms to see the frame walk do
 * that work.
 */
#include <functional>

#include "platform/services/sprite.h"
#include "ui_test_util.h"

namespace {
using namespace uitest;

class RectLayoutTest : public UiFixture {
  protected:
    Rect World(Node* n) { return RectLayout::Of(n)->WorldRect(); }
    // The tolerance leaves room for rounding: near 1920 neighbouring floats are already about
    // 0.0001 apart, so exact equality would be too strict.
    void ExpectRect(Rect a, Rect b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.width, b.width, 1e-3f);
        EXPECT_NEAR(a.height, b.height, 1e-3f);
    }
};

TEST_F(RectLayoutTest, CanvasCoversTheScreenWithItsOriginLowerLeft) {
    ExpectRect(World(Root()), {0, 0, 1080, 1920});
    // The rectangle starts at (0, 0), but the node itself sits at the middle of the screen, which
    // is why children with centre anchors are offset from (540, 960).
    ExpectVec(Root()->Position().xy(), {540, 960});
}

TEST_F(RectLayoutTest, PlacementTable) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect world;
    };
    // Width is the anchor span plus sizeDelta.x, and the pivot lands at the anchored offset from
    // the same fraction of the anchor span. In the horizontal stretch row the width is 1080 - 40 =
    // 1040, the pivot's x is 540, so the left edge is 540 - 520 = 20. In the last row the pivot is
    // the upper-left corner at (0 + 5, 1920 - 5), and the bottom edge is 1915 - 1820 = 95.
    const Case cases[] = {
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         {540, 960, 200, 100}},
        {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 80}, {0, 0, 100, 80}},
        {"upper-right anchor, pivot upper right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 80},
         {970, 1820, 100, 80}},
        {"full stretch, zero delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1080, 1920}},
        {"horizontal stretch, fixed height at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {-40, 120},
         {20, 30, 1040, 120}},
        {"stretch with pivot off centre",
         {0, 0},
         {1, 1},
         {0, 1},
         {5, -5},
         {-100, -100},
         {5, 95, 980, 1820}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::Create("n", Root());
        RectLayout* r = RectLayout::GetOrAdd(n);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        ExpectRect(r->WorldRect(), c.world);
        // The anchored position must come back as it was written, so syncing the node transform
        // from it and reading it again may not drift.
        ExpectVec(r->AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectLayoutTest, OffsetsStretchAndKeepTheOtherCorner) {
    Node* n = Node::Create("panel", Root());
    RectLayout* r = RectLayout::GetOrAdd(n);
    // The offsets are measured from the lower-left and upper-right anchor corners, so a positive
    // minimum and a negative maximum both pull inward: 1080 - 10 - 30 = 1040 wide and 1920 - 20 -
    // 40 = 1860 high.
    r->Stretch({10, 20}, {-30, -40});
    ExpectRect(r->WorldRect(), {10, 20, 1040, 1860});
    ExpectVec(r->OffsetMin(), {10, 20});
    ExpectVec(r->OffsetMax(), {-30, -40});
    // Moving one corner has to change both size and anchored position, or the opposite corner
    // would shift. Here the width grows by 10 and the height by 20.
    r->SetOffsetMin({0, 0});
    ExpectVec(r->OffsetMax(), {-30, -40});
    ExpectRect(r->WorldRect(), {0, 0, 1050, 1880});
    // Zero offsets fill the anchored area exactly (windows opened by the window manager).
    r->SetOffsetMin({});
    r->SetOffsetMax({});
    ExpectRect(r->WorldRect(), {0, 0, 1080, 1920});
}

TEST_F(RectLayoutTest, NestedRectanglesFollowTheirParentsSize) {
    Node* panel = Node::Create("panel", Root());
    RectLayout* pr = RectLayout::GetOrAdd(panel);
    // A single-point Place uses the point as anchor and as pivot, which is why the corner box
    // below lies wholly inside the panel, 10 + 50 = 60 from its right and top edges.
    pr->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    Node* corner = Node::Create("corner", panel);
    RectLayout* cr = RectLayout::GetOrAdd(corner);
    cr->Place({1, 1}, {-10, -10}, {50, 50});  // 10 in from the upper-right corner
    Node* fill = Node::Create("fill", panel);
    RectLayout* fr = RectLayout::GetOrAdd(fill);
    fr->Stretch({5, 5}, {-5, -5});
    Node* inner = Node::Create("inner", fill);
    RectLayout* ir = RectLayout::GetOrAdd(inner);
    ir->Place({0, 0}, {0, 0}, {10, 10});

    ExpectRect(cr->WorldRect(), {540 + 200 - 60, 960 + 150 - 60, 50, 50});
    ExpectRect(ir->WorldRect(), {540 - 200 + 5, 960 - 150 + 5, 10, 10});

    // Only the panel is written. Its children and the grandchild must notice the new size when
    // they are read, without being touched themselves: the fill becomes 600 - 10 by 500 - 10.
    pr->SetSizeDelta({600, 500});
    ExpectRect(cr->WorldRect(), {540 + 300 - 60, 960 + 250 - 60, 50, 50});
    ExpectRect(fr->WorldRect(), {540 - 300 + 5, 960 - 250 + 5, 590, 490});
    ExpectRect(ir->WorldRect(), {540 - 300 + 5, 960 - 250 + 5, 10, 10});
    ExpectVec(cr->AnchoredPosition(), {-10, -10});
    // Moving the pivot keeps the anchored position: the rectangle moves around its origin.
    pr->SetPivot({0, 0});
    ExpectRect(pr->WorldRect(), {540, 960, 600, 500});
    ExpectRect(cr->WorldRect(), {540 + 600 - 60, 960 + 500 - 60, 50, 50});
}

TEST_F(RectLayoutTest, MovingTheNodeDirectlyIsReadBackAsAnchoredPosition) {
    Node* n = Box("n", nullptr, {0, 0}, {100, 100});
    n->SetLocalPosition({30, -40, 0});  // a tween or a drag writes the transform
    ExpectVec(RectLayout::Of(n)->AnchoredPosition(), {30, -40});
    n->SetPosition({100, 200, 0});
    // The anchor is the canvas centre (540, 960), so a world position of (100, 200) reads back as
    // (-440, -760).
    ExpectVec(RectLayout::Of(n)->AnchoredPosition(), {100 - 540, 200 - 960});
    ExpectRect(World(n), {50, 150, 100, 100});
}

TEST_F(RectLayoutTest, ReparentingKeepsTheWorldPlace) {
    Node* a = Box("a", nullptr, {-200, 0}, {300, 300}, false);
    Node* b = Box("b", nullptr, {200, 0}, {300, 300}, false);
    Node* item = Box("item", a, {0, 27.6f}, {80, 80});
    Rect before = World(item);
    // Keeping the world place means the anchored position has to be recomputed for the new parent.
    // The item's world x is 540 - 200 = 340 and the centre of b is at 740, which gives -400.
    item->SetParent(b, true);
    ExpectRect(World(item), before);
    ExpectVec(RectLayout::Of(item)->AnchoredPosition(), {-400, 27.6f});
    item->SetParent(a, true);
    item->SetLocalPosition({0, 27.6f, 0});
    ExpectVec(RectLayout::Of(item)->AnchoredPosition(), {0, 27.6f});
}

TEST_F(RectLayoutTest, CopiesKeepAnchoredPlacementUnderADifferentParent) {
    Node* small = Box("small", nullptr, {0, 0}, {100, 100}, false);
    Node* big = Box("big", nullptr, {0, 0}, {500, 500}, false);
    Node* tmpl = Node::Create("cell", small);
    RectLayout::GetOrAdd(tmpl)->Place({1, 1}, {-10, -10}, {20, 20});
    // The copy goes under a parent of another size, so carrying over the template's local position
    // would put it in the wrong spot. The anchored values are what is kept: 10 in from the corner
    // of the 500 box, whose upper right is at (790, 1210).
    Node* copy = Node::Instantiate(*tmpl, big);
    EXPECT_EQ(copy->Name(), "cell(Clone)");
    ExpectVec(RectLayout::Of(copy)->AnchoredPosition(), {-10, -10});
    ExpectRect(World(copy), {540 + 250 - 30, 960 + 250 - 30, 20, 20});
}

TEST_F(RectLayoutTest, ParentRectangleAddedLaterKeepsTheChildsAnchoredPosition) {
    Node* parent = Node::Create("parent", Root());
    Node* child = Node::Create("child", parent);
    // The child is anchored to the lower-right corner of a parent that has no rectangle yet. Once
    // the parent gets its 200 x 100 area that corner is (640, 910), and the child must move there
    // with its (-5, 5) unchanged.
    RectLayout::GetOrAdd(child)->Place({1, 0}, {-5, 5}, {10, 10});
    RectLayout::GetOrAdd(parent)->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    ExpectVec(RectLayout::Of(child)->AnchoredPosition(), {-5, 5});
    ExpectRect(World(child), {540 + 100 - 5 - 10, 960 - 50 + 5, 10, 10});
}

TEST_F(RectLayoutTest, SetSizeAndNativeSize) {
    Node* n = Node::Create("icon", Root());
    RectLayout* r = RectLayout::GetOrAdd(n);
    r->Stretch({10, 10}, {-10, -10});
    // The rectangle is stretched at this point, so the requested size can't simply be stored as
    // the size delta; the anchor span has to be taken off first.
    r->SetSize({300, 200});
    ExpectVec(r->Size(), {300, 200});
    auto sprite = std::make_shared<Sprite>();
    sprite->nativeSize = {64, 48};
    Image* img = n->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetNativeSize();
    ExpectVec(r->Size(), {64, 48});
    // Taking the native size also collapses the stretched anchors to one point, so the size no
    // longer depends on the parent.
    EXPECT_EQ(r->AnchorMin(), r->AnchorMax());
    // Without a sprite the size is left alone.
    img->SetSprite(nullptr);
    img->SetNativeSize();
    ExpectVec(r->Size(), {64, 48});
}

TEST_F(RectLayoutTest, PreserveAspectFitsTheSpriteInside) {
    Node* n = Box("pic", nullptr, {0, 0}, {200, 100});
    auto* img = n->GetComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->nativeSize = {50, 50};
    img->SetSprite(sprite);
    img->SetPreserveAspect(true);
    Rect d = img->DrawRect();
    // The scale is the smaller of 200 / 50 and 100 / 50, so the square sprite is drawn 100 x 100.
    // The result is relative to the node, which is why it starts at -50 and not at a canvas
    // coordinate.
    ExpectRect(d, {-50, -50, 100, 100});
}

// The frame's layout walk brings rectangles nobody read up to date after each kind of
// change, and a frame with no change leaves hand-set transforms alone. The corner's node
// transform is read directly (no rectangle getter, which would sync on its own).
TEST_F(RectLayoutTest, FrameWalkFollowsEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(Node* outer, Node* panel, Node* other)> change;
        // Relative to the panel's centre: half of 400 x 300 less 10 on each axis gives (190, 140),
        // and half of 600 x 500 gives (290, 240).
        Vec2 cornerLocal;  // the corner's node position after one frame
    };
    // The corner (pivot at its upper right) sits 10 in from the upper-right corner of a
    // 400 x 300 panel inside `outer`.
    const Case cases[] = {
        {"nothing changed", [](Node*, Node*, Node*) {}, {190, 140}},
        {"panel resized",
         [](Node*, Node* panel, Node*) { RectLayout::Of(panel)->SetSizeDelta({600, 500}); },
         {290, 240}},
        {"panel anchors stretched over the outer box",
         [](Node*, Node* panel, Node*) {
             RectLayout* r = RectLayout::Of(panel);
             r->SetAnchors({0, 0}, {1, 1});
             r->SetSizeDelta({0, 0});
         },
         {490, 390}},
        {"outer box resized (two levels up)",
         [](Node* outer, Node* panel, Node*) {
             // The panel has to be stretched first. With a fixed size it would ignore the outer
             // box, and the corner would stay at (190, 140) instead of reaching 100 - 10 and 50 -
             // 10.
             RectLayout::Of(panel)->SetAnchors({0, 0}, {1, 1});
             RectLayout::Of(panel)->SetSizeDelta({0, 0});
             RectLayout::Of(outer)->SetSizeDelta({200, 100});
         },
         {90, 40}},
        {"panel resized while hidden, then shown",
         [](Node*, Node* panel, Node*) {
             panel->SetActive(false);
             Engine::Current().Step(1 / 60.0);
             RectLayout::Of(panel)->SetSizeDelta({600, 500});
             // This frame passes with the panel still hidden, so the resize must stay pending
             // until the panel is shown again.
             Engine::Current().Step(1 / 60.0);
             panel->SetActive(true);
         },
         {290, 240}},
        {"corner moved under another box (keeping its local place), which then grows",
         [](Node*, Node* panel, Node* other) {
             panel->Child(0)->SetParent(other, false);
             // The frame in between settles the corner under its new parent: its kept place (190,
             // 140) is (-310, -360) from the corner of the 1000 box. After the growth that corner
             // is at (600, 600), giving (290, 240).
             Engine::Current().Step(1 / 60.0);
             RectLayout::Of(other)->SetSizeDelta({1200, 1200});
         },
         {290, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine, and the changes above step it through Engine::Current().
        // The boxes therefore need an explicit parent, as a null one would fall back to the
        // fixture's canvas.
        Engine fresh;
        fresh.CreateScene("ui");
        Canvas* cv = Canvas::Create("Canvas");
        Node* outer = Box("outer", cv->GetNode(), {0, 0}, {1000, 800}, false);
        Node* panel = Box("panel", outer, {0, 0}, {400, 300}, false);
        Node* other = Box("other", outer, {0, 0}, {1000, 1000}, false);
        Node* corner = Box("corner", panel, {-10, -10}, {50, 50}, false);
        // Box anchored the node at the centre; this moves anchor and pivot to the upper-right
        // corner, which the expected positions rely on.
        RectLayout::Of(corner)->Place({1, 1}, {-10, -10}, {50, 50});
        fresh.Step(1 / 60.0);
        fresh.Step(1 / 60.0);
        ExpectVec(corner->LocalPosition().xy(), {190, 140});
        c.change(outer, panel, other);
        fresh.Step(1 / 60.0);
        ExpectVec(corner->LocalPosition().xy(), c.cornerLocal);
        // A hand-set transform is not undone by later frames with nothing new.
        corner->SetLocalPosition({1, 2, 0});
        fresh.Step(1 / 60.0);
        fresh.Step(1 / 60.0);
        ExpectVec(corner->LocalPosition().xy(), {1, 2});
    }
}

}  // namespace
