// An index-driven row of switches whose effect on each child a derived class decides.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "ui_widgets/ui_switch_child.h"

namespace reef {
class Node;
}

class UISwitchBase : public reef::Component {
  public:
    using MODE = UISwitchChild::MODE;

    reef::Handle<reef::Node> parent;  // whose children are switched; this node when unset
    MODE mode = UISwitchChild::SELECT_ONE;
    int32_t _index = 0;
    bool isReverse = false;

    int index() const { return _index; }
    // Clamps to the mode's range, calls UpdateChild for every child, stores the index.
    void index(int value);
    void UpdateFromIndex(int value);
    int GetMaxIndex() const;

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(parent); }

  protected:
    UISwitchBase() = default;
    UISwitchBase(const UISwitchBase&) = default;
    // Turns one child on or off.
    virtual void UpdateChild(reef::Node& child, bool on) = 0;

  private:
    reef::Node* Parent() const;
};
