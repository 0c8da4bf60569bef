// Gallery tiles of the behaviour library and the debug aids. The components that work in
// 3D space only (camera rigs, the drag raycast, the bullet) have no tile: the gallery
// draws the 2D canvas.
#include <fmt/format.h>

#include <array>
#include <vector>

#include "behaviours/bhv_fsm.h"
#include "behaviours/bhv_layouts.h"
#include "behaviours/bhv_life_time.h"
#include "behaviours/bhv_movers.h"
#include "behaviours/bhv_shake.h"
#include "behaviours/preset_tween.h"
#include "behaviours/quad_tree.h"
#include "debug_aids/fps_watcher.h"
#include "platform/core/node.h"
#include "platform/core/send_message.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/kit_gallery/tile_parts.h"

using namespace BrinUtils;
using reef::Color;
using reef::Node;
using reef::Vec2;
using reef::Vec3;

namespace kit_gallery {

namespace {

constexpr Color kDot = Color::FromBytes(120, 220, 255);
constexpr Color kHot = Color::FromBytes(255, 214, 90);

Node* Dot(Node* parent, const std::string& name, Vec2 at, float size, const char* sprite = "fx_glow",
          Color color = kDot) {
    Node* n = Part(name, parent, at, {size, size});
    Picture(n, sprite, color);
    return n;
}

// ---------------------------------------------------------------- layouts

void LineLayout(Node* area) {
    Node* row = Part("row", area, {0, 0}, {10, 10});
    for (int i = 0; i < 5; ++i) Dot(row, fmt::format("d{}", i), {0, 0}, 34, "icon_coin", Color::White());
    auto* line = row->AddComponent<BhvLineLayout>();
    line->gridSize = 42;
    // The remainder runs from 0 to 5, so the layout is asked for anything from no coins to all
    // five made above. More coins need a larger divisor.
    AddLoop(row, 0.6f, [](Node& node, int count) { node.GetComponent<BhvLineLayout>()->SetCount(count % 6); });
}

void CircleLayout(Node* area) {
    Node* ring = Part("ring", area, {0, 0}, {10, 10});
    for (int i = 0; i < 6; ++i) Dot(ring, fmt::format("d{}", i), {0, 0}, 30, "fx_star", kHot);
    auto* circle = ring->AddComponent<BhvCircleLayout>();
    circle->circleAxis = BhvCircleLayout::CircleAxis::Vertical;  // in the plane of the screen
    circle->radius = 55;
    // Thirty steps a second of 3 each add 90 to the offset per second. The callback captures
    // nothing and finds the layout on the node it is handed.
    AddLoop(ring, 1 / 30.0f, [](Node& node, int count) {
        node.GetComponent<BhvCircleLayout>()->offset = static_cast<float>(count) * 3;
    });
}

void HexLayout(Node* area) {
    // The layout fills its node's ground plane (x, z); the node is turned to face the screen.
    Node* board = Part("board", area, {0, 0}, {10, 10});
    board->SetLocalEuler({-90, 0, 0});
    // One tile, a ring of 6 and a ring of 12 make 19, a full hexagon with three tiles to a side.
    for (int i = 0; i < 19; ++i) {
        Node* tile = Dot(board, fmt::format("t{}", i), {0, 0}, 26, "cell_empty", Color::White());
        // Cancels the board's -90 about the same axis; without it the pictures would be seen
        // edge-on.
        tile->SetLocalEuler({90, 0, 0});
    }
    auto* hex = board->AddComponent<BhvHexLayout>();
    hex->width = 90;
    AddLoop(board, 1.0f, [](Node& node, int count) {
        auto* h = node.GetComponent<BhvHexLayout>();
        // Cycles through 1, 2 and 3. The radius is set before UpdateLayout so that the call
        // arranges the tiles for the new value.
        h->boardRadius = 1 + count % 3;
        h->UpdateLayout();
    });
}

// ---------------------------------------------------------------- movers

void MoveTo(Node* area) {
    Node* fish = Part("fish", area, {-80, 0}, {50, 50});
    Picture(fish, "coin_fish");
    auto* m = fish->AddComponent<BhvMoveTo>();
    m->isRotateToTarget = false;  // a picture on the canvas keeps facing the player
    m->setSpeed(0, 260, 300);
    AddLoop(fish, 1.5f, [](Node& node, int count) {
        auto* mover = node.GetComponent<BhvMoveTo>();
        Node* area = node.Parent();
        const Vec3 centre = area->Position();
        // Each leg starts from rest, whatever speed the last one ended with.
        mover->speed = 0;
        // Odd counts aim at the left side, where the fish is first placed, and even counts at the
        // right. The target is built from the area's own position, so the tile can stand anywhere
        // in the gallery.
        mover->MoveTo(centre + Vec3{count % 2 ? -80.0f : 80.0f, (Wave(count) - 0.5f) * 60, 0});
    });
}

void Shake(Node* area) {
    Node* chest = Part("chest", area, {0, 0}, {70, 70});
    Picture(chest, "chest_closed");
    auto* s = chest->AddComponent<BhvShake>();
    // No z part: the chest shakes within the plane of the canvas.
    s->intensity = {6, 6, 0};
    AddLoop(chest, 1.2f, [](Node& node, int) { node.GetComponent<BhvShake>()->Shake(0.5f, 1); });
}

void Rotate(Node* area) {
    Node* star = Part("star", area, {0, 0}, {70, 70});
    Picture(star, "fx_star", kHot);
    star->AddComponent<BhvRotate>()->angle = {0, 0, 120};
}

void RotateAround(Node* area) {
    Node* pivot = Part("pivot", area, {0, 0}, {40, 40});
    Picture(pivot, "icon_coin");
    // The moon is a sibling of the pivot, not its child, and its start 55 to the right sets the
    // size of the orbit. Turning about z keeps that orbit flat on the canvas.
    Node* moon = Part("moon", area, {55, 0}, {28, 28});
    Picture(moon, "fx_bubble");
    auto* r = moon->AddComponent<BhvRotateAround>();
    r->pivot = pivot;
    r->rotateAxis = {0, 0, 1};
    r->speed = 120;
}

void Pin(Node* area) {
    Node* fish = Part("fish", area, {0, -20}, {46, 46});
    Picture(fish, "coin_fish");
    Node* tag = Part("tag", area, {0, 0}, {80, 30});
    Caption(tag, "跟随", 20, kHot);
    // A child of the fish, 40 above its centre, so it travels along without any code. The tag is
    // pinned to this point rather than to the fish and therefore floats over the picture instead
    // of covering it.
    Node* holder = Part("holder", fish, {0, 40}, {4, 4});
    tag->AddComponent<BhvPin>()->Pin(holder);
    AddLoop(fish, 1 / 30.0f, [](Node& node, int count) {
        // At 30 steps a second this is the time in seconds. At count 0 the fish is at {0, -20},
        // exactly where it was built, so it does not jump when the loop begins; x then stays
        // within 80 of the middle and y between -40 and 0.
        const float t = static_cast<float>(count) / 30.0f;
        node.SetLocalPosition({std::sin(t * 1.7f) * 80, -20 + std::sin(t * 3.1f) * 20, 0});
    });
}

void LifeTime(Node* area) {
    Node* bubble = Part("bubble", area, {0, 0}, {60, 60});
    Picture(bubble, "fx_bubble");
    auto* life = bubble->AddComponent<BhvLifeTime>();
    life->lifeTimeMax = 1;
    life->destoryMode = BhvLifeTime::DestoryMode::Hide;
    // The loop sits on the area because the bubble is switched off when its life ends and could
    // not wake itself. A life of 1 second in a 1.6 second cycle leaves it hidden for about 0.6.
    AddLoop(area, 1.6f, [](Node& node, int) { node.FindChild("bubble")->SetActive(true); });
}

void Presets(Node* area) {
    const PresetTween::TweenType types[] = {PresetTween::TweenType::PunchScale, PresetTween::TweenType::PunchRotate,
                                            PresetTween::TweenType::FadeInOut, PresetTween::TweenType::FadeWave};
    const char* sprites[] = {"icon_coin", "icon_cash", "icon_redpacket", "fx_glow"};
    for (int i = 0; i < 4; ++i) {
        // Centres at -84, -28, 28 and 84, even about the middle. The names p0 to p3 are how the
        // loop below finds the nodes again, so both places must change together.
        Node* n = Part(fmt::format("p{}", i), area, {-84.0f + i * 56, 0}, {44, 44});
        Picture(n, sprites[i]);
        auto* p = n->AddComponent<PresetTween>();
        p->type = types[i];
        p->duration = 0.6f;
        p->power = i == 3 ? 0.6f : 1.0f;
    }
    AddLoop(area, 1.0f, [](Node& node, int) {
        for (int i = 0; i < 4; ++i) node.FindChild(fmt::format("p{}", i))->GetComponent<PresetTween>()->RunTween();
    }, 0.5f);
}

// ---------------------------------------------------------------- state machine

// Shows the state it is told about.
class FsmShow : public reef::Component, public reef::IMessageReceiver {
    REEF_COMPONENT(FsmShow)
  public:
    // Ties each message name to its handler. A further state needs a row here, an entry in
    // AddStates and one in kStates, or the label keeps showing the previous state.
    bool ReceiveMessage(std::string_view m) override {
        return reef::MessageTable<FsmShow>(this, m, {{"OnIdleEnter", &FsmShow::Idle},
                                                     {"OnSwimEnter", &FsmShow::Swim},
                                                     {"OnJumpEnter", &FsmShow::Jump}});
    }
    void Idle() { Show("idle · 休息", Color::White()); }
    void Swim() { Show("swim · 游动", kDot); }
    void Jump() { Show("jump · 跳跃", kHot); }

  private:
    void Show(const char* text, Color c) {
        if (auto* l = GetNode()->GetComponentInChildren<reef::TextLabel>()) {
            l->SetText(text);
            l->SetColor(c);
        }
    }
};

void Fsm(Node* area) {
    Node* n = Part("fsm", area, {0, 0}, {220, 60});
    // Starts with the same words as Idle(), so the label already reads correctly before the first
    // message arrives.
    Caption(Part("state", n, {0, 0}, {220, 50}), "idle · 休息", 28);
    n->AddComponent<FsmShow>();
    n->AddComponent<BhvFSM>()->AddStates({"idle", "swim", "jump"});
    AddLoop(n, 0.9f, [](Node& node, int count) {
        static constexpr const char* kStates[] = {"idle", "swim", "jump"};
        node.GetComponent<BhvFSM>()->ChangeState(kStates[count % 3]);
    });
}

// ---------------------------------------------------------------- quadtree

// Dots drift over the tile; each frame they go into a quadtree and a circle query lights
// up the candidates it returns (whole leaves, so some lie outside the circle).
class QuadTreeShow : public reef::Component {
    REEF_COMPONENT(QuadTreeShow)
  public:
    struct Dot final : IQuadTreeBody {
        Vec2 p, v;
        reef::Image* image = nullptr;
        Vec2 Position() const override { return p; }
    };
    std::vector<Dot> dots;
    float time = 0;
    QuadTreeShow() = default;
    // Copies the base part alone: dots, time and the tree start fresh. Copied dots would still
    // point at the images of the original tile and move those.
    QuadTreeShow(const QuadTreeShow& o) : Component(o) {}  // a copy makes its own dots

    void OnUpdate() override {
        const float dt = reef::Time::DeltaTime();
        time += dt;
        for (Dot& d : dots) {
            d.p += d.v * dt;
            if (d.p.x < -115 || d.p.x > 115) d.v.x = -d.v.x;
            if (d.p.y < -70 || d.p.y > 70) d.v.y = -d.v.y;
            d.image->GetNode()->SetLocalPosition({d.p.x, d.p.y, 0});
            // Dims the dot before the query, so one that was lit last frame goes dark again unless
            // it is found anew.
            d.image->SetColor(kDot.WithAlpha(0.45f));
        }
        tree.Clear();
        // The tree is given pointers into the vector, so dots must not grow or shrink between here
        // and the query. It is refilled each frame because the dots have moved.
        for (Dot& d : dots) tree.AddBody(&d);
        // The centre stays within 70 across and 35 up or down; with the radius of 28 the circle
        // reaches 98 and 63 at most, inside the tree's area. The "query" picture is 56 wide to
        // match that radius.
        const Vec2 centre{std::sin(time * 0.9f) * 70, std::cos(time * 1.3f) * 35};
        if (Node* ring = GetNode()->FindChild("query")) ring->SetLocalPosition({centre.x, centre.y, 0});
        for (IQuadTreeBody* b : tree.GetBodies(centre, 28)) static_cast<Dot*>(b)->image->SetColor(kHot);
    }

  private:
    // Covers -120 to 120 by -75 to 75, which is 5 beyond the limits where dots turn round. At no
    // more than 45 units a second along an axis, a dot needs a frame of over 0.11 seconds to
    // overshoot by that much.
    QuadTree tree{{-120, -75, 240, 150}, 3, 5};
};

// A fixed scatter in 0 … 1 (a hash of n), so neighbouring dots land far apart.
float Scatter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFu) / 65535.0f;
}

void QuadTreeTile(Node* area) {
    auto* show = area->AddComponent<QuadTreeShow>();
    Picture(Part("query", area, {0, 0}, {56, 56}), "fx_glow", Color::FromBytes(255, 255, 255, 90));
    // Sized once, before the loop takes references into it. Each dot must have its image set by
    // the time OnUpdate runs, which uses the pointer unchecked.
    show->dots.resize(48);
    for (int i = 0; i < 48; ++i) {
        auto& d = show->dots[i];
        // Four hash inputs per dot, for x, y and the two speeds: dot 0 uses 0 to 3, dot 1 uses 4
        // to 7, so no two values share an input. Positions come out within 110 and 65, inside the
        // turning limits.
        const uint32_t k = static_cast<uint32_t>(i) * 4;
        d.p = {(Scatter(k) - 0.5f) * 220, (Scatter(k + 1) - 0.5f) * 130};
        d.v = {(Scatter(k + 2) - 0.5f) * 90, (Scatter(k + 3) - 0.5f) * 90};
        d.image = Picture(Part(fmt::format("d{}", i), area, d.p, {12, 12}), "fx_glow", kDot);
    }
}

// ---------------------------------------------------------------- debug aids

class FpsShow : public reef::Component {
    REEF_COMPONENT(FpsShow)
  public:
    float shown = -1;
    void OnUpdate() override {
        // Formats text just when the figure changes. The start value of -1 lets a first reading of
        // 0 through, and until then the label keeps its ellipsis.
        if (FPSWatcher::f_Fps == shown) return;
        shown = FPSWatcher::f_Fps;
        char text[32];
        auto out = fmt::format_to_n(text, sizeof text - 1, "{:.1f} FPS", shown);
        // No terminator is written to the buffer, so the label is given the length too: 59.94
        // gives "59.9 FPS", 8 characters.
        if (auto* l = GetNode()->GetComponentInChildren<reef::TextLabel>()) l->SetText(std::string_view(text, out.size));
    }
};

void FpsTile(Node* area) {
    Node* n = Part("fps", area, {0, 0}, {220, 60});
    Caption(n, "…", 34, Color::FromBytes(120, 255, 140));
    n->AddComponent<FPSWatcher>();
    n->AddComponent<FpsShow>();
}

// Pairs each caption with its builder; a new tile needs a row here to be part of the gallery. The
// array takes its size from the rows.
constexpr std::array kTiles{
    KitTile{"BhvLineLayout", LineLayout},   KitTile{"BhvCircleLayout", CircleLayout},
    KitTile{"BhvHexLayout", HexLayout},     KitTile{"BhvMoveTo", MoveTo},
    KitTile{"BhvShake", Shake},             KitTile{"BhvRotate", Rotate},
    KitTile{"BhvRotateAround", RotateAround}, KitTile{"BhvPin", Pin},
    KitTile{"BhvLifeTime", LifeTime},       KitTile{"PresetTween", Presets},
    KitTile{"BhvFSM", Fsm},                 KitTile{"QuadTree", QuadTreeTile},
    KitTile{"FPSWatcher", FpsTile},
};

}  // namespace

// The span refers to kTiles, which lasts as long as the program, so callers may keep it and own
// nothing.
std::span<const KitTile> BehaviourTiles() { return kTiles; }

}  // namespace kit_gallery
