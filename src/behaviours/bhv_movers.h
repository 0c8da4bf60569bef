// Small self-running movers: BhvMoveTo (towards a point or a node, accelerating),
// BhvRotate (spins about its own axes), BhvRotateAround (orbits a pivot), BhvPin (sticks to
// a node), BhvAngleClamp (holds local angles in ranges, late in the frame) and BhvBullet
// (flies forward while falling at a constant speed).
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace BrinUtils {

class BhvMoveTo : public reef::Component {
    REEF_COMPONENT(BhvMoveTo)
  public:
    reef::Handle<reef::Node> targetObject;  // followed when set
    reef::Vec3 targetPos;                   // world point to reach
    bool activeAtStart = false;
    float speed = 1;          // world units per second
    float speedMax = 1;
    float acceleration = 0;   // per second
    bool isRotateToTarget = true;
    float closeLimitRange = 0.001f;  // "arrived" within this on each axis
    bool followForever = false;      // keep running after arriving

    void MoveTo(reef::Vec3 position);
    void MoveToObject(reef::Node* node);
    void Stop() { _isRunning = false; }
    void setSpeed(float speed, float speedMax, float accel);
    // Copies the target node's world position into targetPos.
    void UpdateTarget();
    bool IsRunning() const { return _isRunning; }

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(reef::Optional(targetObject)); }

  private:
    bool _isRunning = false;
};

class BhvRotate : public reef::Component {
    REEF_COMPONENT(BhvRotate)
  public:
    reef::Vec3 angle;  // degrees per second about the node's own axes
    void OnUpdate() override;
};

class BhvRotateAround : public reef::Component {
    REEF_COMPONENT(BhvRotateAround)
  public:
    reef::Handle<reef::Node> pivot;
    reef::Vec3 rotateAxis;  // world axis; zero turns nothing
    float speed = 0;        // degrees per second
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(pivot); }
};

class BhvPin : public reef::Component {
    REEF_COMPONENT(BhvPin)
  public:
    reef::Handle<reef::Node> target;
    void Pin(reef::Node* node) { target = node; }
    void UnPin() { target.Reset(); }
    void OnUpdate() override;
    void OnDestroy() override { UnPin(); }
    void DeclareRefs(reef::RefVisitor& v) override { v(target); }
};

class BhvAngleClamp : public reef::Component {
    REEF_COMPONENT(BhvAngleClamp)
  public:
    enum class ClampAxis { Y = 0, X = 1, Z = 2 };
    struct ClampData {
        ClampAxis axis = ClampAxis::Y;
        float clampStart = 0, clampEnd = 0;  // degrees, in (−180, 180]
    };
    std::vector<ClampData> clampData;

    // [0, 360) → (−180, 180].
    static float WrapAngle(float v) { return v - 180 > 0 ? v - 360 : v; }
    void OnLateUpdate() override;
};

class BhvBullet : public reef::Component {
    REEF_COMPONENT(BhvBullet)
  public:
    float speed = 1;
    float acceleration = 1;
    float gravity = 9.8f;  // a constant fall speed, world units per second
    void OnUpdate() override;
};

}  // namespace BrinUtils
