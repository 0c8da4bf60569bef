/*
 * Turns the children of a node into clickable items addressed by child index. In a tab row, a
 * click or a call to ToggleTab, NextTab or BackTab goes through _OnButtonDown, which stores the
 * index, signals it, redraws the row and then runs the derived hook. Listeners hold indices fixed
 * at binding time, so Init must run again after children are added or reordered.
 */
#include "ui_widgets/ui_base_tab.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

using reef::Node;

namespace {
reef::Button* ButtonOf(Node& n) {
    auto* b = n.GetComponent<reef::Button>();
    return b ? b : n.AddComponent<reef::Button>();
}
}  // namespace

// ---- UIBaseTab

void UIBaseTab::Init() {
    _UpdateTab(curIndex);
    UpdateBindEvent();
}

void UIBaseTab::UpdateBindEvent() {
    Node* self = GetNode();
    for (int i = 0; i < self->ChildCount(); ++i) {
        reef::Button* b = ButtonOf(*self->Child(i));
        // Keeps a repeated Init from stacking listeners; it also drops listeners bound by others.
        b->onClick.RemoveAllListeners();
        b->onClick.BindWith(this, [i](UIBaseTab& tab) { tab._OnButtonDown(i); });
    }
}

void UIBaseTab::_OnButtonDown(int index) {
    const int tabs = GetNode()->ChildCount();
    // NextTab on the last of 3 tabs asks for 3, gets 2, and stops at the check below. An empty row
    // gives 0.
    index = std::clamp(index, 0, std::max(tabs - 1, 0));
    if (index == curIndex) return;
    // Stored before the signal, so listeners read the new index from curIndex.
    curIndex = index;
    onTabChange.Invoke(index);
    _UpdateTab(index);
    OnButtonDown(index);
}

void UIBaseTab::_UpdateTab(int index) {
    Node* self = GetNode();
    for (int i = 0; i < self->ChildCount(); ++i) UpdateTabState(*self->Child(i), i == index);
}

// ---- UIPageHandle

void UIPageHandle::Init(int /*page*/, int pageMax) {
    Node* self = GetNode();
    // Brings back dots hidden by an earlier call with fewer pages.
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(true);
    // Copying needs a first child, so an empty row takes the other branch, where the loop does
    // nothing.
    if (pageMax > self->ChildCount() && self->ChildCount() > 0) {
        while (self->ChildCount() < pageMax) {
            Node* dot = Node::Instantiate(*self->Child(0), self);
            dot->SetLocalScale({1, 1, 1});
            dot->SetLocalEuler({});
        }
    } else {
        for (int i = std::max(pageMax, 0); i < self->ChildCount(); ++i)
            self->Child(i)->SetActive(false);
    }
    // Runs after the copies exist, so they get buttons and a drawn state too.
    UIBaseTab::Init();
}

void UIPageHandle::UpdateTabState(Node& handle, bool selected) {
    Node* target = handle.ChildCount() > 0 ? handle.Child(0) : &handle;
    if (auto* g = target->GetComponent<reef::Graphic>())
        g->SetColor(selected ? reef::Color::White() : reef::Color(1, 1, 1, 0.6f));
}

void UIPageHandle::OnButtonDown(int index) {
    Node* self = GetNode();
    // An empty row can still pass index 0 here, where there is no child to punch.
    if (index < 0 || index >= self->ChildCount()) return;
    reef::tween::PunchScale(self->Child(index), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1);
}

// ---- UIButtonGroup

void UIButtonGroup::OnCreate() {
    lastSelectIndex = 0;
    Node* self = GetNode();
    for (int i = 0; i < self->ChildCount(); ++i)
        ButtonOf(*self->Child(i))->onClick.BindWith(this, [i](UIButtonGroup& g) {
            // Looks the child up at click time, as the row may have shrunk since binding.
            Node* n = g.GetNode();
            if (i < n->ChildCount()) g.OnButtonClick(n->Child(i));
        });
}

void UIButtonGroup::OnButtonClick(Node* obj) {
    if (!obj) return;
    lastSelectIndex = obj->SiblingIndex();
    lastSelectNode = obj;
    if (mode == Index)
        OnButtonDownIndex.Invoke(lastSelectIndex);
    else
        OnButtonDown.Invoke(obj->Name());
}
