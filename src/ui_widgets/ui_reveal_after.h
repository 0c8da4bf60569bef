// UIRevealAfter: keeps a canvas group hidden while another node (a window over it) is
// active, and fades it in once that node is gone. A picture behind a fading window then
// never shows through the window.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class CanvasGroup;
}

class UIRevealAfter : public reef::Component {
    REEF_COMPONENT(UIRevealAfter)
public:
    reef::Handle<reef::CanvasGroup> group;  // what is hidden (found on this node at creation)
    reef::Handle<reef::Node> cover;         // while this is active, group stays at alpha 0
    float fadeSeconds = 0.35f;              // the fade in once the cover is gone

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(group, cover); }
};
