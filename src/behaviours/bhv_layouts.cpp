/*
 * Arranges the children of a node in a row, around a circle or on a hexagonal board. The row and
 * the circle set world positions around the node, while the board sets local ones. The row and the
 * board also switch children on or off depending on whether they have a slot; the circle places
 * every child and leaves its active state alone. Board positions are built in one shared list,
 * which the next request overwrites.
 */
#include "behaviours/bhv_layouts.h"

#include <algorithm>
#include <cmath>

namespace BrinUtils {

using reef::Vec2;
using reef::Vec3;

// ---------------------------------------------------------------- line

void BhvLineLayout::SetCount(int value) {
    // A negative count becomes 0 and hides every child.
    _count = std::clamp(value, 0, GetNode()->ChildCount());
    UpdateLayout();
}

void BhvLineLayout::UpdateLayout() {
    reef::Node* node = GetNode();
    // c is the slot index that falls on the node itself. With pivot 0.5, five children give b = 2
    // and c = 2, so offsets run from -2 to 2; four give b = 2 and c = 1.5, so they run from -1.5
    // to 1.5 and the node sits between the middle two.
    const int b = static_cast<int>(std::floor(pivot * static_cast<float>(_count)));
    const float c = (_count % 2 == 1) ? static_cast<float>(b) : static_cast<float>(b) - 0.5f;
    const Vec3 step = direction.Normalized() * gridSize;
    const Vec3 origin = node->Position();
    int k = 0;
    for (int i = 0; i < node->ChildCount(); ++i) {
        reef::Node* child = node->Child(i);
        bool on = i < _count;
        child->SetActive(on);
        if (!on) continue;
        child->SetPosition(origin + step * (static_cast<float>(k) - c));
        ++k;
    }
}

// ---------------------------------------------------------------- circle

void BhvCircleLayout::Execute() {
    reef::Node* node = GetNode();
    const int n = node->ChildCount();
    // Also keeps the division by n below from seeing zero.
    if (n == 0) return;
    const float step = mode == ModeEnum::FixedStep ? spacing : 360.0f / static_cast<float>(n);
    const bool horizontal = circleAxis == CircleAxis::Horizontal;
    const Vec3 axis = horizontal ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    // The direction at angle zero. It is perpendicular to the axis, so turning it stays in the
    // circle's plane and radius is the true distance from the centre.
    const Vec3 base = horizontal ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 centre = node->Position();
    for (int i = 0; i < n; ++i) {
        reef::Node* child = node->Child(i);
        reef::Quat turn = reef::Quat::AngleAxis(offset + step * static_cast<float>(i), axis);
        child->SetPosition(centre + turn.Rotate(base) * radius);
        if (lookAtToPivot) {
            // Reads the position set just above, so the child must be placed before it is turned.
            Vec3 toPivot = centre - child->Position();
            // Horizontal: the child's up axis points at the centre; vertical: its forward axis.
            child->SetRotation(horizontal ? reef::Quat::FromToRotation({0, 1, 0}, toPivot)
                                          : reef::Quat::LookRotation(toPivot));
        }
    }
}

// ---------------------------------------------------------------- hex

namespace {
std::vector<Vec2>& SharedTiles() {
    static std::vector<Vec2> tiles;
    return tiles;
}
constexpr float kSqrt3 = 1.7320508f;
}  // namespace

// The centre tile counts as the first ring, and each further ring adds 6, 12, 18 and so on. 7
// children need 2 rings, 8 need 3 (capacity 19), and 0 still gives 1.
int BhvHexLayout::GetHexLayoutWidth(int childCount) {
    int rings = 1, capacity = 1;
    while (capacity < childCount) {
        capacity += 6 * rings;
        ++rings;
    }
    return rings;
}

const std::vector<Vec2>& BhvHexLayout::GetHexLayoutPositions(int boardRadius, float width,
                                                             float innerRadius, bool sortTop) {
    std::vector<Vec2>& out = SharedTiles();
    out.clear();
    const float w = width;
    const float s = std::min(w / (innerRadius * 3 - 1), w / (innerRadius * 4 - 2) * 2 / kSqrt3);
    // Neighbouring tile centres are 2 * a apart, both between rings and along a side.
    const float a = s * kSqrt3 / 2;
    out.push_back({0, 0});
    // Ring n holds 6 * n tiles, so a boardRadius of 3 yields 1 + 6 + 12 = 19 positions.
    for (int n = 1; n < boardRadius; ++n) {
        for (int d = 1; d <= 6; ++d) {
            float cornerAngle = 0.5235988f + static_cast<float>(d) * 1.0471976f;
            Vec2 p{std::cos(cornerAngle) * 2 * a * static_cast<float>(n),
                   std::sin(cornerAngle) * 2 * a * static_cast<float>(n)};
            out.push_back(p);
            // Turned 120 degrees from the corner's own direction, which points along the side to
            // the next corner: from the corner at 90 degrees, 210 leads to the one at 150.
            float sideAngle = 0.5235988f + static_cast<float>(d + 2) * 1.0471976f;
            Vec2 along{std::cos(sideAngle) * 2 * a, std::sin(sideAngle) * 2 * a};
            // Stops before n because the next corner is added by the next d.
            for (int k = 1; k < n; ++k) out.push_back(p + along * static_cast<float>(k));
        }
    }
    if (sortTop)
        std::stable_sort(out.begin(), out.end(), [](Vec2 l, Vec2 r) {
            // Higher rows come first, and within a row the tiles nearest the middle. (0, 2) scores
            // -200, (3, 2) scores -197 and (0, 1) scores -100. This holds while |x| stays small
            // against 100 times the row distance.
            return std::fabs(l.x) - 100 * l.y < std::fabs(r.x) - 100 * r.y;
        });
    return out;
}

// Returns whole rings, so the list can be longer than childCount: 8 children get 19 positions.
const std::vector<Vec2>& BhvHexLayout::GetHexLayoutPositions(int childCount, float innerRadius) {
    return GetHexLayoutPositions(GetHexLayoutWidth(childCount), 2 * innerRadius,
                                 innerRadius, true);
}

void BhvHexLayout::UpdateLayout() {
    // Unsorted, so children fill the board from the centre outwards. The reference is to the
    // shared list, so no other positions may be requested until the loop ends.
    const std::vector<Vec2>& tiles = GetHexLayoutPositions(boardRadius, static_cast<float>(width), innerRadius, false);
    reef::Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        reef::Node* child = node->Child(i);
        bool on = i < static_cast<int>(tiles.size());
        child->SetActive(on);
        // The board lies flat: the tile's y becomes the child's z.
        if (on) child->SetLocalPosition({tiles[i].x, 0, tiles[i].y});
    }
}

}  // namespace BrinUtils
