// UISlicedBar: shows an image's horizontal fill amount as a sliced picture cut to length
// from the left, instead of a stretched picture cropped. The rounded ends of a bar then
// stay round at every fill; a stretched-and-cropped bar starts with a thin spike.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class Image;
}

class UISlicedBar : public reef::Component {
    REEF_COMPONENT(UISlicedBar)
public:
    reef::Handle<reef::Image> image;  // its FillAmount is read (found on this node at creation)

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(image); }

private:
    void Apply(float amount);
    float fullWidth_ = 0;  // the bar's width when full
    float left_ = 0;       // its left edge in the parent's anchored units
    float shown_ = -1;     // the amount drawn, -1 before the first
};
