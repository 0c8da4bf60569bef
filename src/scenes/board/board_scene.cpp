/*
 * Builds the whole board scene in code: canvas, background, labels, the slot grid and the buttons.
 * The helpers in the unnamed namespace assemble labels, slots and buttons from popup_parts pieces.
 * Nodes come first; then a DemoComposeSlot on each slot and one DemoComposeBoard on the board node
 * are given handles to the widgets they update. Clicks reach the board through BindClick, so the
 * board must exist before the buttons are bound.
 */
#include "scenes/board/board_scene.h"

#include <fmt/format.h>

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/board/demo_board.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

namespace board_scene {

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kSlotSize{260, 260};
constexpr float kSlotGap = 30;

// Starts with empty text, since DemoComposeBoard fills it in while running. Raycasts are off so
// that the label does not catch touches meant for what lies beneath it.
reef::TextLabel* Label(Node* parent, const char* name, Vec2 at, Vec2 size, int fontSize, Color color) {
    Node* n = popup_parts::Box(name, parent, at, size);
    auto* l = popup_parts::AddLabel(n, "", fontSize, color);
    l->SetRaycastTarget(false);
    return l;
}

// Puts the background image on the slot node itself and makes the highlight, icon and rank its
// children. DemoComposeSlot reaches them just through the handles set at the end, so a new visual
// part needs a field there too.
void BuildSlot(Node* layout, int i, Vec2 at) {
    Node* slot = popup_parts::Box(fmt::format("slot{}", i), layout, at, kSlotSize);
    auto* back = slot->AddComponent<reef::Image>();
    back->SetSprite(popup_parts::UiSprite("cell_empty"));
    // 16 units larger than the slot each way, 276 by 276, so that it can show as a rim around it.
    Node* highlight = popup_parts::Box("highlight", slot, {0, 0}, kSlotSize + Vec2{16, 16});
    popup_parts::AddSprite(highlight, "cell_highlight")->SetRaycastTarget(false);
    // Hidden until DemoComposeSlot::OnAreaOverlap switches it on.
    highlight->SetActive(false);
    Node* icon = popup_parts::Box("icon", slot, {0, 10}, {190, 190});
    auto* picture = icon->AddComponent<reef::Image>();
    // Fits pictures of differing proportions into the 190 by 190 box without stretching them.
    picture->SetPreserveAspect(true);
    Node* rank = popup_parts::Box("rank", slot, {0, -98}, {220, 64});
    auto* rankLabel = popup_parts::AddLabel(rank, "", 36, Color::White());

    auto* s = slot->AddComponent<DemoComposeSlot>();
    s->itemIcon = icon;
    s->back = back;
    s->picture = picture;
    s->rankLabel = rankLabel;
    s->highlight = highlight;
}

// Binds no click itself; the caller does that with the returned node. Pass `label` when the
// caption has to change later.
Node* Button(Node* parent, const char* name, const char* sprite, Vec2 at, Vec2 size, const char* text,
             reef::TextLabel** label = nullptr) {
    Node* n = popup_parts::Box(name, parent, at, size);
    popup_parts::AddSprite(n, sprite);
    Node* t = popup_parts::Box("text", n, {0, 4}, size);
    auto* l = popup_parts::AddLabel(t, text, 40, Color::White());
    // The caption box is as large as the button, so it must let touches through to the sprite
    // behind it.
    l->SetRaycastTarget(false);
    if (label) *label = l;
    return n;
}

}  // namespace

}  // namespace board_scene

void BuildBoardScene(reef::Scene&) {
    using namespace board_scene;
    reef::Canvas* canvas = reef::Canvas::Create("Canvas");
    Node* root = canvas->GetNode();
    Node* bg = Node::Create("bg", root);
    reef::RectLayout::GetOrAdd(bg)->Stretch();
    bg->AddComponent<reef::Image>()->SetColor(Color::FromBytes(18, 64, 110));

    Node* boardNode = popup_parts::Box("Board", root, {0, 0}, {1080, 1920});
    Node* title = popup_parts::Box("title", boardNode, {0, 860}, {1000, 90});
    popup_parts::AddLabel(title, "合成棋盘 · Merge board", 56, Color::White())->SetStyle(reef::FontStyle::Bold);

    Node* counter = popup_parts::Box("counter", boardNode, {0, 740}, {900, 110});
    popup_parts::AddSprite(counter, "counter_bg");
    auto* gold = Label(counter, "gold", {-180, 0}, {420, 90}, 44, Color::FromBytes(255, 226, 120));
    auto* income = Label(counter, "income", {240, 0}, {300, 90}, 40, Color::White());
    auto* message = Label(boardNode, "message", {0, 622}, {900, 70}, 40, Color::FromBytes(255, 236, 170));

    // The slot layout: 4 rows of 3, slot i the i-th child.
    Node* panel = popup_parts::Box("boardPanel", boardNode, {0, -15}, {960, 1170});
    popup_parts::AddSprite(panel, "grid_panel")->SetRaycastTarget(false);
    Node* layout = popup_parts::Box("slots", panel, {0, 0}, {900, 1130});
    // Both steps are 260 + 30 = 290, from the start of one slot to the start of the next.
    const float stepX = kSlotSize.x + kSlotGap, stepY = kSlotSize.y + kSlotGap;
    for (int i = 0; i < ComposeSystem::kSlotCount; ++i) {
        const int row = i / kColumns, col = i % kColumns;
        // Subtracting the middle column and row centres the grid: columns at -290, 0 and 290, rows
        // at 435, 145, -145 and -435. Slot 4 is row 1, column 1, and lands at (0, 145). The
        // offsets 1 and 1.5 fit 3 columns and 4 rows, so they must change along with those counts.
        BuildSlot(layout, i, {(col - 1) * stepX, (1.5f - row) * stepY});
    }

    auto* board = boardNode->AddComponent<DemoComposeBoard>();
    board->slotLayout = layout;
    board->goldLabel = gold;
    board->incomeLabel = income;
    board->messageLabel = message;

    // The caption starts empty because RefreshUIButtons writes the rank and price into it.
    reef::TextLabel* buyLabel = nullptr;
    Node* buy = Button(boardNode, "buy", "btn_green", {-150, -680}, {520, 150}, "", &buyLabel);
    BindClick(buy, board, &DemoComposeBoard::ClickBuy);
    board->buyLabel = buyLabel;
    Node* del = Button(boardNode, "delete", "btn_delete", {330, -680}, {170, 170}, "");
    // This button gets no click handler: it is a drop target, told apart by its areaType.
    del->AddComponent<ComposeSystem::ComposeDropArea>()->areaType = "delete";
    Node* chest = Button(boardNode, "chest", "btn_yellow", {-200, -850}, {400, 120}, "放宝箱");
    BindClick(chest, board, &DemoComposeBoard::ClickChest);
    Node* fly = Button(boardNode, "flyChest", "btn_yellow", {220, -850}, {400, 120}, "宝箱雨");
    BindClick(fly, board, &DemoComposeBoard::ClickFlyChest);
}
