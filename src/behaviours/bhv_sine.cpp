/*
 * Adds the wave value given to UpdateFromPhase to a rest value and writes the sum to the chosen
 * channel. Init reads the rest value from that channel, so it has to run again when the movement
 * changes, as SetMovement does. Positions and angles are compared with the last value read back,
 * to notice outside movement; scales skip this and stay on the rest value from Init.
 */
#include "behaviours/bhv_sine.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace BrinUtils {

float BhvSine::Read() const {
    const reef::Node* n = GetNode();
    const reef::Vec3 p = n->LocalPosition(), s = n->LocalScale(), e = n->LocalEuler();
    switch (movement) {
        case horizontal: return p.x;
        case vertical: return p.y;
        case depth: return p.z;
        case scale:
        case scaleX: return s.x;
        case scaleY: return s.y;
        case scaleZ: return s.z;
        case eulerX: return e.x;
        case eulerY: return e.y;
        case eulerZ: return e.z;
        case value: return 0;
    }
    return 0;
}

void BhvSine::Write(float v) {
    reef::Node* n = GetNode();
    reef::Vec3 p = n->LocalPosition(), s = n->LocalScale(), e = n->LocalEuler();
    switch (movement) {
        case horizontal: p.x = v; break;
        case vertical: p.y = v; break;
        case depth: p.z = v; break;
        case scale: s = {v, v, v}; break;
        case scaleX: s.x = v; break;
        case scaleY: s.y = v; break;
        case scaleZ: s.z = v; break;
        case eulerX: e.x = v; break;
        case eulerY: e.y = v; break;
        case eulerZ: e.z = v; break;
        case value: return;
    }
    n->SetLocalPosition(p);
    n->SetLocalScale(s);
    n->SetLocalEuler(e);
}

void BhvSine::SetMovement(Movement m) {
    movement = m;
    Init();
}

void BhvSine::Init() {
    // Catches a number outside the enum; the test relies on horizontal being the lowest entry and
    // value the highest.
    if (movement < horizontal || movement > value) {
        reef::Log::Error("Invalid sin movement type");
        lastKnownValue = initialValue;
        return;
    }
    initialValue = Read();
    lastKnownValue = initialValue;
}

void BhvSine::UpdateFromPhase(float v) {
    switch (movement) {
        case value: return;
        case scale:
        case scaleX:
        case scaleY:
        case scaleZ: Write(initialValue + v); return;
        default: break;
    }
    if (movement < horizontal || movement > value) return;
    // Something else moved the node since the last write: follow it.
    const float now = Read();
    if (now != lastKnownValue) initialValue += now - lastKnownValue;
    float target = initialValue + v;
    if (movement == eulerX) {
        // fmod keeps the sign, so 100 becomes −80 and −100 becomes 80: the pitch stays within −90
        // … 90.
        target = std::fmod(target, 180.0f);
        if (target > 90) target -= 180;
        if (target < -90) target += 180;
    }
    Write(target);
    // Reads the channel back instead of keeping target, so an angle the node returns in another
    // form doesn't count as outside movement.
    lastKnownValue = Read();
}

}  // namespace BrinUtils
