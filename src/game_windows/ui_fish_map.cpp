/*
 * Fills an album grid of 39 cells and shows how much of it the save has unlocked. OnStart gives
 * the cells their names and pictures, then calls Init, which reads the save afresh for the
 * greying, the bar and the caption and so can run again after progress. The grid's child order
 * must match the indices IsCollected uses.
 */
#include "game_windows/ui_fish_map.h"

#include "game_state/game_text.h"

#include <string>

#include "events/global_event.h"
#include "game_state/config_manager.h"
#include "game_state/dragons.h"
#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "game_state/fish_item.h"
#include "platform/core/node.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

namespace {

// Null for a missing grid, too few children or a child without a fishItem; both loops skip such a
// cell.
fishItem* Cell(reef::Node* grid, int i) {
    reef::Node* cell = grid && i < grid->ChildCount() ? grid->Child(i) : nullptr;
    return cell ? cell->GetComponent<fishItem>() : nullptr;
}

}  // namespace

// Cells from 34 on become dragon kinds by subtracting kFishCells: cell 36 is kind 2. Kinds beyond
// the end of dragonNumList count as not owned.
bool UIFishMap::IsCollected(const SaveData& d, int i) {
    if (i < kFishCells) return i <= d.unLockLevel;
    size_t kind = static_cast<size_t>(i - kFishCells);
    return kind < d.dragonNumList.size() && d.dragonNumList[kind] > 0;
}

// Tests only the dragon cells one by one; levels start at 0, so the fish add unLockLevel + 1. With
// unLockLevel 5 and two kinds owned the result is 2 + 6 = 8. It agrees with IsCollected only while
// unLockLevel is at most 33.
int UIFishMap::Collected(const SaveData& d) {
    int owned = 0;
    for (int k = kFishCells; k < kCells; ++k) owned += IsCollected(d, k);
    return owned + d.unLockLevel + 1;
}

void UIFishMap::OnStart() {
    GameManager* gm = GameManager::Instance();
    for (int i = 0; i < kCells; ++i) {
        fishItem* cell = Cell(contentGrid.Get(), i);
        if (!cell) continue;
        if (reef::TextLabel* t = cell->levelNumTex.Get())
            t->SetText(FishName(ConfigManager::GetFishDataForIndex(i).fishId, ConfigManager::GetFishDataForIndex(i).name));
        reef::Image* icon = cell->icon.Get();
        if (!icon || !gm) continue;
        if (i < kFishCells) {
            icon->SetSprite(gm->GetSpriteFromIndex(i));
            icon->SetNativeSize();
        } else {
            // A dragon has no small icon: its picture fills the cell's icon box.
            icon->SetSprite(gm->GetDragonSprite(i - kFishCells));
        }
    }
    Init();
}

void UIFishMap::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    const SaveData& d = GameSave::Data();
    for (int i = 0; i < kCells; ++i) {
        fishItem* cell = Cell(contentGrid.Get(), i);
        reef::Image* icon = cell ? cell->icon.Get() : nullptr;
        if (auto* effect = icon ? icon->GetNode()->GetComponent<reef::UIEffect>() : nullptr)
            effect->SetColorFactor(IsCollected(d, i) ? 0 : 1);
    }
    int collected = Collected(d);
    if (reef::Image* bar = slider.Get()) bar->SetFillAmount(static_cast<float>(collected) / kCells);
    // The total is written out here, so it must change together with kCells.
    if (reef::TextLabel* t = sliderTex.Get()) t->SetText(std::to_string(collected) + "/39");
    ShowText(tXBtnTex.Get(), CollectionComplete(d) ? "map.collected" : "map.collect");
}

void UIFishMap::ClickTXBtn() {
    ShowTip(CollectionComplete(GameSave::Data()) ? "tip.albumComplete" : "tip.unlockAll");
}

void UIFishMap::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
