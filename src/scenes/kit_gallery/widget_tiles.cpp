// Gallery tiles of the UI widgets.
#include <fmt/format.h>

#include <array>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/kit_gallery/tile_parts.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_color_index.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_pivot_index.h"
#include "ui_widgets/ui_position_index.h"
#include "ui_widgets/ui_roll_custom.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_switch_child.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

namespace kit_gallery {

namespace {

constexpr Color kGold = Color::FromBytes(255, 214, 90);

void RollNumber(Node* area) {
    Picture(Part("back", area, {0, 0}, {220, 70}), "counter_bg");
    Node* n = Part("number", area, {18, 0}, {180, 60});
    Caption(n, "0", 30, kGold);
    auto* roll = n->AddComponent<UIRollNumber>();
    roll->valueType = UIRollNumber::THOUSAND_SEPARATOR;
    roll->lerpValue = 0.06f;
    Picture(Part("coin", area, {-95, 0}, {48, 48}), "icon_coin");
    AddLoop(n, 2, [](Node& node, int count) {
        node.GetComponent<UIRollNumber>()->targetValue(1000.0f + Wave(count) * 900000.0f);
    });
}

void RollCustom(Node* area) {
    Node* bar = Part("bar", area, {0, 0}, {220, 40});
    Picture(bar, "bar_bg");
    Node* fill = Node::Create("fill", bar);
    reef::RectLayout::GetOrAdd(fill)->Stretch({6, 6}, {-6, -6});
    reef::Image* image = Picture(fill, "bar_fill_green");
    image->SetType(reef::ImageType::Filled);
    auto* slider = bar->AddComponent<reef::Slider>();
    slider->fillRect = reef::RectLayout::Of(fill);
    slider->SetInteractable(false);
    auto* roll = bar->AddComponent<UIRollCustom>();
    roll->compType = UIRollCustom::Slider;
    roll->lerpValue = 0.05f;
    AddLoop(bar, 1.5f, [](Node& node, int count) {
        node.GetComponent<UIRollCustom>()->targetValue(0.1f + Wave(count) * 0.9f);
    });
}

void SwitchChild(Node* area) {
    for (int i = 0; i < 5; ++i)
        Picture(Part(fmt::format("slot{}", i), area, {-88.0f + i * 44.0f, 0}, {36, 36}), "",
                Color(0, 0, 0, 0.4f));
    Node* row = Part("row", area, {0, 0}, {220, 40});
    for (int i = 0; i < 5; ++i)
        Picture(Part(fmt::format("star{}", i), row, {-88.0f + i * 44.0f, 0}, {40, 40}), "fx_star",
                kGold);
    auto* sw = row->AddComponent<UISwitchChild>();
    sw->mode = UISwitchChild::DISPLAY_COUNT;
    AddLoop(row, 0.5f, [](Node& node, int count) {
        node.GetComponent<UISwitchChild>()->index(count % 6);
    });
}

void ColorIndex(Node* area) {
    Node* n = Part("swatch", area, {0, 0}, {110, 110});
    Picture(n, "panel_inner");
    auto* c = n->AddComponent<UIColorIndex>();
    c->colors = {Color::FromBytes(255, 110, 90), Color::FromBytes(255, 214, 90),
                 Color::FromBytes(90, 220, 120), Color::FromBytes(80, 170, 255)};
    AddLoop(n, 0.8f, [](Node& node, int count) {
        node.GetComponent<UIColorIndex>()->index(count % 4);
    });
}

void FrameIndex(Node* area) {
    Node* n = Part("toggle", area, {0, 0}, {150, 72});
    reef::Image* image = Picture(n, "toggle_off");
    auto* f = n->AddComponent<UIFrameIndex>();
    f->sprites = {popup_parts::UiSprite("toggle_off"), popup_parts::UiSprite("toggle_on")};
    f->targetImage = image;
    AddLoop(n, 1, [](Node& node, int count) {
        node.GetComponent<UIFrameIndex>()->index(count % 2);
    });
}

void PivotIndex(Node* area) {
    Picture(Part("origin", area, {0, 0}, {12, 12}), "", Color::White());
    Node* n = Part("panel", area, {0, 0}, {90, 60});
    Picture(n, "", Color::FromBytes(255, 150, 70, 220));
    auto* p = n->AddComponent<UIPivotIndex>();
    p->pivots = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AddLoop(n, 0.8f, [](Node& node, int count) {
        node.GetComponent<UIPivotIndex>()->index(count % 4);
    });
}

void PositionIndex(Node* area) {
    Node* n = Part("coin", area, {0, 0}, {50, 50});
    Picture(n, "icon_coin");
    auto* p = n->AddComponent<UIPositionIndex>();
    p->postions = {{-80, 40, 0}, {80, 40, 0}, {80, -40, 0}, {-80, -40, 0}};
    AddLoop(n, 0.6f, [](Node& node, int count) {
        node.GetComponent<UIPositionIndex>()->index(count % 4);
    });
}

constexpr std::array kTiles{
    KitTile{"UIRollNumber", RollNumber},   KitTile{"UIRollCustom", RollCustom},
    KitTile{"UISwitchChild", SwitchChild}, KitTile{"UIColorIndex", ColorIndex},
    KitTile{"UIFrameIndex", FrameIndex},   KitTile{"UIPivotIndex", PivotIndex},
    KitTile{"UIPositionIndex", PositionIndex},
};

}  // namespace

std::span<const KitTile> WidgetTiles() { return kTiles; }

}  // namespace kit_gallery
