// Picks one of a list of colours by index and applies it to this node's graphic, its
// shadow effect, or a colour callback.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace reef {
class Graphic;
class Shadow;
}

class UIColorIndex : public reef::Component {
    REEF_COMPONENT(UIColorIndex)
  public:
    enum TYPE : int32_t {
        UIElement =
            0,  // colour of the image or text label (with forEachChild: every active one below)
        Shadow = 1,  // effect colour of the shadow / outline effect
        Event = 2,   // stored in curColor and passed to colorEvent
    };

    std::vector<reef::Color> colors;  // at least one entry
    TYPE type = UIElement;
    reef::Signal<reef::Color> colorEvent;
    reef::Color curColor = reef::Color::White();
    bool forEachChild = false;
    int32_t _index = 0;

    int index() const { return _index; }
    // Clamps to the list, applies that colour, stores the index.
    void index(int value);
    // The entry at an index clamped to the list (white for an empty list).
    reef::Color GetColor(int index) const;

    void DeclareRefs(reef::RefVisitor& v) override { v(colorEvent); }

  private:
    void Apply(reef::Color c);

    std::vector<reef::Graphic*> scratch_;  // graphics found by the last forEachChild walk
    std::vector<reef::Shadow*> shadows_;   // shadow effects found by the last walk
};
