// Tab rows: every child node is a tab; clicking one selects it and the row redraws the
// selected and unselected states (how, the derived row decides).
//
// UIPageHandle is the dot row of a UIPageView: one dot per page, the current one white and
// punched on selection, the others faded; tapping a dot turns to its page.
// UIButtonGroup reports a click on any child button by its index or its name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace reef {
class Node;
}

class UIBaseTab : public reef::Component {
  public:
    reef::Signal<int> onTabChange;  // the new tab's index
    int32_t curIndex = 0;

    // Draws the current tab and (re)binds every child's button to select it.
    virtual void Init();
    // Draws one tab.
    virtual void UpdateTabState(reef::Node& obj, bool isSelected) = 0;
    // Called after a tab was selected.
    virtual void OnButtonDown(int /*index*/) {}

    // Gives every child a button (adding one where missing) whose only click listener
    // selects that child.
    void UpdateBindEvent();
    // Selects a tab (clamped to the row); nothing when it is the current one.
    void _OnButtonDown(int index);
    void ToggleTab(int index) { _OnButtonDown(index); }
    void NextTab() { _OnButtonDown(curIndex + 1); }
    void BackTab() { _OnButtonDown(curIndex - 1); }
    // Draws `index` as selected without selecting it.
    void ForceUpdateDisplay(int index) { _UpdateTab(index); }
    void _UpdateTab(int index);

    void DeclareRefs(reef::RefVisitor& v) override { v(onTabChange); }

  protected:
    UIBaseTab() = default;
    UIBaseTab(const UIBaseTab&) = default;
};

class UIPageHandle : public UIBaseTab {
    REEF_COMPONENT(UIPageHandle)
  public:
    // Shows `pageMax` dots (copying the first one as needed, hiding the rest), then Init.
    // The page argument is not used.
    void Init(int page, int pageMax);
    using UIBaseTab::Init;
    // White when selected, 60 % alpha otherwise (the dot's first child, or the dot).
    void UpdateTabState(reef::Node& handle, bool selected) override;
    // A punch of the dot's scale.
    void OnButtonDown(int index) override;
};

class UIButtonGroup : public reef::Component {
    REEF_COMPONENT(UIButtonGroup)
  public:
    enum Mode : int32_t { Name = 0, Index = 1 };

    Mode mode = Index;
    reef::Signal<std::string> OnButtonDown;  // Name mode: the child's node name
    reef::Signal<int> OnButtonDownIndex;     // Index mode: its sibling index
    int32_t lastSelectIndex = 0;
    reef::Handle<reef::Node> lastSelectNode;

    // Records the clicked child and reports it.
    void OnButtonClick(reef::Node* obj);

    // Binds every child present now; children added later are not bound.
    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(OnButtonDown, OnButtonDownIndex, reef::Optional(lastSelectNode));
    }
};
