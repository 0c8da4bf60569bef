/*
 * Finds where a ray enters a box or a sphere from outside, giving distance and outward normal, and
 * leaves both outputs untouched on a miss.
 */
#include "platform/fx/world3d/ray.h"

#include <cmath>

namespace reef {

bool RayIntersectsBox(const Ray& ray, Vec3 min, Vec3 max, float maxDistance, float& distance,
                      Vec3& normal) {
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    float tNear = -kInfiniteDistance, tFar = kInfiniteDistance;
    int nearAxis = -1;
    float nearSign = 0;
    // The ray is inside the box from its latest entry into a slab to its earliest exit. From x =
    // -3 along +x, a box of -1…1 gives t from 2 to 4, so the hit is at 2 with normal -x.
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;  // parallel and outside the slab
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        float sign = -1;  // entering through the low face: normal points down the axis
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = a;
            nearSign = sign;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // A negative entry means the ray starts inside the box or the box lies behind it.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    distance = tNear;
    normal = {};
    (nearAxis == 0 ? normal.x : nearAxis == 1 ? normal.y : normal.z) = nearSign;
    return true;
}

bool RayIntersectsSphere(const Ray& ray, Vec3 center, float radius, float maxDistance,
                         float& distance, Vec3& normal) {
    if (radius <= 0) return false;
    Vec3 oc = ray.origin - center;
    float c = oc.Dot(oc) - radius * radius;
    if (c < 0) return false;  // starts inside
    float b = oc.Dot(ray.direction);
    if (b > 0) return false;  // points away
    // The shortened quadratic holds because the direction has unit length. From 5 units before a
    // sphere of radius 1: b = -5, c = 24, disc = 1, t = 4.
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (ray.GetPoint(t) - center).Normalized();
    return true;
}

}  // namespace reef
