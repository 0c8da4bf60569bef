// Camera: a perspective or orthographic view from its node, looking along the node's +z
// with +y up, and the rays through points of the screen.
//
// Screen points are in the units of `screenSize` with the origin at the lower left and y
// up, like the canvas: by default the 1080 × 1920 canvas, so a pointer position (or a UI
// node's world position) is a screen point as it stands.
#pragma once

#include "platform/core/engine.h"
#include "platform/fx/world3d/ray.h"

namespace reef {

class Camera final : public Component {
    REEF_COMPONENT(Camera)
  public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the visible height, world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vec2 screenSize{1080, 1920};  // extent of the screen points

    // The camera whose node is tagged "MainCamera" (first enabled), else the first enabled
    // camera, else nullptr.
    static Camera* Main();

    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }
    // The ray from the near plane through the screen point, along the view.
    Ray ScreenPointToRay(Vec2 screen) const;
    // A world point seen on the screen: (x, y) screen point, z its depth along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace reef
