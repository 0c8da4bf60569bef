// The registries of cameras and colliders, the camera's projection and the collider tests.
#include <algorithm>
#include <cmath>

#include "platform/fx/world3d/camera.h"
#include "platform/fx/world3d/collider3d.h"

namespace reef {

namespace {

// Enabled cameras and colliders of an engine, in enabling order.
class World3D final : public EngineService {
  public:
    std::vector<Handle<Camera>> cameras;
    std::vector<Handle<Collider3D>> colliders;

    // Also drops handles whose object is gone, so each disabling sweeps its list.
    template <class T>
    static void Remove(std::vector<Handle<T>>& list, T* item) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [item](const Handle<T>& h) { return !h.Get() || h.Get() == item; }),
                   list.end());
    }
};

// Null when no engine is current; enabling and disabling then do nothing, and queries report no
// camera or no hit.
World3D* FindWorld() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<World3D>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- camera

void Camera::OnEnable() {
    if (World3D* w = FindWorld()) w->cameras.emplace_back(this);
}

void Camera::OnDisable() {
    if (World3D* w = FindWorld()) World3D::Remove(w->cameras, this);
}

Camera* Camera::Main() {
    World3D* w = FindWorld();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (const auto& h : w->cameras) {
        Camera* c = h.Get();
        // A handle can be empty when its camera has gone while still listed, so it is tested
        // before use.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->GetNode()->Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Node* n = GetNode();
    const Quat q = n->Rotation();
    const Vec3 right = q.Rotate({1, 0, 0}), up = q.Rotate({0, 1, 0}), forward = q.Rotate({0, 0, 1});
    // Maps the screen to -1…1: on the default width of 1080, x = 810 gives 0.5. A screen without
    // extent counts as its centre.
    const float nx = screenSize.x > 0 ? screen.x / screenSize.x * 2 - 1 : 0;
    const float ny = screenSize.y > 0 ? screen.y / screenSize.y * 2 - 1 : 0;
    Ray r;
    if (orthographic) {
        // Orthographic rays are parallel, so the screen point moves the origin instead of the
        // direction. With half height 5 and aspect 0.5625 the right edge lies 2.8125 units from
        // the middle.
        r.origin = n->Position() + right * (nx * orthographicSize * Aspect()) +
                   up * (ny * orthographicSize) + forward * nearClipPlane;
        r.direction = forward;
        return r;
    }
    // Half the visible height one unit ahead of the camera, about 0.577 for 60°.
    const float h = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const Vec3 dir = (forward + right * (nx * h * Aspect()) + up * (ny * h)).Normalized();
    r.direction = dir;
    // A slanted ray has further to go to the near plane, and dividing by its cosine to `forward`
    // makes up for that. Hit distances therefore count from the near plane, not from the camera.
    r.origin = n->Position() + dir * (nearClipPlane / dir.Dot(forward));
    return r;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Node* n = GetNode();
    // Undoes rotation and position but not scale, to match ScreenPointToRay, which ignores the
    // node's scale as well.
    const Vec3 local = n->Rotation().Inverse().Rotate(world - n->Position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * Aspect());
        ny = local.y / orthographicSize;
    } else {
        const float h = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        // Keeps the division finite for points level with the camera. The returned z is still the
        // real depth; when it is negative the point is behind the camera and its x and y come out
        // mirrored.
        const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * h * Aspect());
        ny = local.y / (z * h);
    }
    return {(nx + 1) * 0.5f * screenSize.x, (ny + 1) * 0.5f * screenSize.y, local.z};
}

// ---------------------------------------------------------------- colliders

void Collider3D::OnEnable() {
    if (World3D* w = FindWorld()) w->colliders.emplace_back(this);
}

void Collider3D::OnDisable() {
    if (World3D* w = FindWorld()) World3D::Remove(w->colliders, this);
}

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Node* n = GetNode();
    const Mat4 toWorld = n->LocalToWorld();
    const Mat4 toLocal = toWorld.AffineInverse();
    // Test in the box's own space, where it is axis-aligned; distances go back to world units.
    Ray local;
    local.origin = toLocal.MultiplyPoint(ray.origin);
    Vec3 dir = toLocal.MultiplyVector(ray.direction);
    // The length of the transformed unit direction converts world distances to local ones. In a
    // node scaled by 2 it is 0.5: a limit of 10 becomes 5, and a local hit at 3 is 6 world units
    // away.
    const float scale = dir.Length();
    if (scale < 1e-12f) return false;
    local.direction = dir / scale;
    const float localMax = maxDistance == kInfiniteDistance ? kInfiniteDistance : maxDistance * scale;
    float t;
    Vec3 normal;
    const Vec3 half = size * 0.5f;
    if (!RayIntersectsBox(local, center - half, center + half, localMax, t, normal)) return false;
    hit.distance = t / scale;
    hit.point = ray.GetPoint(hit.distance);
    // Normals go back through the inverse transpose: (toLocal)ᵀ · n.
    const float* m = toLocal.m;
    // m[0] to m[2] are the first column of toLocal, so each line is a row of the transpose. Under
    // uneven scale, turning the normal like a direction would leave it slanted to the face.
    hit.normal = Vec3{m[0] * normal.x + m[1] * normal.y + m[2] * normal.z,
                      m[4] * normal.x + m[5] * normal.y + m[6] * normal.z,
                      m[8] * normal.x + m[9] * normal.y + m[10] * normal.z}
                     .Normalized();
    hit.node = const_cast<Node*>(n);
    hit.collider = const_cast<BoxCollider3D*>(this);
    return true;
}

bool SphereCollider3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Node* n = GetNode();
    const Vec3 s = n->LossyScale();
    // Absolute values, because a mirrored axis has negative scale: radius 0.5 under scale (1, -3,
    // 2) becomes 1.5.
    const float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    float t;
    Vec3 normal;
    if (!RayIntersectsSphere(ray, n->TransformPoint(center), r, maxDistance, t, normal)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = normal;
    hit.node = const_cast<Node*>(n);
    hit.collider = const_cast<SphereCollider3D*>(this);
    return true;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
    hits.clear();
    World3D* w = FindWorld();
    if (!w) return 0;
    for (const auto& h : w->colliders) {
        Collider3D* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        RaycastHit hit;
        if (c->Raycast(ray, maxDistance, hit)) hits.push_back(hit);
    }
    // Hits at equal distance come in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    World3D* w = FindWorld();
    if (!w) return false;
    bool any = false;
    for (const auto& h : w->colliders) {
        Collider3D* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        RaycastHit candidate;
        // The strict comparison lets the collider enabled first win a tie. Testing into
        // `candidate` keeps `hit` as the caller passed it when nothing is met.
        if (c->Raycast(ray, maxDistance, candidate) && (!any || candidate.distance < hit.distance)) {
            hit = candidate;
            any = true;
        }
    }
    return any;
}

}  // namespace reef
