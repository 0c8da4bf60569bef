// 3D colliders for ray casts: boxes and spheres on nodes, in node-local units, placed by
// the node's world transform (a box turns and scales with its node; a sphere's radius
// scales by the largest axis of the node's lossy scale).
//
//     RaycastHit hit;
//     if (Physics::Raycast(Camera::Main()->ScreenPointToRay(p), hit)) hit.GetNode() …
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/fx/world3d/ray.h"

namespace reef {

class Collider3D : public Component {
  public:
    Vec3 center;  // node-local centre of the shape

    // The nearest entry of the ray into this shape within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider3D() = default;
    Collider3D(const Collider3D& o) : Component(o), center(o.center) {}
};

class BoxCollider3D final : public Collider3D {
    REEF_COMPONENT(BoxCollider3D)
  public:
    Vec3 size{1, 1, 1};
    BoxCollider3D() = default;
    BoxCollider3D(const BoxCollider3D&) = default;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class SphereCollider3D final : public Collider3D {
    REEF_COMPONENT(SphereCollider3D)
  public:
    float radius = 0.5f;
    SphereCollider3D() = default;
    SphereCollider3D(const SphereCollider3D&) = default;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class Physics {
  public:
    // The nearest hit of every enabled collider on an active node.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance);
    // Every hit, nearest first; returns the count (the list is cleared first).
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                          float maxDistance = kInfiniteDistance);
};

}  // namespace reef
