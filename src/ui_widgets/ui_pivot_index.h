// Picks one of a list of pivots by index and gives it to this node's rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class RectLayout;
}

class UIPivotIndex : public reef::Component {
    REEF_COMPONENT(UIPivotIndex)
  public:
    std::vector<reef::Vec2> pivots;  // at least one entry
    int32_t _index = 0;

    int index() const { return _index; }
    // Clamps to the list, sets that pivot, stores the index.
    void index(int value);
    // The entry at an index clamped to the list (zero for an empty list).
    reef::Vec2 GetPivot(int index) const;

    void OnCreate() override { Rect(); }
    void DeclareRefs(reef::RefVisitor& v) override { v(_rect); }

  private:
    // This node's rectangle, looked up on first use.
    reef::RectLayout* Rect();

    reef::Handle<reef::RectLayout> _rect;
};
