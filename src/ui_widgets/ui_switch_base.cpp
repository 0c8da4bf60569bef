/*
 * Turns an index into an on or off call for each child, with the mode rules taken from
 * UISwitchChild and the effect left to UpdateChild.
 */
#include "ui_widgets/ui_switch_base.h"

#include <algorithm>

#include "platform/core/node.h"

void UISwitchBase::OnCreate() {
    if (!parent) parent = GetNode();
}

reef::Node* UISwitchBase::Parent() const {
    reef::Node* p = parent.Get();
    return p ? p : GetNode();
}

void UISwitchBase::index(int value) {
    value = std::max(0, std::min(value, UISwitchChild::MaxIndexOf(mode, GetMaxIndex())));
    UpdateFromIndex(value);
    // Stored last, so index() still gives the old value while UpdateChild runs.
    _index = value;
}

void UISwitchBase::UpdateFromIndex(int value) {
    reef::Node* p = Parent();
    if (!p) return;
    const int n = p->ChildCount();
    for (int i = 0; i < n; ++i)
        UpdateChild(*p->Child(isReverse ? n - 1 - i : i), UISwitchChild::IsOn(mode, i, value));
}

int UISwitchBase::GetMaxIndex() const {
    reef::Node* p = Parent();
    return p ? p->ChildCount() : 0;
}
