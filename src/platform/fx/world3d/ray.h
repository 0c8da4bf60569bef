// Rays and the ray tests against boxes and spheres that cameras and 3D colliders use.
#pragma once

#include <limits>

#include "platform/core/node.h"
#include "platform/core/math.h"

namespace reef {

class Node;
class Collider3D;

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where a ray met a collider.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;                  // outward surface normal at the point, unit length
    float distance = 0;           // from the ray's origin, world units
    Handle<Node> node;            // the node of the collider hit
    Collider3D* collider = nullptr;
    Node* GetNode() const { return node.Get(); }
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Ray against the axis-aligned box [min, max]. A ray starting inside, or meeting the box
// beyond maxDistance, misses. On a hit: distance along the ray and the face normal.
bool RayIntersectsBox(const Ray& ray, Vec3 min, Vec3 max, float maxDistance, float& distance,
                      Vec3& normal);
// Ray against a sphere, with the same rules.
bool RayIntersectsSphere(const Ray& ray, Vec3 center, float radius, float maxDistance,
                         float& distance, Vec3& normal);

}  // namespace reef
