/*
 * Eases cameras towards target poses and fits views to the screen's shape. The follow camera works
 * out its goal from the target on each update and closes part of the gap. The surround rig splits
 * the work: OnUpdate turns pointer input into target angles and a zoom factor, and OnLateUpdate
 * eases the node and camera towards them, so values set by code are smoothed in the same way. The
 * fitters compare width over height with 0.5625, which is 9 / 16.
 */
#include "behaviours/camera_rigs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/fx/world3d/camera.h"
#include "platform/services/app_services.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_system.h"

namespace BrinUtils {

using reef::Quat;
using reef::Time;
using reef::Vec3;

// From 350 to 10 the difference is −340, which becomes 20, so t = 0.5 gives 360: the turn is the
// short way, but the result isn't wrapped.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

namespace {
// Yaw of a direction on the ground plane, degrees.
float YawOf(Vec3 dir) { return std::atan2(dir.x, dir.z) * reef::kRad2Deg; }
float ScreenAspect() {
    const int w = reef::AppServices::ScreenWidth(), h = reef::AppServices::ScreenHeight();
    // A height of zero counts as 9 : 16, at which the camera keeps its size and the sprite gets
    // scale 1.
    return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.5625f;
}
}  // namespace

// ---------------------------------------------------------------- follow

void BhvCameraFollow::Follow(reef::Node* target, Vec3 offset) {
    followTarget = target;
    pinOffset = offset;
    isFollow = true;
}

void BhvCameraFollow::UnFollow() {
    followTarget.Reset();
    pinOffset = {};
    isFollow = false;
}

Vec3 BhvCameraFollow::FollowPoint() const {
    reef::Node* t = followTarget.Get();
    if (!t) return GetNode()->Position();
    // Only the yaw turns the offset, so a target that pitches or rolls doesn't swing the camera
    // over or under it. At yaw 90 an offset of (0, 0, −5) becomes (−5, 0, 0).
    return t->Position() + Quat::AngleAxis(t->Euler().y, {0, 1, 0}).Rotate(pinOffset);
}

void BhvCameraFollow::ForceSetPostion() {
    if (followTarget.Get()) GetNode()->SetPosition(FollowPoint());
}

void BhvCameraFollow::SetLookAtDelay(float time) {
    isLookAt = true;
    // When the time is up the flag is cleared, even if it was already set before the call.
    ScheduleCall("SetLookAtDefault", time, [this] { isLookAt = false; });
}

void BhvCameraFollow::SetRotateSpeedUp(float time) {
    // The factor speeds up the position easing too, since OnUpdate uses one k for both.
    followLerpSpeedPlus = 5;
    ScheduleCall("SetRotateLerpDefault", time, [this] { followLerpSpeedPlus = 1; });
}

void BhvCameraFollow::OnStart() {
    if (followAtStart && followTarget.Get()) {
        pinOffset = {};
        isFollow = true;
    }
}

void BhvCameraFollow::OnUpdate() {
    reef::Node* t = followTarget.Get();
    if (!isFollow || !t) return;
    reef::Node* node = GetNode();
    // The share of the remaining gap closed this frame: 2 × 1 × 0.02 s gives 0.04.
    const float k = followLerpSpeed * followLerpSpeedPlus * Time::DeltaTime();
    if (isLookAt) {
        Vec3 to = t->Position() - node->Position();
        // A camera sitting on its target has no direction to look in and keeps its rotation.
        if (to.Length() > 1e-6f) node->SetRotation(Quat::LookRotation(to));
    } else {
        const Vec3 e = node->Euler();
        const float yaw = YawOf(t->Rotation().Rotate({0, 0, 1}));
        node->SetEuler({LerpAngle(e.x, defaultRotation.x, k), LerpAngle(e.y, yaw, k),
                        LerpAngle(e.z, defaultRotation.z, k)});
    }
    node->SetPosition(reef::Lerp(node->Position(), FollowPoint(), std::clamp(k, 0.0f, 1.0f)));
}

// ---------------------------------------------------------------- surround

void CameraSurround::OnCreate() {
    targetEulerAngles = GetNode()->Euler();
    // The starting view is the base that cameraScaler multiplies; without a camera the rig still
    // turns but doesn't zoom.
    if (auto* cam = GetNode()->GetComponentInChildren<reef::Camera>(true)) {
        mCamera = cam;
        _originCameraFov = cam->fieldOfView;
        _originCameraSize = cam->orthographicSize;
    }
}

void CameraSurround::ResetCamera() {
    cameraScaler = 1;
    targetEulerAngles = {};
}

void CameraSurround::SetCameraState(Vec3 angles, float scaler) {
    targetEulerAngles = angles;
    cameraScaler = scaler;
}

bool CameraSurround::IsClickUI() {
    reef::Engine* e = reef::Engine::CurrentOrNull();
    return e && e->FindService<reef::UiSystem>() && reef::PointerInput::IsOverUi();
}

void CameraSurround::OnUpdate() {
    if (!enableInput || (isUIBlock && IsClickUI())) return;
    if (reef::PointerInput::IsHeld()) {
        const reef::Vec2 p = reef::PointerInput::Position();
        const Vec3 pos{p.x, p.y, 0};
        // The first held frame only records the position, so a new press doesn't turn the rig by
        // the distance from the previous one.
        if (_lastMousePosition != kNoPosition) {
            const Vec3 delta = pos - _lastMousePosition;
            // A move of 50 turns 10 degrees; one of 100 would turn 20 and is cut to 15.
            const float dx = std::clamp((enableDragH ? delta.x : 0) * 0.2f, -15.0f, 15.0f);
            const float dy = std::clamp((enableDragV ? delta.y : 0) * 0.2f, -15.0f, 15.0f);
            float yaw = targetEulerAngles.y + dx;
            if (yaw > 180) yaw -= 360;
            if (yaw < -180) yaw += 360;
            targetEulerAngles.y = yaw;
            targetEulerAngles.x = std::clamp(targetEulerAngles.x - dy, limitBottom, limitTop);
        }
        _lastMousePosition = pos;
    } else {
        _lastMousePosition = kNoPosition;
    }
    if (enableScroll) {
        const float a = reef::PointerInput::WheelThisFrame().y;
        if (a != 0) cameraScaler = std::clamp(cameraScaler + a * 14 * Time::DeltaTime(), 0.0f, 2.0f);
    }
    if (reef::PointerInput::MiddlePressedThisFrame()) ResetCamera();
}

void CameraSurround::OnLateUpdate() {
    const float k = 8 * Time::DeltaTime();
    reef::Node* node = GetNode();
    const Vec3 e = node->Euler();
    node->SetEuler({LerpAngle(e.x, targetEulerAngles.x, k), LerpAngle(e.y, targetEulerAngles.y, k), e.z});
    if (reef::Camera* cam = mCamera.Get()) {
        const float t = std::clamp(k, 0.0f, 1.0f);
        cam->orthographicSize = reef::Lerp(cam->orthographicSize, _originCameraSize * cameraScaler, t);
        cam->fieldOfView = reef::Lerp(cam->fieldOfView, _originCameraFov * cameraScaler, t);
    }
}

// ---------------------------------------------------------------- fitters

void CameraAutoFit::Resize() {
    const float a = ScreenAspect();
    if (a >= 0.5625f) return;
    // At aspect 0.45 the size is 12, half the view's height, so the width stays 2 × 12 × 0.45 =
    // 10.8.
    if (auto* cam = GetComponent<reef::Camera>()) cam->orthographicSize = 5.4f / a;
}

void SpriteAutoFIt::Resize() {
    if (GetNode()->Name().find("gameContainer") != std::string::npos) return;
    const float a = ScreenAspect();
    // One axis stays at 1 and the other grows: aspect 0.45 gives y = 1.25, aspect 0.75 gives x =
    // 1.33.
    GetNode()->SetLocalScale(a < 0.5625f ? Vec3{1, 0.5625f / a, 1} : Vec3{a / 0.5625f, 1, 1});
}

}  // namespace BrinUtils
