/*
 * Lays out the gallery screen and runs the timers that keep its tiles moving. AllTiles joins the
 * groups into one list, BestColumns picks the column count and scale, and BuildTile gives each
 * entry a scaled cell with a backdrop, a caption and an area its builder fills. Tiles that repeat
 * something add a KitLoop through AddLoop, which from then on calls a plain function with its node
 * and a running count.
 */
#include "scenes/kit_gallery/kit_gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/templates/popup_parts.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

namespace kit_gallery {

namespace {

// The tile groups in gallery order; a new group is one more line here.
using TileGroup = std::span<const KitTile> (*)();
constexpr TileGroup kGroups[] = {
    WidgetTiles,
    EffectTiles,
    BehaviourTiles,
};

constexpr float kCaptionHeight = 34;  // below the area, tile units
constexpr float kGap = 10;            // around each tile, tile units
// Comes to 250 by 194 units: 240 + 10 wide and 150 + 34 + 10 high.
constexpr Vec2 kTile{kTileArea.x + kGap, kTileArea.y + kCaptionHeight + kGap};
constexpr Vec2 kGrid{1060, 1760};  // canvas units left for the grid under the title
constexpr Color kTileBack = Color::FromBytes(12, 40, 72, 200);
constexpr Color kCaption = Color::FromBytes(255, 236, 170);

// Columns that make the tiles largest for `n` tiles on the grid.
int BestColumns(int n, float& scale) {
    int best = 1;
    scale = 0;
    for (int c = 1; c <= 10; ++c) {
        const int rows = (n + c - 1) / c;
        // The tighter of width and height decides. For 40 tiles, 4 columns need 10 rows and give
        // min(1.06, 0.907) = 0.907, while 5 columns need 8 rows and give 0.848, so 4 wins.
        const float s = std::min(kGrid.x / (c * kTile.x), kGrid.y / (rows * kTile.y));
        // The strict comparison keeps the smaller column count on a tie.
        if (s > scale) scale = s, best = c;
    }
    return best;
}

void BuildTile(Node* grid, int index, const KitTile& tile, Vec2 at, float scale) {
    Node* root = popup_parts::Box(fmt::format("tile{}", index), grid, at, kTile);
    root->SetLocalScale({scale, scale, 1});
    Node* back = popup_parts::Box("back", root, {0, 0}, {kTile.x - kGap, kTile.y - kGap});
    back->AddComponent<reef::Image>()->SetColor(kTileBack);
    back->GetComponent<reef::Image>()->SetRaycastTarget(false);
    // The area touches the top edge of the backdrop: 184 / 2 - 75 = 17, which leaves the bottom
    // strip for the caption.
    const float areaY = (kTile.y - kGap) * 0.5f - kTileArea.y * 0.5f;
    Node* area = popup_parts::Box("area", root, {0, areaY}, kTileArea);
    Node* caption = popup_parts::Box("caption", root, {0, areaY - kTileArea.y * 0.5f - 16},
                                     {kTileArea.x, kCaptionHeight});
    popup_parts::AddLabel(caption, tile.name, 20, kCaption);
    tile.build(area);
}

}  // namespace

void KitLoop::OnStart() {
    if (step) step(*GetNode(), count);
}

void KitLoop::OnUpdate() {
    timer += reef::Time::DeltaTime();
    if (timer < period) return;
    // Subtracting keeps the time left over, so the rhythm does not drift. A frame longer than one
    // period still runs one step, and the rest is caught up in the following frames.
    timer -= period;
    ++count;
    if (step) step(*GetNode(), count);
}

// `step` is a plain function pointer, so a lambda passed here cannot capture; it must find
// everything through the node and the count.
KitLoop* AddLoop(Node* node, float period, void (*step)(Node&, int), float offset) {
    auto* loop = node->AddComponent<KitLoop>();
    loop->period = period;
    loop->step = step;
    loop->timer = offset;
    return loop;
}

std::span<const KitTile> AllTiles() {
    // Filled once, on the first call, and not changed afterwards, so spans handed out earlier stay
    // valid.
    static const std::vector<KitTile> all = [] {
        std::vector<KitTile> v;
        for (TileGroup g : kGroups) {
            auto tiles = g();
            v.insert(v.end(), tiles.begin(), tiles.end());
        }
        return v;
    }();
    return all;
}

}  // namespace kit_gallery

void BuildKitGallery(reef::Scene&) {
    using namespace kit_gallery;
    reef::Canvas* canvas = reef::Canvas::Create("Canvas");
    Node* root = canvas->GetNode();
    Node* bg = Node::Create("bg", root);
    reef::RectLayout::GetOrAdd(bg)->Stretch();
    bg->AddComponent<reef::Image>()->SetColor(Color::FromBytes(18, 64, 110));

    Node* title = popup_parts::Box("title", root, {0, 905}, {1000, 80});
    popup_parts::AddLabel(title, "工具包组件一览 · Kit gallery", 48, Color::White())
        ->SetStyle(reef::FontStyle::Bold);

    const auto tiles = AllTiles();
    const int n = static_cast<int>(tiles.size());
    float scale = 1;
    // At least one tile is assumed, so that the row count used as a divisor is not zero.
    const int columns = BestColumns(std::max(n, 1), scale);
    const int rows = (n + columns - 1) / columns;
    Node* grid = popup_parts::Box("KitGallery", root, {0, -40}, kGrid);
    const Vec2 cell{kTile.x * scale, kTile.y * scale};
    // Centre of the top left cell. With 4 columns and 10 rows it lies 1.5 cells left of and 4.5
    // cells above the grid's centre.
    const Vec2 origin{-cell.x * (columns - 1) * 0.5f, cell.y * (rows - 1) * 0.5f};
    for (int i = 0; i < n; ++i) {
        const Vec2 at{origin.x + cell.x * static_cast<float>(i % columns),
                      origin.y - cell.y * static_cast<float>(i / columns)};
        BuildTile(grid, i, tiles[i], at, scale);
    }
}
