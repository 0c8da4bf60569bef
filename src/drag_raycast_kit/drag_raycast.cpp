/*
 * Casts rays from a dragged icon into the 3D scene and times how long an object counts as hit. The
 * dragger's OnUpdate casts on each update during a drag, even while the pointer rests; Cast hands
 * a hit to OnRaycastHit, which checks the tag and calls the receiver. Each hit restarts the
 * receiver's countdown, which its own OnUpdate runs down.
 */
#include "drag_raycast_kit/drag_raycast.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/fx/world3d/camera.h"
#include "platform/fx/world3d/collider3d.h"

namespace Brin::DragRaycast {

// ---------------------------------------------------------------- dragger

void UIDragRaycast::OnCreate() {
    if (!mIcon.Get()) mIcon = reef::Node::Create("icon", GetNode());
}

void UIDragRaycast::PlaceIcon(reef::Vec2 pointer) {
    if (reef::Node* icon = mIcon.Get()) {
        reef::Vec2 p = pointer + offset;
        icon->SetPosition({p.x, p.y, 0});
    }
}

void UIDragRaycast::Cast() {
    reef::Node* icon = mIcon.Get();
    reef::Camera* camera = reef::Camera::Main();
    if (!icon || !camera) return;
    reef::RaycastHit hit;
    if (reef::Physics::Raycast(camera->ScreenPointToRay(icon->Position().xy()), hit)) OnRaycastHit(hit);
}

void UIDragRaycast::OnBeginDrag(const reef::PointerEvent&) { isDragging = true; }

void UIDragRaycast::OnDrag(const reef::PointerEvent& e) {
    isDragging = true;
    PlaceIcon(e.position);
}

void UIDragRaycast::OnUpdate() {
    if (isDragging) Cast();
}

void UIDragRaycast::OnEndDrag(const reef::PointerEvent& e) {
    isDragging = false;
    PlaceIcon(e.position);
    // The last ray must leave from the release point, so it comes before the icon returns to its
    // parent's origin.
    Cast();
    if (reef::Node* icon = mIcon.Get()) icon->SetLocalPosition({0, 0, 0});
}

void UIDragRaycast::OnRaycastHit(const reef::RaycastHit& hit) {
    reef::Node* node = hit.GetNode();
    if (!node) return;
    IDragRaycastReceiver* receiver = node->GetComponent<IDragRaycastReceiver>();
    if (!receiver) return;
    const std::string tag = receiver->GetReceiveTag();
    if (!tag.empty() && std::find(emitTags.begin(), emitTags.end(), tag) == emitTags.end()) return;
    receiver->OnHitRayCast(hit);
}

// ---------------------------------------------------------------- receiver

void DragRaycastReceiver::OnHitRayCast(const reef::RaycastHit&) {
    onRaycastHit.Invoke();
    isRaycastHit = true;
    // With 0.1 s, the exit comes once no hit has arrived for that long.
    _hitKeepDuration = hitKeepDuration;
}

void DragRaycastReceiver::OnUpdate() {
    if (!isRaycastHit) return;
    _hitKeepDuration -= reef::Time::DeltaTime();
    if (_hitKeepDuration <= 0) {
        // Cleared before the signal, so listeners already see the ended state.
        isRaycastHit = false;
        onRaycastExit.Invoke();
    }
}

// ---------------------------------------------------------------- manager

namespace {
reef::Handle<DragRaycastManager> g_manager;
}

DragRaycastManager* DragRaycastManager::Instance() { return g_manager.Get(); }
void DragRaycastManager::OnCreate() {
    // The first live manager keeps the place; later ones do not replace it.
    if (!g_manager.Get()) g_manager = this;
}
void DragRaycastManager::OnDestroy() {
    // Destroying another manager leaves the registered one in place.
    if (g_manager.Get() == this) g_manager.Reset();
}

}  // namespace Brin::DragRaycast
