/*
 * Moves a node to one of a list of local positions, once OnCreate has settled which node that is.
 */
#include "ui_widgets/ui_position_index.h"

#include <algorithm>

#include "platform/core/node.h"

void UIPositionIndex::OnCreate() {
    if (!targetNode) targetNode = GetNode();
    isCreated = true;
}

void UIPositionIndex::index(int value) {
    const int last = static_cast<int>(postions.size()) - 1;
    // An empty list makes last -1; the outer max still stores 0.
    value = std::max(0, std::min(value, last));
    if (isCreated && last >= 0)
        if (reef::Node* target = targetNode.Get()) target->SetLocalPosition(postions[value]);
    _index = value;
}
