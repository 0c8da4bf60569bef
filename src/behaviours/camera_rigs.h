// View components: BhvCameraFollow trails a target with smoothing, CameraSurround orbits a
// rig by pointer drags and zooms by the wheel, CameraAutoFit and SpriteAutoFIt adapt an
// orthographic camera and a full-screen sprite to screens narrower than 9 : 16 at start.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class Camera;
}

namespace BrinUtils {

// a + the shortest turn from a towards b, × t (t clamped to 0 … 1); degrees.
float LerpAngle(float a, float b, float t);

class BhvCameraFollow : public reef::Component {
    REEF_COMPONENT(BhvCameraFollow)
  public:
    bool followAtStart = true;  // follow the target set on the scene, with no offset
    reef::Vec3 pinOffset;       // from the target, turned with the target's yaw
    reef::Vec3 defaultRotation; // Euler degrees of pitch and roll while not looking at
    reef::Handle<reef::Node> followTarget;
    bool isLookAt = false;
    float followLerpSpeed = 2;
    float followLerpSpeedPlus = 1;
    bool isFollow = false;

    void Follow(reef::Node* target, reef::Vec3 offset);
    void UnFollow();
    // Jumps to the follow point.
    void ForceSetPostion();
    // Looks straight at the target for `time` seconds.
    void SetLookAtDelay(float time);
    // Turns five times faster for `time` seconds.
    void SetRotateSpeedUp(float time);
    // The target's position plus the offset turned by the target's yaw.
    reef::Vec3 FollowPoint() const;

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(followTarget); }
};

class CameraSurround : public reef::Component {
    REEF_COMPONENT(CameraSurround)
  public:
    float limitTop = 7.3f;     // pitch limits, degrees
    float limitBottom = 0;
    reef::Handle<reef::Camera> mCamera;  // on the rig or below it, found at creation
    reef::Vec3 targetEulerAngles;
    bool enableInput = true;
    bool isUIBlock = false;   // ignore the pointer while it is over the interface
    float cameraScaler = 1;   // zoom: 0 … 2 of the starting view
    bool enableScroll = true, enableDragV = true, enableDragH = true;

    void ResetCamera();
    void SetCameraState(reef::Vec3 angles, float scaler);
    // A graphic that takes the pointer lies under it.
    static bool IsClickUI();

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(mCamera); }

  private:
    static constexpr reef::Vec3 kNoPosition{-1, -1, -1};
    reef::Vec3 _lastMousePosition = kNoPosition;
    float _originCameraFov = 60, _originCameraSize = 5;
};

class CameraAutoFit : public reef::Component {
    REEF_COMPONENT(CameraAutoFit)
  public:
    // Narrower than 9 : 16: orthographic size 5.4 / aspect, so 10.8 units stay in view.
    void Resize();
    void OnCreate() override { Resize(); }
};

class SpriteAutoFIt : public reef::Component {
    REEF_COMPONENT(SpriteAutoFIt)
  public:
    // Scales a 9 : 16 sprite to cover the screen (not on a node named "…gameContainer…").
    void Resize();
    void OnCreate() override { Resize(); }
};

}  // namespace BrinUtils
