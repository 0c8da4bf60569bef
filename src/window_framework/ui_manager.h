// The window manager: finds a window among its children or makes one from a template.
//
// Every screen is a component on the root node of a template, shown under the manager's
// node. The children of that node are the registry of windows: nothing else is kept.
//
//   UIShop* shop = UIManager::Instance()->OpenWindow<UIShop>();
//   shop->Init();
#pragma once

#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/node.h"

class UIManager : public reef::Component {
    REEF_COMPONENT(UIManager)
  public:
    // Registered window templates, in lookup order (scene data).
    std::vector<reef::Handle<reef::Node>> mTemplateList;
    // Deactivate every direct child at creation, so windows placed in the scene start hidden.
    bool hideOnStart = false;
    // Optional full-screen node that swallows touches while active.
    reef::Handle<reef::Node> mUILockMask;

    // The one manager of the running game scene; null before one is created.
    static UIManager* Instance() { return s_instance.Get(); }

    // The first registered template whose root node carries a T, or null.
    template <class T>
    reef::Node* GetFromTemplate() const;
    // The window T: an existing child (reactivated, keeping its place, its pending close
    // cancelled) or a fresh copy of its template appended as the last child. Null when
    // neither exists.
    template <class T>
    T* GetWindow();
    // The same as GetWindow, named for callers that mean to show the window.
    template <class T>
    T* OpenWindow() {
        return GetWindow<T>();
    }

    // Shows (true) or hides the touch mask, raising it above every window first.
    void LockUserTouch(bool _lock);
    // Whether an open window dims the screen behind it (its pop animator's backdrop is shown):
    // what lies under it is out of play until it closes.
    bool IsDimmingWindowOpen() const;

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(mTemplateList, mUILockMask); }

  private:
    // Shows a window found among the children again; a close under way (its out-animation
    // or its delayed destroy) is cancelled, so it never goes under the player's finger.
    static void Reopen(reef::Node& window);
    // Parents a copy of `tmpl` under this node with a neutral transform and activates it.
    reef::Node* MakeFromTemplate(const reef::Node& tmpl);

    static inline reef::Handle<UIManager> s_instance;
};

template <class T>
reef::Node* UIManager::GetFromTemplate() const {
    if constexpr (!std::is_base_of_v<reef::Component, T>) {
        return nullptr;
    } else {
        for (const auto& h : mTemplateList)
            if (reef::Node* tmpl = h.Get(); tmpl && tmpl->GetComponent<T>()) return tmpl;
        return nullptr;
    }
}

template <class T>
T* UIManager::GetWindow() {
    if constexpr (!std::is_base_of_v<reef::Component, T>) {
        return nullptr;
    } else {
        reef::Node* self = GetNode();
        if (!self) return nullptr;
        for (const auto& child : self->Children()) {
            if (child->IsPendingDestroy()) continue;  // a window on its way out is gone
            if (T* window = child->GetComponent<T>()) {
                Reopen(*child);
                return window;
            }
        }
        reef::Node* tmpl = GetFromTemplate<T>();
        if (!tmpl) return nullptr;
        reef::Node* copy = MakeFromTemplate(*tmpl);
        return copy->GetComponent<T>();
    }
}
