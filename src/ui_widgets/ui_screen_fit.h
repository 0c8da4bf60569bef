// Fitting the interface to the screen:
//   UISafeArea  insets a panel on notched, tall screens (52 from the top, 34 from the bottom).
//   UICanvasFit on wide screens (width / height at least 0.7) makes the canvas match the
//               screen's height, so nothing is cut at the top or bottom.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class RectLayout;
class CanvasScaler;
}  // namespace reef

class UISafeArea : public reef::Component {
    REEF_COMPONENT(UISafeArea)
  public:
    struct EdgeRect {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    EdgeRect edgeRect;
    reef::Handle<reef::RectLayout> rect;  // this node's rectangle

    // Works the insets out again and applies them to the rectangle's corner offsets.
    void UpdateContent();
    // Taller than 1 : 2, or one of the notched phone models.
    static bool IsIPhoneX();
    static float GetScreenRatioVertical();

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(rect); }
};

class UICanvasFit : public reef::Component {
    REEF_COMPONENT(UICanvasFit)
  public:
    static inline reef::Handle<UICanvasFit> Instance;
    reef::Handle<reef::CanvasScaler> canvasScaler;  // this node's (added when missing)
    bool isMatchedHeightFull = false;

    static float GetScreenRatioVertical();

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(canvasScaler); }
};
