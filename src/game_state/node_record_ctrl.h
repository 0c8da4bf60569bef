// NodeRecordCtrl: a shared place where the main screen records its money root and canvas.
// Nothing reads them back; kept for tools and debugging.
#pragma once

#include "platform/core/handle.h"

namespace reef {
class Node;
class Canvas;
}  // namespace reef

class NodeRecordCtrl {
public:
    static NodeRecordCtrl& I() {
        static NodeRecordCtrl instance;
        return instance;
    }
    reef::Handle<reef::Node> trsMoneyRoot;
    reef::Handle<reef::Canvas> canvasGame;
};
