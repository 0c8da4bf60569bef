#include "scenes/game/pool_content.h"

#include <cmath>
#include <string>
#include <vector>

#include "game_state/save_data.h"
#include "game_state/fish_item.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/physics2d/trigger_collider.h"
#include "platform/tween/path_follower.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text_label.h"
#include "pools/bhv_easy_pool.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/templates/popup_parts.h"

using namespace popup_parts;
using reef::Color;
using reef::Node;
using reef::Vec2;
using reef::Vec3;

namespace {

// The swimmers' loop, in the pool panel's units from its centre: an ellipse swum
// counter-clockwise (leftwards along the top, rightwards along the bottom).
constexpr Vec2 kLoopCentre{0, -30};
constexpr Vec2 kLoopRadius{290, 120};
constexpr float kStartAngle = -75;    // just past the lap line
constexpr float kLeapAngle = 60;      // the "Player" zone and the take-off point
constexpr float kLandAngle = 120;     // the landing point, about a leap's swim later
constexpr float kFinishAngle = -90;   // the "Finish" zone: the lap line at the bottom
constexpr int kPathPoints = 12;

Vec3 OnLoop(float degrees) {
    const float r = degrees * reef::kDeg2Rad;
    return {kLoopCentre.x + kLoopRadius.x * std::cos(r), kLoopCentre.y + kLoopRadius.y * std::sin(r), 0};
}

Node* Zone(Node* parent, const char* name, const char* tag, float angle, Vec2 size) {
    Node* z = Node::Create(name, parent);
    z->SetTag(tag);
    z->SetLocalPosition(OnLoop(angle));
    z->AddComponent<reef::BoxTrigger2D>()->size = size;
    return z;
}

// The loop, from the start point round to it again, relative to where a swimmer starts.
reef::PathFollower* AddLoop(Node* n, float lapSeconds) {
    n->SetLocalPosition(OnLoop(kStartAngle));
    auto* path = n->AddComponent<reef::PathFollower>();
    for (int k = 1; k < kPathPoints; ++k)
        path->waypoints.push_back(OnLoop(kStartAngle + 360.0f * k / kPathPoints) - OnLoop(kStartAngle));
    path->options.kind = reef::PathKind::CatmullRom;
    path->options.space = reef::PathSpace::Local;
    path->options.relative = true;  // each swimmer's loop is its lane
    path->options.closed = true;
    path->duration = lapSeconds;
    path->loops = -1;
    return path;
}

// One swimming fish: follows the loop from its start, once per lap time (set per copy).
Node* BuildSwimmer(Node* parent) {
    Node* n = Node::Create("tweenItem", parent);
    AddLoop(n, 10);
    n->AddComponent<fishItem>();
    n->AddComponent<fishColliderItem>();
    n->AddComponent<reef::CircleTrigger2D>()->radius = 30;
    n->AddComponent<fishSwimHeading>();
    return n;
}

// Water thrown up where a fish breaks the surface, falling back.
Node* BuildSplash(Node* parent, int i) {
    Node* n = Box("splash" + std::to_string(i), parent, {0, 0}, {10, 10});
    reef::ParticleSystem* ps = AddBurst(n, "fx_splash", 12, reef::ParticleValue::Between(0.45f, 0.7f));
    ps->main.startSpeed = reef::ParticleValue::Between(220, 420);
    ps->main.startSize = reef::ParticleValue::Between(26, 44);
    ps->main.gravity = {0, -1300};
    ps->main.startColor = Color::FromBytes(220, 245, 255);
    ps->shape.shape = reef::EmitterShape::Cone;
    ps->shape.direction = 90;
    ps->shape.angle = 35;
    ps->shape.radius = 26;
    ps->main.simulationSpace = reef::SimulationSpace::World;
    return n;
}

}  // namespace

void BuildPoolContent(Node* pool, Node* root, UIGameMain* screen) {
    // The water: swimmers draw just above the pool's own picture, under its buttons.
    Node* area = Box("swimArea", pool, {0, 0}, {1020, 500});
    area->SetAsFirstSibling();
    auto* manager = area->AddComponent<FishPoorManager>();
    manager->laneStep = 9;  // lanes 31.5 above and below the middle, all through both zones
    Zone(area, "leapZone", "Player", kLeapAngle, {40, 90});
    Zone(area, "lapZone", "Finish", kFinishAngle, {40, 90});

    Node* templates = Node::Create("swimTemplates", pool);
    templates->SetActive(false);
    manager->tweenItem = BuildSwimmer(templates);
    // The coin fish swims from the lap line to the leap zone and leaps out for good.
    Node* coinFish = Box("coinFishTweenItem", templates, {0, 0}, {150, 120});
    coinFish->AddComponent<reef::Image>()->SetRaycastTarget(false);
    coinFish->GetComponent<reef::Image>()->SetSprite(UiSprite("coin_fish"));
    AddLoop(coinFish, 6);
    coinFish->AddComponent<reef::CircleTrigger2D>()->radius = 30;
    coinFish->AddComponent<coinFishItemCollider>();
    manager->coinFishTweenItem = coinFish;

    // Leaps run from the take-off point to the landing point, right to left over the water:
    // the jump icons are mirrored (the art faces right).
    Node* take = Box("jumpIcon", pool, Vec2{OnLoop(kLeapAngle).x, OnLoop(kLeapAngle).y}, {10, 10});
    for (int i = 0; i < kCellCount; ++i) {
        Node* icon = Box("jump" + std::to_string(i), take, {0, 0}, {128, 128});
        icon->AddComponent<reef::Image>()->SetRaycastTarget(false);
        icon->SetLocalScale({-1, 1, 1});
        // The link to its fish, without a trigger shape: a leap never starts another leap.
        icon->AddComponent<fishColliderItem>();
        icon->SetActive(false);
    }
    Node* land = Box("endJumpPos", pool, Vec2{OnLoop(kLandAngle).x, OnLoop(kLandAngle).y}, {10, 10});
    for (int i = 0; i < kCellCount; ++i) BuildSplash(land, i);
    screen->jumpIcon = take;
    screen->endJumpPos = land;
    Node* coinStart = Box("coinFishJumpStart", pool, Vec2{OnLoop(kLeapAngle).x, OnLoop(kLeapAngle).y}, {10, 10});
    Node* coinJump = Box("coinFishJump", coinStart, {0, 0}, {150, 120});
    AddSprite(coinJump, "coin_fish")->SetRaycastTarget(false);
    coinJump->SetLocalScale({-1, 1, 1});
    coinJump->SetActive(false);
    BuildSplash(coinStart, 8)->SetName("coinFishSplash");
    screen->coinFishJumpStart = coinStart;

    // The lap amounts float up beside the lap line; copies are pooled.
    Node* texts = Box("endPos", pool, Vec2{OnLoop(kFinishAngle).x - 100, OnLoop(kFinishAngle).y}, {10, 10});
    Node* item = Box("addTexItem", texts, {0, 0}, {320, 80});
    auto* label = item->AddComponent<reef::TextLabel>();
    label->SetText("+0");
    label->SetFontSize(44);
    label->SetColor(Color::FromBytes(255, 226, 110));
    label->SetStyle(reef::FontStyle::Bold);
    label->SetAlignment(reef::TextAnchor::MiddleCenter);
    label->SetVerticalMode(reef::VerticalOverflow::Overflow);  // a tight box never drops the line
    label->SetRaycastTarget(false);
    auto* shadow = item->AddComponent<reef::Shadow>();
    shadow->effectColor = Color::FromBytes(10, 40, 80, 170);
    shadow->effectDistance = {2, -3};
    item->AddComponent<reef::CanvasGroup>();
    item->SetActive(false);
    auto* textPool = texts->AddComponent<BhvEasyPool>();
    textPool->cloneObject = item;
    textPool->initCacheSize = 8;
    screen->addTexItem = item;
    screen->endPos = texts;

    // Blocks touches while the saved pool fish are placed at start-up.
    Node* cover = Node::Create("poolMaskBg", root);
    reef::RectLayout::GetOrAdd(cover)->Stretch();
    auto* coverImage = cover->AddComponent<reef::Image>();
    coverImage->SetSprite(UiSprite("mask_white"));
    coverImage->SetColor(Color::Clear());
    cover->SetActive(false);
    screen->poolMaskBg = cover;
}
