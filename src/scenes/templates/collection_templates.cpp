/*
 * Builds two collection windows, the fish album and the dragon activity, from the shared popup
 * parts. Both follow one path: root, backdrop and panel first, then the pop animation that needs
 * them, then the window component, whose pointers are filled in as the contents are made. Cells
 * start in their uncollected look, and the buttons are bound to methods of the window component.
 */
#include "scenes/templates/collection_templates.h"

#include <string>

#include "game_windows/ui_dragon_activity.h"
#include "game_windows/ui_fish_map.h"
#include "game_state/fish_item.h"
#include "platform/core/node.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_frame_index.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Node;
using reef::Vec2;

namespace {

constexpr reef::Color kLocked = reef::Color::FromBytes(52, 66, 92);  // a dark silhouette

// Cells fill five columns from the top left, 168 apart. Cell 7 is column 2 of row 1, so it lands
// at (0, 392); the integer division picks the row. At 156 wide the cells leave gaps of 12.
void AlbumCell(Node* grid, int i) {
    constexpr int kColumns = 5;
    constexpr float kStep = 168;
    Vec2 at{(i % kColumns - 2) * kStep, 560 - (i / kColumns) * kStep};
    Node* cell = Box("item" + std::to_string(i), grid, at, {156, 156});
    AddSprite(cell, i < UIFishMap::kFishCells ? "cell_empty" : "cell_highlight")
        ->SetRaycastTarget(false);
    Node* holder = Box("iconHolder", cell, {0, 16}, {100, 100});
    // The scale is put on the holder, so the icon's own scale stays at 1. Cells from kFishCells on
    // keep full size and have the highlighted frame.
    if (i < UIFishMap::kFishCells) holder->SetLocalScale({0.62f, 0.62f, 1});
    Node* iconNode = Box("icon", holder, {0, 0}, {100, 100});
    auto* icon = iconNode->AddComponent<reef::Image>();
    icon->SetRaycastTarget(false);
    auto* effect = iconNode->AddComponent<reef::UIEffect>();
    effect->SetFlashColor(kLocked);  // colour factor 1: not collected yet
    // The item gets its icon, index and label here, as the image itself has no sprite yet.
    auto* item = cell->AddComponent<fishItem>();
    item->icon = icon;
    item->index = i;
    item->levelNumTex = ShrinkToFit(TextBox(cell, "name", {0, -56}, {150, 36}, "", 22, kInk));
}

}  // namespace

Node* BuildFishMapTemplate(Node* parent) {
    Node* root = WindowRoot("UIFishMap", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$map.title", {960, 1760});
    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* map = root->AddComponent<UIFishMap>();
    map->pop = pop;

    map->slider = ProgressBar(panel, "bar", "slider", {-60, 740}, {640, 44}, "bar_fill");
    // "1/39" is a starting text, kept in `sliderTex` for the window to replace.
    map->sliderTex = AddBoldLabel(Box("sliderTex", panel, {330, 740}, {180, 50}), "1/39", 36, kInk);
    Node* grid = Box("contentGrid", panel, {0, -20}, {860, 1320});
    for (int i = 0; i < UIFishMap::kCells; ++i) AlbumCell(grid, i);
    map->contentGrid = grid;
    TextBox(panel, "note", {0, -748}, {860, 44},
            "$map.note", 28, kInk);
    Node* tX = CaptionedButton(panel, "tXBtn", {0, -822}, {320, 100}, "btn_yellow", "$map.collect", 40);
    BindClick(tX, map, &UIFishMap::ClickTXBtn);
    // CaptionedButton keeps its caption in a child named "text"; the window needs that label to
    // change the wording.
    map->tXBtnTex = tX->FindChild("text")->GetComponent<reef::TextLabel>();
    CloseButton(panel, map, &UIFishMap::Close);
    return root;
}

Node* BuildDragonActivityTemplate(Node* parent) {
    Node* root = WindowRoot("UIDragonActivity", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$dragon.title", {960, 1000});
    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* activity = root->AddComponent<UIDragonActivity>();
    activity->pop = pop;

    activity->activityTimerTex =
        TextBox(panel, "activityTimerTex", {0, 330}, {860, 50}, "", 34, kInk);
    Node* grid = Box("dragonGrid", panel, {0, 110}, {880, 220});
    // Five cells centred on the middle one, at x = −344, −172, 0, 172 and 344, with 12 units
    // between them.
    for (int k = 0; k < 5; ++k) {
        Node* cell = Box("item" + std::to_string(k), grid, {(k - 2) * 172.0f, 0}, {160, 200});
        AddSprite(cell, "cell_empty")->SetRaycastTarget(false);
        auto* look = cell->AddComponent<UIFrameIndex>();
        // Index 0 is the plain frame and 1 the highlighted one, so the order must stay.
        look->sprites = {UiSprite("cell_empty"), UiSprite("cell_highlight")};
        look->lockedSize = true;
        Node* picture = Box("icon", cell, {0, 14}, {140, 140});
        auto* image = picture->AddComponent<reef::Image>();
        image->SetRaycastTarget(false);
        // Pictures are "lv35_0" … "lv35_4". If the atlas cannot be loaded the cell is still built,
        // just without a sprite.
        if (auto pictures = reef::Resources::LoadAtlas("atlas/fish_big"))
            image->SetSprite(pictures->GetSprite("lv35_" + std::to_string(k)));
        picture->AddComponent<reef::UIEffect>();  // effect factor 1: greyed while not owned
        AddBoldLabel(Box("count", cell, {0, -78}, {140, 40}), "x1", 32, kInk);
    }
    // The grid is handed over once its five cells are complete.
    activity->dragonGrid = grid;
    TextBox(panel, "note", {0, -120}, {860, 140},
            "$dragon.note",
            30, kInk);
    Node* complete =
        CaptionedButton(panel, "completeBtn", {0, -330}, {320, 100}, "btn_green", "$dragon.complete", 40);
    BindClick(complete, activity, &UIDragonActivity::ClickCompleteBtn);
    // The button's caption is kept so that the window can reword it.
    activity->completeBtnTex = complete->FindChild("text")->GetComponent<reef::TextLabel>();
    CloseButton(panel, activity, &UIDragonActivity::Close);
    return root;
}
