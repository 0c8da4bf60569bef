// Gallery tiles of the UI motion and effects.
#include <array>

#include "platform/core/node.h"
#include <fmt/format.h>

#include <memory>
#include <string>

#include "platform/fx/renderers/world_renderers.h"
#include "platform/services/resources.h"
#include "platform/services/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/kit_gallery/tile_parts.h"
#include "ui_effects/bhv_particle.h"
#include "ui_effects/fly_items.h"
#include "ui_effects/ui_frame_animations.h"
#include "ui_effects/ui_group_animate.h"
#include "ui_effects/ui_image_fly_to.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

// Colours the star variant of the fly-item tile only; the coin variant keeps its sprite white, so
// its own colours show.
constexpr Color kGold = Color::FromBytes(255, 214, 90);

namespace kit_gallery {

namespace {

// The chest picture and the flier share the point (-80, -20), so the coins seem to leave the
// chest, while the target sits low on the right.
void ImageFlyTo(Node* area) {
    Picture(Part("chest", area, {-80, -20}, {70, 70}), "chest_open");
    Node* target = Part("target", area, {85, 45}, {56, 56});
    Picture(target, "icon_coin");
    Node* flier = Part("flier", area, {-80, -20}, {10, 10});
    // The cache of 8 is larger than the 6 passed to each Emit call below.
    flier->AddComponent<BhvEasyPool>()->initCacheSize = 8;
    reef::RectLayout::Of(BuildFlyIcon(flier))->SetSize({34, 34});
    auto* fly = flier->AddComponent<UIImageFlyTo>();
    fly->targetObject = target;
    fly->radiusMin = 28;
    fly->radiusMax = 40;
    fly->animateType = UIImageFlyTo::ExplodeJumpTo;
    // An offset of 1.5 in a period of 2.5 makes the steps come at start, after 1.0 second and then
    // every 2.5 seconds.
    AddLoop(
        flier, 2.5f, [](Node& node, int) { node.GetComponent<UIImageFlyTo>()->Emit(6, 1.2f); },
        1.5f);
}

// The loop sits on the area and the effect is its child, so the step has to look the effect up by
// name.
void Particle(Node* area) {
    Node* fx = AddSparkles(area, "fx_star", 24, 160, Color::FromBytes(255, 230, 120));
    // The step finds this node with FindChild("effect") and uses the result unchecked, so both
    // strings must change together.
    fx->SetName("effect");
    auto* p = fx->AddComponent<BhvParticle>();
    p->particleType = E_ParticleType::Visible;
    AddLoop(area, 1.2f, [](Node& node, int) {
        node.FindChild("effect")->GetComponent<BhvParticle>()->Play("");
    }, 0.7f);
}

// One builder serves both fly-item tiles. `world` picks the component, the sprites and the motion;
// all settings go through the shared base FlyItemEmitter.
void FlyItems(Node* area, bool world) {
    Picture(Part("start", area, {-80, -30}, {60, 60}), "coin_pile");
    Node* target = Part("target", area, {85, 45}, {56, 56});
    Picture(target, world ? "icon_cash" : "icon_redpacket");
    Node* emitter = Part("emitter", area, {-80, -30}, {10, 10});
    Node* item = Part("item", emitter, {0, 0}, {30, 30});
    Picture(item, world ? "fx_coin" : "fx_star", world ? Color::White() : kGold);
    // The cast gives both branches of the conditional one type; without it FlyItem* and UIFlyItem*
    // would have to convert to each other.
    FlyItemEmitter* fly = world ? static_cast<FlyItemEmitter*>(emitter->AddComponent<FlyItem>())
                                : emitter->AddComponent<UIFlyItem>();
    fly->isPool = true;
    fly->targetObject = target;
    fly->radiusMin = 30;
    fly->radiusMax = 45;
    fly->emitTime = 0.06f;
    fly->spawnType = world ? FlyItemEmitter::Drop : FlyItemEmitter::Explode;
    fly->moveType = world ? FlyItemEmitter::Line : FlyItemEmitter::JumpTo;
    // The lookup is by the base type, so the same step works for either component. With an offset
    // of 1.6 the first repeat comes 0.9 seconds in.
    AddLoop(emitter, 2.5f, [](Node& node, int) {
        node.GetComponent<FlyItemEmitter>()->Emit(6, 0.7f);
    }, 1.6f);
}
void UIFlyItemTile(Node* area) { FlyItems(area, false); }
void FlyItemTile(Node* area) { FlyItems(area, true); }

void GroupAnimate(Node* area) {
    Node* group = Part("group", area, {0, 0}, {220, 120});
    // Centres fall at -81, -27, 27 and 81, which leaves 4 units between the 50-unit pictures and
    // keeps the row inside the 220-unit group.
    for (int i = 0; i < 4; ++i)
        Picture(Part(fmt::format("fish{}", i), group, {-81.0f + i * 54, 0}, {50, 50}), "fx_bubble");
    auto* g = group->AddComponent<UIGroupAnimate>();
    g->animateType = UIGroupAnimate::MoveBottomToTop;
    g->easeValuePopIn = g->easeValuePopOut = 0.2f;
    // The loop alone starts the animation; an automatic start would compete with the PopStart call
    // at count 0.
    g->isAutoStartAnimate = false;
    AddLoop(group, 1.6f, [](Node& node, int count) {
        auto* g = node.GetComponent<UIGroupAnimate>();
        // Even counts pop the group in and odd counts pop it out, so the order is in at start, out
        // after 1.6 seconds, in again after 3.2.
        if (count % 2 == 0)
            g->PopStart();
        else
            g->PopEnd();
    });
}

// One fade takes 0.4 + 1.5 + 0.6 = 2.5 seconds, which fits the 3-second loop with half a second to
// spare. Longer times need a longer period.
void GroupFade(Node* area) {
    Node* n = Part("notice", area, {0, 0}, {200, 60});
    Picture(n, "tip_bg");
    Caption(Part("text", n, {0, 2}, {200, 60}), "金币 +100", 26, Color::White());
    auto* f = n->AddComponent<UIGroupFade>();
    f->fadeIn = 0.4f;
    f->fadeWait = 1.5f;
    f->fadeOut = 0.6f;
    f->autoStart = true;
    AddLoop(n, 3, [](Node& node, int count) {
        // Count 0 is skipped because autoStart already plays the first fade. The times repeat the
        // fields set above, so change both places together.
        if (count > 0) node.GetComponent<UIGroupFade>()->StartFade(0.4f, 1.5f, 0.6f, true);
    });
}

// Sprites are looked up by number as text: first 4 and count 4 ask for "4", "5", "6" and "7". If
// the atlas is missing the loop never runs and the list is empty, which callers must accept.
SpriteList FishFrames(const char* atlasPath, int first, int count) {
    SpriteList out;
    auto atlas = reef::Resources::LoadAtlas(atlasPath, reef::IfMissing::Quiet);
    for (int i = 0; i < count && atlas; ++i) out.push_back(atlas->GetSprite(std::to_string(first + i)));
    return out;
}

void FrameAnimate(Node* area) {
    Node* n = Part("flipbook", area, {0, 0}, {110, 110});
    // The image starts without a sprite, as the pictures come from the animation frames.
    Picture(n, "");
    auto* f = n->AddComponent<UIFrameAnimate>();
    // The order matters, because the step selects an entry by its index: 0 is "grow" and 1 is
    // "swim".
    f->aniDataList = {{"grow", FishFrames("atlas/fish_icons", 0, 6), 0.25f, true},
                      {"swim", FishFrames("atlas/fish_jump", 4, 4), 0.2f, true}};
    // The loop is on the area, not on the flipbook: the flipbook turns itself off, and a loop on
    // it would depend on updates reaching an inactive node.
    AddLoop(area, 2.5f, [](Node& node, int count) {
        Node* book = node.FindChild("flipbook");
        auto* f = book->GetComponent<UIFrameAnimate>();
        book->SetActive(true);  // it hides itself after its last frame
        // Frame and timer go back to zero before the switch, so a position reached in the
        // six-frame list is not carried into the four-frame one.
        f->curFrameIndex = 0;
        f->timer = 0;
        f->SetAnimation(count % 2);
    }, 1.0f);
}

void AtlasFrame(Node* area) {
    Node* n = Part("fish", area, {0, 0}, {100, 100});
    Picture(n, "");
    auto* f = n->AddComponent<UIAtlasFrame>();
    f->atlas = reef::Resources::LoadAtlas("atlas/fish_icons", reef::IfMissing::Quiet);
    f->atlasNameTemplate = "*";
    // The highest index, not a count: the step below wraps at 34 to stay within 0 to 33.
    f->indexMax = 33;
    AddLoop(n, 0.5f, [](Node& node, int count) {
        // Steps of 3 wrap at 34 and, as the two share no factor, reach all 34 indexes before
        // repeating: 0, 3, … 33, then 36 % 34 = 2.
        node.GetComponent<UIAtlasFrame>()->index(count * 3 % 34);
    });
}

// A world sprite renderer on a new node, a little smaller than the fish sprites' own size.
Node* WorldSprite(Node* area, const char* name, const SpriteList& frames) {
    Node* n = Node::Create(name, area);
    n->SetLocalScale({0.8f, 0.8f, 1});
    // An empty list, as FishFrames returns without its atlas, gives a renderer with no sprite
    // instead of reading frames[0].
    n->AddComponent<reef::SpriteRenderer>()->sprite = frames.empty() ? nullptr : frames[0];
    auto* s = n->AddComponent<BhvSpriteIndex>();
    s->sprites = frames;
    return n;
}

void SpriteIndex(Node* area) {
    Node* n = WorldSprite(area, "sprite", FishFrames("atlas/fish_icons", 10, 5));
    // The modulus equals the number of frames requested above, so the index runs from 0 to 4.
    AddLoop(n, 0.6f, [](Node& node, int count) { node.GetComponent<BhvSpriteIndex>()->index(count % 5); });
}

// No loop is needed here: the component is handed the sprite index to work on and gets no further
// calls from the tile.
void FramSprite(Node* area) {
    Node* n = WorldSprite(area, "sprite", FishFrames("atlas/fish_jump", 12, 4));
    auto* f = n->AddComponent<framSprite>();
    f->spriteIndex = n->GetComponent<BhvSpriteIndex>();
    // Must match the 4 frames requested from FishFrames.
    f->spriteCount = 4;
}

// Seamless stripes in one colour pair (made once per pair, at build time).
std::shared_ptr<const reef::Texture> Stripes(int hue) {
    static std::shared_ptr<const reef::Texture> made[3];
    // A reference into the cache, so the assignment at the end stores the new texture for later
    // calls. `hue` must not be negative, or the remainder would index before the array.
    auto& tex = made[hue % 3];
    if (tex) return tex;
    auto t = std::make_shared<reef::Texture>();
    t->name = "kit/stripes";
    t->width = t->height = 32;
    t->pixels.resize(32 * 32 * 4);
    const uint8_t light[3][3] = {{255, 210, 90}, {120, 230, 140}, {130, 190, 255}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &t->pixels[(y * 32 + x) * 4];
            // Bands are 16 pixels wide and repeat every 32, the texture's size, so opposite edges
            // join: x = 32 would give the same result as x = 0.
            const bool on = (x + y) % 32 < 16;
            // The dark band is the light colour halved by integer division, so 255 becomes 127.
            for (int c = 0; c < 3; ++c) p[c] = on ? light[hue % 3][c] : light[hue % 3][c] / 2;
            p[3] = 255;
        }
    tex = t;
    return tex;
}

// The material is shared, not copied: quads given the same pointer change together, and the
// caller's own pointer stays valid.
Node* Quad(Node* area, const char* name, Vec2 at, Vec2 size, std::shared_ptr<reef::Material> m) {
    Node* n = Node::Create(name, area);
    n->SetLocalPosition({at.x, at.y, 0});
    auto* q = n->AddComponent<reef::QuadRenderer>();
    q->size = size;
    q->sharedMaterial = std::move(m);
    return n;
}

// The index component sits on quadA alone; quadB shows that a change to the shared material
// reaches other quads too.
void TextureIndex(Node* area) {
    auto shared = std::make_shared<reef::Material>();
    shared->mainTexture = Stripes(0);
    shared->mainTextureScale = {3, 1};
    Node* a = Quad(area, "quadA", {0, 28}, {200, 44}, shared);
    Quad(area, "quadB", {0, -28}, {200, 44}, shared);  // shares the material: changes with it
    auto* t = a->AddComponent<BhvTextureIndex>();
    t->textures = {Stripes(0), Stripes(1), Stripes(2)};
    AddLoop(a, 0.8f, [](Node& node, int count) { node.GetComponent<BhvTextureIndex>()->index(count % 3); });
}

// The striped texture is cached and shared, but the material is made anew for this tile, so its
// scale applies to this belt alone. Four repeats over 220 units make each 55 wide.
void UvLooper(Node* area) {
    auto shared = std::make_shared<reef::Material>();
    shared->mainTexture = Stripes(2);
    shared->mainTextureScale = {4, 1};
    Node* n = Quad(area, "belt", {0, 0}, {220, 50}, shared);
    n->AddComponent<UVLooper>()->uvSpeed = {0.5f, 0};
}

// Order here is order in the gallery, and a tile's place also sets its node name. The 25 widget
// tiles come first, so the first entry becomes "tile25"; inserting an entry renames those after
// it.
constexpr std::array kTiles{
    KitTile{"UIImageFlyTo", ImageFlyTo},
    KitTile{"BhvParticle", Particle},
    KitTile{"UIFlyItem", UIFlyItemTile},
    KitTile{"FlyItem", FlyItemTile},
    KitTile{"UIGroupAnimate", GroupAnimate},
    KitTile{"UIGroupFade", GroupFade},
    KitTile{"UIFrameAnimate", FrameAnimate},
    KitTile{"UIAtlasFrame", AtlasFrame},
    KitTile{"BhvSpriteIndex", SpriteIndex},
    KitTile{"framSprite", FramSprite},
    KitTile{"BhvTextureIndex", TextureIndex},
    KitTile{"UVLooper", UvLooper},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const KitTile> EffectTiles() { return kTiles; }

}  // namespace kit_gallery
