// Picks one of a list of local positions by index and moves a node there.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Node;
}

class UIPositionIndex : public reef::Component {
    REEF_COMPONENT(UIPositionIndex)
  public:
    std::vector<reef::Vec3> postions;     // local positions; at least one entry
    bool isCreated = false;               // set at creation; earlier writes only store
    reef::Handle<reef::Node> targetNode;  // this node when unset at creation
    int32_t _index = 0;

    int index() const { return _index; }
    // Clamps to the list, moves the target (once created), stores the index.
    void index(int value);

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(targetNode); }
};
