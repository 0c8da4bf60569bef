/*
 * Moves and turns nodes a frame at a time, with rates scaled by the frame time so that speed
 * doesn't depend on frame rate. The point mover runs once a call or the start flag sets it going;
 * its update then refreshes the target, changes the speed, tests for arrival and steps. The angle
 * clamp works in the late update, so it corrects rotations written by ordinary updates of the same
 * frame.
 */
#include "behaviours/bhv_movers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace BrinUtils {

using reef::Quat;
using reef::Time;
using reef::Vec3;

// ---------------------------------------------------------------- move to

void BhvMoveTo::MoveTo(Vec3 position) {
    // Dropping the object keeps UpdateTarget from overwriting the given point on the next frame.
    targetObject.Reset();
    targetPos = position;
    _isRunning = true;
}

void BhvMoveTo::MoveToObject(reef::Node* node) {
    targetObject = node;
    _isRunning = true;
}

void BhvMoveTo::setSpeed(float s, float max, float accel) {
    speed = s;
    speedMax = max;
    acceleration = accel;
}

void BhvMoveTo::UpdateTarget() {
    if (reef::Node* t = targetObject.Get()) targetPos = t->Position();
}

void BhvMoveTo::OnStart() {
    if (activeAtStart) _isRunning = true;
}

void BhvMoveTo::OnUpdate() {
    if (!_isRunning) return;
    UpdateTarget();
    const float dt = Time::DeltaTime();
    speed = std::clamp(speed + dt * acceleration, 0.0f, speedMax);
    reef::Node* node = GetNode();
    const Vec3 pos = node->Position();
    const Vec3 d = targetPos - pos;
    if (std::fabs(d.x) <= closeLimitRange && std::fabs(d.y) <= closeLimitRange &&
        std::fabs(d.z) <= closeLimitRange && !followForever)
        _isRunning = false;  // arrives: this frame still moves
    if (dt == 0 || speed == 0) return;
    const float step = dt * speed;
    const float dist = d.Length();
    // A step of 0.5 over a distance of 2 covers a quarter of d. A step that reaches or passes the
    // target lands exactly on it, which also avoids a division by zero.
    node->SetPosition(step < dist ? pos + d * (step / dist) : targetPos);
    if (isRotateToTarget && dist > 1e-6f) node->SetRotation(Quat::LookRotation(d));
}

// ---------------------------------------------------------------- turns

void BhvRotate::OnUpdate() {
    reef::Node* node = GetNode();
    node->SetLocalRotation(node->LocalRotation() * Quat::FromEuler(angle * Time::DeltaTime()));
}

void BhvRotateAround::OnUpdate() {
    reef::Node* p = pivot.Get();
    if (!p || rotateAxis.Length() < 1e-6f) return;
    Quat turn = Quat::AngleAxis(speed * Time::DeltaTime(), rotateAxis);
    reef::Node* node = GetNode();
    Vec3 centre = p->Position();
    // Turning the offset keeps the distance to the pivot; the node's rotation gets the same turn,
    // so it keeps the same side towards the pivot.
    node->SetPosition(centre + turn.Rotate(node->Position() - centre));
    node->SetRotation(turn * node->Rotation());
}

void BhvPin::OnUpdate() {
    reef::Node* t = target.Get();
    if (t && GetNode()->ActiveInHierarchy()) GetNode()->SetPosition(t->Position());
}

void BhvAngleClamp::OnLateUpdate() {
    reef::Node* node = GetNode();
    Vec3 e = node->LocalEuler();
    for (const ClampData& c : clampData) {
        float& a = c.axis == ClampAxis::X ? e.x : c.axis == ClampAxis::Y ? e.y : e.z;
        // 350 becomes −10 before the clamp, so a range of −20 to 20 keeps it instead of cutting it
        // to 20.
        a = std::clamp(WrapAngle(reef::WrapDegrees(a)), c.clampStart, c.clampEnd);
    }
    node->SetLocalEuler(e);
}

void BhvBullet::OnUpdate() {
    const float dt = Time::DeltaTime();
    speed += dt * acceleration;
    reef::Node* node = GetNode();
    Vec3 forward = node->Rotation().Rotate({0, 0, 1});
    Vec3 p = node->Position() + forward * (dt * speed);
    p.y -= dt * gravity;
    node->SetPosition(p);
}

}  // namespace BrinUtils
