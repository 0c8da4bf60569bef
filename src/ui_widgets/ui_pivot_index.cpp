/*
 * Clamps an index into a list of pivots and applies that entry to the node's rectangle, which
 * Rect() looks up while its handle is empty.
 */
#include "ui_widgets/ui_pivot_index.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/rect_layout.h"

reef::RectLayout* UIPivotIndex::Rect() {
    if (!_rect) _rect = reef::RectLayout::Of(GetNode());
    return _rect.Get();
}

reef::Vec2 UIPivotIndex::GetPivot(int index) const {
    if (pivots.empty()) return {};
    return pivots[std::clamp(index, 0, static_cast<int>(pivots.size()) - 1)];
}

void UIPivotIndex::index(int value) {
    const int last = static_cast<int>(pivots.size()) - 1;
    // For an empty list last is -1, and the outer max brings the value back to 0.
    value = std::max(0, std::min(value, last));
    if (last >= 0)
        if (reef::RectLayout* rect = Rect()) rect->SetPivot(pivots[value]);
    _index = value;
}
