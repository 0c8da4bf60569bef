/*
 * Covers widgets that turn an index into a sprite, a colour, a position or a pivot. Each test
 * fills the widget's list, writes an index and checks the node, image or effect straight away; no
 * engine step is needed, because the setter applies the entry itself. An index outside the list is
 * clamped to its nearest end, and the getter then returns the clamped value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/rect_layout.h"
#include "ui_widgets/ui_color_index.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_pivot_index.h"
#include "ui_widgets/ui_position_index.h"

using namespace reef;

namespace {

// The rectangle and the native size agree, so a resized widget can be checked against the numbers
// passed in.
std::shared_ptr<const Sprite> MakeSprite(const char* name, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->nativeSize = {w, h};
    s->rect = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    return s;
}

class IndexWidgetsTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(IndexWidgetsTest, FrameIndexShowsTheSpriteAtItsNativeSizeUnlessLocked) {
    for (bool locked : {false, true}) {
        Node* n = Node::Create("toggle");
        Image* image = n->AddComponent<Image>();
        RectLayout::GetOrAdd(n)->SetSize({10, 10});
        auto* f = n->AddComponent<UIFrameIndex>();
        f->sprites = {MakeSprite("off", 150, 72), MakeSprite("on", 200, 80)};
        f->lockedSize = locked;
        // With two sprites, 4 is clamped to 1 and -2 to 0. The unlocked pass grows the rectangle
        // from 10 x 10 to 200 x 80; the locked pass swaps the sprite and keeps the size.
        f->index(4);
        EXPECT_EQ(f->index(), 1);
        EXPECT_EQ(image->GetSprite()->name, "on");
        EXPECT_EQ(RectLayout::Of(n)->Size(), locked ? Vec2(10, 10) : Vec2(200, 80)) << locked;
        f->index(-2);
        EXPECT_EQ(f->index(), 0);
        EXPECT_EQ(image->GetSprite()->name, "off");
        Node::DestroyImmediate(n);
    }
}

TEST_F(IndexWidgetsTest, FrameIndexSkipsEmptyEntriesAndUsesItsTarget) {
    Node* n = Node::Create("cell");
    Node* icon = Node::Create("icon", n);
    Image* target = icon->AddComponent<Image>();
    auto* f = n->AddComponent<UIFrameIndex>();
    // The widget's own node has no Image, so the one to draw on has to be given.
    f->targetImage = target;
    f->lockedSize = true;
    f->sprites = {MakeSprite("a", 10, 10), nullptr};
    f->index(0);
    EXPECT_EQ(target->GetSprite()->name, "a");
    // The index moves to 1 although that entry is null, so the index and the visible sprite can
    // disagree.
    f->index(1);
    EXPECT_EQ(f->index(), 1);
    EXPECT_EQ(target->GetSprite()->name, "a") << "an empty entry changes nothing";
    EXPECT_EQ(f->GetImage(), target);
}

TEST_F(IndexWidgetsTest, ColorIndexTintsShadowAndOutlineEffects) {
    Node* n = Node::Create("label");
    auto* shadow = n->AddComponent<reef::Shadow>();
    auto* outline = Node::Create("child", n)->AddComponent<reef::Outline>();
    auto* c = n->AddComponent<UIColorIndex>();
    c->type = UIColorIndex::Shadow;
    c->colors = {Color(1, 0, 0), Color(0, 1, 0)};
    c->index(1);
    EXPECT_EQ(shadow->effectColor, Color(0, 1, 0));
    EXPECT_EQ(outline->effectColor, Color(0, 0, 0, 0.5f)) << "only this node without forEachChild";
    c->forEachChild = true;
    c->index(0);
    EXPECT_EQ(outline->effectColor, Color(1, 0, 0)) << "outlines are shadow effects too";
    // The caller supplies the buffer, sized by kMaxCopies. A shadow fills one offset and an
    // outline four.
    reef::Vec2 offsets[reef::Shadow::kMaxCopies];
    EXPECT_EQ(shadow->Offsets(offsets), 1);
    EXPECT_EQ(outline->Offsets(offsets), 4);
    // The effect colour is opaque red by now, so the copy's alpha is 1 * 0.5.
    EXPECT_EQ(shadow->CopyColor(Color(1, 1, 1, 0.5f)).a, 0.5f) << "copies fade with the graphic";
}

TEST_F(IndexWidgetsTest, ColorIndexPaintsGraphicsOrCallsBack) {
    Node* n = Node::Create("label");
    Image* own = n->AddComponent<Image>();
    Image* child = Node::Create("child", n)->AddComponent<Image>();
    Node* hidden = Node::Create("hidden", n);
    Image* hiddenImage = hidden->AddComponent<Image>();
    hidden->SetActive(false);
    auto* c = n->AddComponent<UIColorIndex>();
    c->colors = {Color(1, 0, 0), Color(0, 0, 1)};
    // No type has been set, so painting graphics is the default.
    c->index(1);
    EXPECT_EQ(own->GetColor(), Color(0, 0, 1));
    EXPECT_EQ(child->GetColor(), Color::White()) << "only this node without forEachChild";

    c->forEachChild = true;
    c->index(0);
    EXPECT_EQ(own->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(child->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(hiddenImage->GetColor(), Color::White()) << "inactive graphics are skipped";

    c->type = UIColorIndex::Event;
    std::vector<Color> got;
    c->colorEvent.AddListener([&](Color col) { got.push_back(col); });
    // The second write of the same index is not skipped as unchanged, so listeners must cope with
    // repeats.
    c->index(1);
    c->index(1);
    ASSERT_EQ(got.size(), 2u) << "applied on every write";
    EXPECT_EQ(got[0], Color(0, 0, 1));
    EXPECT_EQ(c->curColor, Color(0, 0, 1));
    EXPECT_EQ(own->GetColor(), Color(1, 0, 0)) << "the event type leaves graphics alone";
    EXPECT_EQ(c->GetColor(-3), Color(1, 0, 0));
    EXPECT_EQ(c->GetColor(7), Color(0, 0, 1));
}

TEST_F(IndexWidgetsTest, PositionIndexMovesOnlyAfterCreation) {
    Node* holder = Node::Create("holder");
    // Under an inactive parent the widget is not created yet, and a write reaches only the stored
    // index. Code that sets an index this early has to write it again after activation to move the
    // node.
    holder->SetActive(false);
    Node* n = Node::Create("pin", holder);
    auto* p = n->AddComponent<UIPositionIndex>();
    p->postions = {{0, 0, 0}, {10, 20, 0}, {30, 40, 0}};
    p->index(2);
    EXPECT_EQ(p->index(), 2);
    EXPECT_EQ(n->LocalPosition(), Vec3(0, 0, 0)) << "before creation the index is only stored";
    holder->SetActive(true);
    EXPECT_TRUE(p->isCreated);
    EXPECT_EQ(n->LocalPosition(), Vec3(0, 0, 0)) << "and not applied later either";
    // 5 is clamped to 2, the value already stored, and the node still moves. If the setter skipped
    // unchanged indices, writing the same one again after creation would do nothing.
    p->index(5);
    EXPECT_EQ(p->index(), 2);
    EXPECT_EQ(n->LocalPosition(), Vec3(30, 40, 0));
    p->index(-1);
    EXPECT_EQ(n->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(IndexWidgetsTest, PositionIndexMovesItsTarget) {
    Node* n = Node::Create("pin");
    Node* target = Node::Create("target");
    auto* p = n->AddComponent<UIPositionIndex>();
    p->targetNode = target;
    p->postions = {{1, 2, 3}};
    p->index(0);
    EXPECT_EQ(target->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(n->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(IndexWidgetsTest, PivotIndexSetsTheRectanglesPivot) {
    Node* n = Node::Create("bubble");
    RectLayout* rect = RectLayout::GetOrAdd(n);
    auto* p = n->AddComponent<UIPivotIndex>();
    p->pivots = {{0, 0}, {1, 0.5f}};
    // 9 is clamped to the last pivot, 1, and GetPivot applies the same limit at the low end.
    p->index(9);
    EXPECT_EQ(p->index(), 1);
    EXPECT_EQ(rect->Pivot(), Vec2(1, 0.5f));
    EXPECT_EQ(p->GetPivot(-1), Vec2(0, 0));
}

}  // namespace
