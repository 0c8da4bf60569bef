// fishItem: one grid cell (or one swimming fish): its picture, cached level and index.
// Kept beside the save because both the main screen and the windows (the fish map) draw
// cells with it, and the windows never include the main screen.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class Image;
class TextLabel;
class Button;
}  // namespace reef
class UISwitchChild;

class fishItem : public reef::Component {
    REEF_COMPONENT(fishItem)
public:
    reef::Handle<reef::Image> icon;        // the fish picture; its node is the drag item
    int level = -1;                        // level shown here, -1 for none (written by redraws)
    int index = 0;                         // the cell's place in the grid, 0 … 7
    reef::Handle<reef::Node> mask;         // grey cover while the fish is in the pool
    reef::Handle<reef::Node> partical;     // burst on the target cell of a merge
    reef::Handle<reef::Node> buyPartical;  // burst where a bought fish lands
    reef::Handle<reef::TextLabel> levelNumTex;  // "LV." + 1-based level
    reef::Handle<UISwitchChild> btnSwitch; // choice 0: back button, choice 1: out button
    reef::Handle<reef::Button> backBtn;
    reef::Handle<reef::Button> outBtn;
    reef::Handle<reef::Node> lightOBJ;     // highlight on cells matching a dragged fish

    // Grid cells, map rows and swimmers each wire their own subset of these.
    void DeclareRefs(reef::RefVisitor& v) override {
        using reef::Optional;
        v(Optional(icon), Optional(mask), Optional(partical), Optional(buyPartical),
          Optional(levelNumTex), Optional(btnSwitch), Optional(backBtn), Optional(outBtn),
          Optional(lightOBJ));
    }
};
