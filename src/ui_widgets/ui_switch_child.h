// Turns the children of a node into a row of switches driven by one index.
//
// SELECT_ONE turns on the child at the index, DISPLAY_COUNT the first `index` children,
// HIDE_COUNT all but the first `index`. With isReverse positions count from the last child.
// "On" and "off" mean active/inactive, frame or colour widget 1/0, or scale 1/0.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Node;
}

class UISwitchChild : public reef::Component {
    REEF_COMPONENT(UISwitchChild)
  public:
    enum MODE : int32_t {
        SELECT_ONE = 0,     // position == index; index 0 … children - 1
        DISPLAY_COUNT = 1,  // position < index;  index 0 … children
        HIDE_COUNT = 2,     // position >= index; index 0 … children
    };
    enum ACTION : int32_t {
        OBJECT_ACTIVE = 0,  // child node active / inactive
        FRAME_INDEX = 1,    // the child's UIFrameIndex gets 1 / 0
        COLOR_INDEX = 2,    // the child's UIColorIndex gets 1 / 0
        SCALE_ZERO = 3,     // child local scale 1 / 0
    };

    reef::Handle<reef::Node> parent;  // whose children are switched; this node when unset
    MODE mode = SELECT_ONE;
    ACTION action = OBJECT_ACTIVE;
    int32_t _index = 0;
    bool isReverse = false;  // count positions from the last child

    int index() const { return _index; }
    // Clamps to the mode's range, applies it to every child (also when unchanged), stores it.
    void index(int value);
    // Applies a value to the children without storing it.
    void UpdateFromIndex(int value);
    // Number of children of `parent`.
    int GetMaxIndex() const;
    // World position of the child at a position (clamped, reversed with isReverse); zero
    // when there are no children.
    reef::Vec3 GetChildPosition(int index) const;
    // The first active child of this component's own node.
    reef::Node* GetActiveChild() const;
    // This node's child at `index` (SELECT_ONE, HIDE_COUNT) or `index` - 1 (DISPLAY_COUNT);
    // ignores isReverse.
    reef::Node* GetCurrentChild() const;

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(parent); }

    // Whether the child at position p is on for `value` in `mode`.
    static bool IsOn(MODE mode, int p, int value);
    // The index range of `mode` over `children` children, upper end included.
    static int MaxIndexOf(MODE mode, int children);

  private:
    reef::Node* Parent() const;
    void Apply(reef::Node& child, bool on) const;
};
