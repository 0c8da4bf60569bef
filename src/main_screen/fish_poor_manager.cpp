/*
 * Carries a pool swimmer from template copy to leap. The cell index written to the copy's fishItem
 * is the key by which FindFish and DeleteFish reach it later, and its level goes out with the coin
 * event at the lap's end. On a leap the colliders hide the node and hand it to UIGameMain, looked
 * up through UIManager at that moment. Heading is worked out apart from the path, from how far the
 * node moved between late updates.
 */
#include "main_screen/fish_poor_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/fx/skeleton/skeleton_factory.h"
#include "platform/tween/path_follower.h"
#include "pools/easy_pool_mgr.h"
#include "ui_effects/bhv_particle.h"
#include "window_framework/ui_manager.h"

namespace {

// Figures are authored in texture pixels and loaded at 0.01 scene units per pixel; the pool
// draws 60 canvas units per scene unit, so a swimmer is about as large as its leap sprite.
constexpr float kFigureDataScale = 0.01f;
constexpr float kCanvasPerSceneUnit = 60;

}  // namespace

// ------------------------------------------------------------------ FishPoorManager

void FishPoorManager::OnCreate() { instance = this; }

reef::Node* FishPoorManager::CreateFishToPool(const fishItem* item) {
    reef::Node* tmpl = tweenItem.Get();
    if (!item || !tmpl) return nullptr;
    const float lap = ConfigManager::GetFishDataForIndex(item->level).hour;
    if (auto* path = tmpl->GetComponent<reef::PathFollower>()) path->duration = lap;
    reef::Node* fish = reef::Node::Instantiate(*tmpl, GetNode());
    fish->SetName("swimmer" + std::to_string(item->index));  // scripts find it by its cell
    fish->SetLocalScale(reef::Vec3::One());
    // Offsets are symmetric for cells 0 to 7: with a laneStep of 10, cell 0 starts 35 below the
    // template and cell 7 starts 35 above.
    fish->SetLocalPosition(tmpl->LocalPosition() + reef::Vec3{0, laneStep * (item->index - 3.5f), 0});
    fish->SetActive(true);
    if (auto* f = fish->GetComponent<fishItem>()) {
        f->index = item->index;
        f->level = item->level;
    }
    if (auto* path = fish->GetComponent<reef::PathFollower>()) path->duration = lap;

    // Levels count from 0 but asset names from 1, so level 0 loads "Lv_1_ske" and "Lv_1_tex". Both
    // loads come before BuildArmature, which is given only the name.
    const std::string name = "Lv_" + std::to_string(item->level + 1);
    reef::SkeletonFactory::LoadSkeletonData(name + "_ske", kFigureDataScale);
    reef::SkeletonFactory::LoadTextureAtlas(name + "_tex", 1);
    if (reef::ArmatureDisplay* figure = reef::SkeletonFactory::BuildArmature("Armature", name, fish)) {
        figure->Play("run");
        figure->SetSortingOrder(1);
        reef::Node* n = figure->GetNode();
        n->SetLocalPosition({0, 0, 0});
        // A part 100 texture pixels wide loads as 1 scene unit and is drawn 60 canvas units wide.
        n->SetLocalScale({kCanvasPerSceneUnit, kCanvasPerSceneUnit, 1});
    }
    return fish;
}

reef::Node* FishPoorManager::FindFish(int index) const {
    reef::Node* found = nullptr;
    for (const auto& child : GetNode()->Children()) {
        // A deleted swimmer can still be among the children, so skipping it keeps a fresh one for
        // the same cell from being confused with it.
        if (child->IsPendingDestroy()) continue;
        // Children without a fishItem (the swimming coin fish) are passed over.
        const auto* f = child->GetComponent<fishItem>();
        if (f && f->index == index) found = child.get();
    }
    return found;
}

void FishPoorManager::DeleteFish(const fishItem* item) {
    if (!item) return;
    reef::Node* fish = FindFish(item->index);
    if (!fish) return;
    // Destruction may leave the node pending for a while, so the path is stopped first.
    if (auto* path = fish->GetComponent<reef::PathFollower>()) path->Stop();
    reef::Node::Destroy(fish);
}

// Lap time, lane and figure are not set here, unlike in CreateFishToPool; the copy keeps what its
// template has.
reef::Node* FishPoorManager::CreatCoinFishToPool() {
    reef::Node* tmpl = coinFishTweenItem.Get();
    if (!tmpl) return nullptr;
    reef::Node* fish = reef::Node::Instantiate(*tmpl, GetNode());
    fish->SetLocalScale(reef::Vec3::One());
    fish->SetActive(true);
    return fish;
}

void PlayPooledEffect(const char* type, reef::Vec3 worldPosition, reef::Node* parent) {
    EasyPoolMgr* pools = EasyPoolMgr::I.Get();
    reef::Node* fx = pools ? pools->GetTarget(type) : nullptr;
    if (!fx) return;
    fx->SetParent(parent, false);
    // Set after the parent, so the world position holds under the new one.
    fx->SetPosition(worldPosition);
    fx->SetLocalScale(reef::Vec3::One());
    // Back to its own pool when done, so the next lap or chest reuses it.
    if (auto* p = fx->GetComponent<BhvParticle>()) p->Play(type);
}

void coinFishItemCollider::OnTriggerContact(reef::Node& other) {
    if (other.Tag() != "Player") return;
    reef::Node* self = GetNode();
    // Switched off rather than destroyed, because DoJumpCoinFish still receives the node.
    self->SetActive(false);
    UIManager* ui = UIManager::Instance();
    if (UIGameMain* main = ui ? ui->GetWindow<UIGameMain>() : nullptr) main->DoJumpCoinFish(self);
}

// ------------------------------------------------------------------ fishColliderItem

void fishColliderItem::OnStart() {
    // An item assigned beforehand wins; only an empty handle falls back to the node's own
    // fishItem.
    if (!item) item = GetNode()->GetComponent<fishItem>();
}

void fishColliderItem::OnTriggerContact(reef::Node& other) {
    fishItem* fish = item.Get();
    if (!fish) return;
    reef::Node* self = GetNode();
    if (other.Tag() == "Finish") {
        BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::AddCoinToEnd, fish->level);
        // Parented beside the fish, not under it, so the burst stays put while the fish swims on.
        PlayPooledEffect(E_EasyPollType::CoinBomb, self->Position(), self->Parent());
    }
    if (other.Tag() == "Player") {
        self->SetActive(false);
        UIManager* ui = UIManager::Instance();
        if (UIGameMain* main = ui ? ui->GetWindow<UIGameMain>() : nullptr) main->DoJumpAni(self, fish);
    }
}

// ------------------------------------------------------------------ fishSwimHeading

void fishSwimHeading::OnLateUpdate() {
    reef::Node* self = GetNode();
    // Looked up here until found, since CreateFishToPool adds the figure only after the copy
    // exists.
    if (!figure_) figure_ = self->GetComponentInChildren<reef::ArmatureDisplay>();
    const reef::Vec3 now = self->Position();
    const reef::Vec3 step = now - last_;
    // The first update after enabling only records the position, so a jump made while disabled
    // does not turn the figure.
    const bool moved = hasLast_ && (std::abs(step.x) > 1e-3f || std::abs(step.y) > 1e-3f);
    last_ = now;
    hasLast_ = true;
    reef::ArmatureDisplay* figure = figure_.Get();
    if (!moved || !figure) return;
    const bool left = step.x < 0;
    // A purely vertical step keeps the side the figure already faces.
    if (std::abs(step.x) > 1e-3f) figure->SetFlipX(left);
    float tilt = std::atan2(step.y, std::abs(step.x)) * reef::kRad2Deg;
    tilt = std::clamp(tilt, -maxTilt, maxTilt);
    // Mirroring reverses which rotation lifts the nose. A step of (-3, 3) gives 45 degrees,
    // clamped to 25 by default, and applied as -25 to the flipped figure.
    figure->GetNode()->SetLocalEuler({0, 0, figure->FlipX() ? -tilt : tilt});
}
