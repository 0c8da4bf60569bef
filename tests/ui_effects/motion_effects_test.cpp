// Fly items, group animations and frame animations.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core_utils/my_random.h"
#include "platform/core/engine.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/services/sprite.h"
#include "platform/services/sprite_atlas.h"
#include "platform/services/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "ui_effects/fly_items.h"
#include "ui_effects/ui_frame_animations.h"
#include "ui_effects/ui_group_animate.h"

using namespace reef;

namespace {

// The native size of 20 by 30 is deliberately not square, so a layout check notices swapped sides.
std::shared_ptr<const Sprite> MakeSprite(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->nativeSize = {20, 30};
    return s;
}

class MotionEffectsTest : public ::testing::Test {
  protected:
    // Emission may draw random numbers; a fixed seed gives each test the same ones.
    void SetUp() override { BrinUtils::MyRandom::SetSeed(3); }
    // An emitter with an item template child.
    template <class T>
    T* MakeEmitter(bool pool) {
        Node* n = Node::Create("emitter");
        // The node stays inactive while it is built, so the emitter wakes with isPool set and its
        // template child in place. A pool that fills itself on waking needs both.
        n->SetActive(false);
        Node::Create("coin", n);
        auto* e = n->AddComponent<T>();
        e->isPool = pool;
        e->emitTime = 0;
        n->SetActive(true);
        return e;
    }
    static int Children(const Node* n, bool active) {
        int c = 0;
        // The comparison adds 0 or 1. It looks at the child's own flag, so an inactive parent does
        // not change the count.
        for (int i = 0; i < n->ChildCount(); ++i) c += n->Child(i)->ActiveSelf() == active;
        return c;
    }
    Engine engine;
};

TEST_F(MotionEffectsTest, EmittingFromADisabledEmitterDoesNothing) {
    UIFlyItem* e = MakeEmitter<UIFlyItem>(false);
    e->startPosition = {1, 2, 0};
    // Both Emit overloads must return before storing their arguments: the start stays at (1, 2,
    // 0), the target at zero, and emitCount at its default of 10 instead of 3.
    e->SetEnabled(false);
    e->Emit({5, 5, 0}, {9, 9, 0}, 3, 1, nullptr);
    e->Emit(3, 1);
    EXPECT_EQ(e->startPosition, Vec3(1, 2, 0));
    EXPECT_EQ(e->targetPosition, Vec3{});
    EXPECT_EQ(e->emitCount, 10);
    engine.RunSeconds(0.5);
    EXPECT_EQ(e->GetNode()->ChildCount(), 1);
}

TEST_F(MotionEffectsTest, WithoutAPoolArrivedItemsAreDestroyed) {
    UIFlyItem* e = MakeEmitter<UIFlyItem>(false);
    int arrived = 0;
    std::vector<std::pair<int, int>> emitted;  // index, count
    e->onActEnd = [&](Node*) { ++arrived; };
    // The callback gets the item's index and the size of the emission, so three items report (0,
    // 3), (1, 3) and (2, 3).
    e->Emit({0, 0, 0}, {300, 0, 0}, 3, 0.5f, [&](Node*, int i, int count) { emitted.emplace_back(i, count); });
    EXPECT_EQ(e->emitCount, 3) << "kept for later emissions";
    EXPECT_EQ(e->duration, 0.5f);
    engine.RunSeconds(0.2);
    // The template is inactive by now, so the active children are exactly the three copies in
    // flight.
    EXPECT_EQ(Children(e->GetNode(), true), 3);
    engine.RunSeconds(2);
    EXPECT_EQ(emitted, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(e->GetNode()->ChildCount(), 1) << "only the template is left";
    // The first three copies are gone, so two more have to be cloned: the template plus 2 makes 3
    // children.
    e->Emit(2, 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(e->GetNode()->ChildCount(), 3) << "new copies";
}

TEST_F(MotionEffectsTest, APoolReusesItsItemsAndGrowsToTheLargestEmission) {
    UIFlyItem* e = MakeEmitter<UIFlyItem>(true);
    Node* n = e->GetNode();
    EXPECT_EQ(e->stack.size(), 5u) << "prefilled";
    // Child 0 is the template and child 1 the first prefilled copy, which carries the template's
    // name.
    EXPECT_EQ(n->Child(1)->Name(), "coin");
    // Ten items exceed the five in stock, so five more are cloned. The node then has the template
    // plus 10, or 11 children, and the stack ends up holding 10 once they have landed.
    e->Emit(10, 0.3f);
    engine.RunSeconds(0.1);
    EXPECT_EQ(n->ChildCount(), 11);
    engine.RunSeconds(2);
    EXPECT_EQ(e->stack.size(), 10u);
    // The template counts here too: 10 returned items and the template are inactive.
    EXPECT_EQ(Children(n, false), 11);
    e->Emit(10, 0.3f);
    engine.RunSeconds(0.1);
    EXPECT_EQ(n->ChildCount(), 11) << "nothing new";
    EXPECT_TRUE(e->stack.empty());
}

TEST_F(MotionEffectsTest, DropsSpreadOverAQuarterCircleAndArrive) {
    FlyItem* e = MakeEmitter<FlyItem>(false);
    e->spawnType = FlyItemEmitter::Drop;
    e->moveType = FlyItemEmitter::Line;
    // Equal limits take the randomness out of the radius.
    e->radiusMin = e->radiusMax = 100;
    // The long wait leaves a window in which the drops lie still on the arc and can be measured.
    e->moveDelayTime = 1;
    std::vector<Node*> items;
    // Collected in emission order, so items[i] is the drop with index i.
    e->onParticleEmit = [&](Node* item, int, int) { items.push_back(item); };
    e->startPosition = {0, 0, 0};
    e->Emit(Vec3{500, 500, 0}, 4, 1);
    engine.RunSeconds(0.55);  // every drop has landed, none has flown yet
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The quarter circle is divided by the count, 90 / 4 = 22.5 degrees, giving 0, 22.5, 45
        // and 67.5. The start is the origin, so atan2 of the position is the drop's angle
        // directly.
        const float deg = std::atan2(items[i]->Position().y, items[i]->Position().x) * 180 / 3.14159265f;
        EXPECT_NEAR(deg, 22.5f * i, 0.5f) << i;
    }
    std::vector<Vec3> ends;
    // The position has to be read inside the callback, because without a pool an arrived item is
    // destroyed and the pointers in items go stale.
    e->onActEnd = [&](Node* item) { ends.push_back(item->Position()); };
    engine.RunSeconds(3);
    ASSERT_EQ(ends.size(), 4u);
    for (const Vec3& p : ends) EXPECT_NEAR((p - Vec3(500, 500, 0)).Length(), 0, 0.5f);
}

TEST_F(MotionEffectsTest, GroupFadeInDefaultsHoldsThenFadesOutAndReportsOnce) {
    Node* n = Node::Create("toast");
    n->SetActive(false);
    auto* f = n->AddComponent<UIGroupFade>();
    // Set while the node is inactive, so that activating it starts the fade by itself.
    f->autoStart = true;
    int ends = 0;
    f->onFadeOut.AddListener([&] { ++ends; });
    n->SetActive(true);
    CanvasGroup* g = n->GetComponent<CanvasGroup>();
    // The test never adds a CanvasGroup; the fade component has to provide one.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Alpha(), 1) << "no fade-in";
    engine.RunSeconds(1.9);
    EXPECT_EQ(g->Alpha(), 1);
    // 2.25 s in falls inside the fade-out, and the 2.75 s reached below lies past its end.
    engine.RunSeconds(0.35);
    EXPECT_GT(g->Alpha(), 0);
    EXPECT_LT(g->Alpha(), 1);
    engine.RunSeconds(0.5);
    EXPECT_EQ(g->Alpha(), 0);
    EXPECT_EQ(ends, 1);
    // A further second shows that the finished fade does not report again.
    engine.RunSeconds(1);
    EXPECT_EQ(ends, 1);

    // Restarting after a finished fade brings alpha back from 0 to 1. FadeOut then cuts the hold
    // short, but through the frame loop: the first step still waits and the second begins to lower
    // alpha.
    f->StartFade(0, 2, 0.5f, true);
    engine.RunSeconds(0.5);
    f->FadeOut();
    engine.Step(1 / 60.0);
    EXPECT_EQ(g->Alpha(), 1) << "one more frame of waiting";
    engine.Step(1 / 60.0);
    EXPECT_LT(g->Alpha(), 1);
}

TEST_F(MotionEffectsTest, GroupAnimateStaggersOnlyDrawnChildrenAndReturnsToTheFirstLayout) {
    Node* group = Node::Create("group");
    group->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        Node* c = Node::Create(fmt::format("c{}", i), group);
        c->SetLocalPosition({i * 100.0f, 0, 0});
        // Child 1 gets no Image, so it must not take a slot in the stagger.
        if (i != 1) c->AddComponent<Image>();
    }
    auto* a = group->AddComponent<UIGroupAnimate>();
    a->delayTime = 0.2f;
    // The first image starts at 0.2 s and the third child at 0.2 + 0.3 = 0.5 s. Were the undrawn
    // child counted, the third would start at 0.8 s and still be hidden at the last check, about
    // 0.67 s in.
    a->offsetDelayTime = 0.3f;
    a->speedPopIn = 0.1f;
    group->SetActive(true);
    engine.Step(1 / 60.0);
    Image* first = group->Child(0)->GetComponent<Image>();
    Image* third = group->Child(2)->GetComponent<Image>();
    EXPECT_EQ(first->GetColor().a, 0);
    engine.RunSeconds(0.35);  // the first is in; the third starts at 0.5
    EXPECT_NEAR(first->GetColor().a, 1, 1e-4);
    EXPECT_EQ(third->GetColor().a, 0);
    engine.RunSeconds(0.3);
    EXPECT_NEAR(third->GetColor().a, 1, 1e-4);

    // Rearranged, then shown again: back to the first layout, rising 200 (power 0.5).
    a->animateType = UIGroupAnimate::MoveBottomToTop;
    a->easeValuePopIn = 0.5f;
    a->delayTime = 0;
    // Scrambles the children so that a replay from their current places would show up.
    for (int i = 0; i < 3; ++i) group->Child(i)->SetLocalPosition({0, 999, 0});
    a->PopStart();
    // Child 1 has no Image and is still moved: x returns to its first 100, and y starts 200 below
    // its first 0.
    EXPECT_EQ(group->Child(1)->LocalPosition(), Vec3(100, -200, 0));
    engine.RunSeconds(1.5);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(group->Child(i)->LocalPosition().y, 0, 1e-3) << i;
    EXPECT_NEAR(group->Child(2)->LocalPosition().x, 200, 1e-3);
}

TEST_F(MotionEffectsTest, AtlasFrameShowsNamesFromItsTemplate) {
    auto tex = std::make_shared<Texture>();
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(MakeSprite(fmt::format("coin_{}", i)));
    Node* n = Node::Create("frame");
    RectLayout::GetOrAdd(n);
    auto* image = n->AddComponent<Image>();
    auto* f = n->AddComponent<UIAtlasFrame>();
    f->atlas = std::make_shared<SpriteAtlas>("coins", tex, sprites);
    f->atlasNameTemplate = "coin_*";
    f->indexMax = 4;
    struct Case {
        int write;
        const char* shown;
        // Writes are clamped to 0..indexMax, so -2 is stored as 0 and 9 as 4.
        int stored;
    } cases[] = {{3, "coin_3", 3}, {-2, "coin_0", 0}, {9, "coin_4", 4}};
    for (const Case& c : cases) {
        f->index(c.write);
        EXPECT_EQ(image->GetSprite()->name, c.shown) << c.write;
        EXPECT_EQ(f->index(), c.stored);
        EXPECT_EQ(f->frameName(), c.shown);
    }
    EXPECT_EQ(RectLayout::Of(n)->Size(), Vec2(20, 30)) << "native size once created";

    f->defaultSprite = MakeSprite("unknown");
    // Raising the limit lets 7 through the clamp, so the lookup in the atlas is what fails and the
    // default sprite steps in.
    f->indexMax = 99;
    f->index(7);  // no coin_7
    EXPECT_EQ(image->GetSprite()->name, "unknown");
    EXPECT_EQ(f->index(), 7) << "an index write keeps the index";
    f->frameName("coin_9");
    EXPECT_EQ(f->index(), 0) << "a name write of a missing name reads 0";
    // This just fills the number into the template; the atlas has no coin_12.
    EXPECT_EQ(f->GetNameFromTemplate(12), "coin_12");
}

TEST_F(MotionEffectsTest, FramSpriteLoopsItsSpritesAtItsRate) {
    Node* n = Node::Create("fish");
    auto* r = n->AddComponent<SpriteRenderer>();
    auto* s = n->AddComponent<BhvSpriteIndex>();
    for (int i = 0; i < 4; ++i) s->sprites.push_back(MakeSprite(std::to_string(i)));
    auto* f = n->AddComponent<framSprite>();
    f->spriteIndex = s;
    f->spriteCount = 4;
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) {
        // Each 0.2 s advances one sprite. The first sample is therefore already "1", and "0"
        // returns on the fourth, when the index wraps from 3.
        engine.RunSeconds(0.2);
        shown.push_back(r->sprite ? r->sprite->name : "-");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "0", "1"}));
    // Unlike the animation, which wraps, a direct write is clamped to the last of the four
    // sprites.
    s->index(9);
    EXPECT_EQ(s->index(), 3);
}

TEST_F(MotionEffectsTest, FrameAnimatePlaysOnceThenHides) {
    Node* n = Node::Create("book");
    auto* image = n->AddComponent<Image>();
    auto* f = n->AddComponent<UIFrameAnimate>();
    f->aniDataList = {{"a", {MakeSprite("a0"), MakeSprite("a1")}, 0.5f, true},
                      {"b", {MakeSprite("b0")}, 0.5f, true}};
    f->SetAnimation(0);
    EXPECT_EQ(image->GetSprite()->name, "a0");
    // One frame lasts 0.5 s, so 0.55 s is just into the second.
    engine.RunSeconds(0.55);
    EXPECT_EQ(image->GetSprite()->name, "a1");
    // Changing the name keeps the frame number. Frame 1 of the single-frame "b" wraps to sprite 0
    // for display, yet counts as past the end, which hides the node.
    f->aniName("b");
    EXPECT_EQ(f->aniIndex(), 1);
    EXPECT_EQ(image->GetSprite()->name, "b0") << "frame 1 of one frame wraps";
    EXPECT_FALSE(n->ActiveSelf()) << "past the last frame";
    // An unknown name is stored as written, while the index stays on the last animation found.
    f->aniName("nothing");
    EXPECT_EQ(f->aniIndex(), 1);
    EXPECT_EQ(f->aniName(), "nothing");
}

TEST_F(MotionEffectsTest, TextureIndexChangesTheSharedMaterialAndLooperItsOwn) {
    auto shared = std::make_shared<Material>();
    Node* a = Node::Create("a");
    auto* qa = a->AddComponent<QuadRenderer>();
    qa->sharedMaterial = shared;
    Node* b = Node::Create("b");
    b->AddComponent<QuadRenderer>()->sharedMaterial = shared;
    auto* t = a->AddComponent<BhvTextureIndex>();
    t->index(2);  // an empty list changes nothing
    EXPECT_EQ(shared->mainTexture, nullptr);
    auto t0 = std::make_shared<Texture>(), t1 = std::make_shared<Texture>();
    t->textures = {t0, t1};
    // Clamped to the last texture, index 1. The write goes into the material both quads refer to,
    // so b shows it without being touched.
    t->index(5);
    EXPECT_EQ(t->index(), 1);
    EXPECT_EQ(b->GetComponent<QuadRenderer>()->DrawnMaterial()->mainTexture, t1) << "shared";

    auto* loop = b->AddComponent<UVLooper>();
    loop->uvSpeed = {0.5f, -1};
    engine.RunSeconds(1);
    // The offset grows by speed times time: 0.5 * 1 s = 0.5.
    EXPECT_NEAR(b->GetComponent<QuadRenderer>()->DrawnMaterial()->mainTextureOffset.x, 0.5f, 1e-4);
    EXPECT_EQ(qa->DrawnMaterial()->mainTextureOffset, Vec2{}) << "the looper has its own copy";
}

}  // namespace
