// Components that build or show children:
//   UILayoutFill   fills its node with copies of a template at creation.
//   UIDisplayList  shows the children named (or numbered) in a list and hides the rest.
//   UIDropList     folds a panel open and shut with a button, in a 0.4 s tween.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace reef {
class Node;
class RectLayout;
class Button;
}  // namespace reef

class UILayoutFill : public reef::Component {
    REEF_COMPONENT(UILayoutFill)
  public:
    int32_t maxCount = 8;
    reef::Handle<reef::Node> templateNode;  // the first child (which then counts) when unset

    // Makes the copies, named like the template.
    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(templateNode); }
};

class UIDisplayList : public reef::Component {
    REEF_COMPONENT(UIDisplayList)
  public:
    void SetDisplay(std::span<const std::string> names);
    void SetDisplay(std::span<const int> indexList);
    // Calls `updateAction` for every active child.
    void UpdateDisplayChild(const std::function<void(reef::Node&)>& updateAction);
};

class UIDropList : public reef::Component {
    REEF_COMPONENT(UIDropList)
  public:
    reef::Handle<reef::RectLayout> contentArea;  // the panel whose height folds
    reef::Handle<reef::Button> m_Button;
    reef::Signal<bool> onChangeDisplay;  // the open state before each change
    reef::Vec2 _dropListSize;            // open size
    bool isMoving = false;
    float minSize = 128;  // folded height

    bool isShow() const { return isShow_; }
    // Folds or unfolds; ignored while moving.
    void OnClick();

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(contentArea, m_Button, onChangeDisplay); }

  private:
    bool isShow_ = false;
};
