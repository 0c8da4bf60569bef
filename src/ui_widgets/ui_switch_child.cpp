/*
 * Drives a row of child nodes from one index. Writing the index clamps it by mode, UpdateFromIndex
 * asks IsOn about each position, and Apply carries out the answer through the chosen action. The
 * mode rules are static, so UISwitchBase shares them.
 */
#include "ui_widgets/ui_switch_child.h"

#include <algorithm>

#include "platform/core/node.h"
#include "ui_widgets/ui_color_index.h"
#include "ui_widgets/ui_frame_index.h"

// With five children and value 2, SELECT_ONE turns on position 2, DISPLAY_COUNT 0 and 1, and
// HIDE_COUNT 2 to 4.
bool UISwitchChild::IsOn(MODE mode, int p, int value) {
    switch (mode) {
        case SELECT_ONE:
            return p == value;
        case DISPLAY_COUNT:
            return p < value;
        case HIDE_COUNT:
            return p >= value;
    }
    return false;
}

int UISwitchChild::MaxIndexOf(MODE mode, int children) {
    // The count modes go one higher, so that all children can be shown or hidden. SELECT_ONE
    // without children gives -1, which the callers raise to 0.
    return mode == SELECT_ONE ? children - 1 : children;
}

void UISwitchChild::OnCreate() {
    if (!parent) parent = GetNode();
}

reef::Node* UISwitchChild::Parent() const {
    reef::Node* p = parent.Get();
    return p ? p : GetNode();
}

void UISwitchChild::index(int value) {
    value = std::max(0, std::min(value, MaxIndexOf(mode, GetMaxIndex())));
    UpdateFromIndex(value);
    _index = value;
}

void UISwitchChild::UpdateFromIndex(int value) {
    reef::Node* p = Parent();
    if (!p) return;
    const int n = p->ChildCount();
    for (int i = 0; i < n; ++i) {
        // Reversed, position 0 of five is child 4; the mode rule sees the position, not the
        // child's own place.
        reef::Node* child = p->Child(isReverse ? n - 1 - i : i);
        Apply(*child, IsOn(mode, i, value));
    }
}

void UISwitchChild::Apply(reef::Node& child, bool on) const {
    switch (action) {
        case OBJECT_ACTIVE:
            child.SetActive(on);
            break;
        case FRAME_INDEX:
            // A child without this component is left as it is.
            if (auto* f = child.GetComponent<UIFrameIndex>()) f->index(on ? 1 : 0);
            break;
        case COLOR_INDEX:
            if (auto* c = child.GetComponent<UIColorIndex>()) c->index(on ? 1 : 0);
            break;
        case SCALE_ZERO:
            // The node stays active at zero scale, and turning it on sets scale one whatever it
            // had before.
            child.SetLocalScale(on ? reef::Vec3::One() : reef::Vec3{0, 0, 0});
            break;
    }
}

int UISwitchChild::GetMaxIndex() const {
    reef::Node* p = Parent();
    return p ? p->ChildCount() : 0;
}

reef::Vec3 UISwitchChild::GetChildPosition(int index) const {
    reef::Node* p = Parent();
    const int n = p ? p->ChildCount() : 0;
    // Returns before the clamp, whose upper bound would be -1 with no children.
    if (n == 0) return {};
    index = std::clamp(index, 0, n - 1);
    return p->Child(isReverse ? n - 1 - index : index)->Position();
}

reef::Node* UISwitchChild::GetActiveChild() const {
    for (const auto& child : GetNode()->Children())
        if (child->ActiveSelf()) return child.get();
    return nullptr;
}

reef::Node* UISwitchChild::GetCurrentChild() const {
    // For children counted from the front, DISPLAY_COUNT with _index 3 shows 0 to 2, so this picks
    // 2, the last one shown; _index 0 gives -1 and so nullptr.
    const int at = mode == DISPLAY_COUNT ? _index - 1 : _index;
    reef::Node* self = GetNode();
    return at >= 0 && at < self->ChildCount() ? self->Child(at) : nullptr;
}
