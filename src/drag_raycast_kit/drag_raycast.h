// A dragged screen icon that points at objects of the 3D scene. While UIDragRaycast is
// dragged, a ray goes every frame from the main camera through its icon's screen position;
// an object hit that carries a receiver (IDragRaycastReceiver) with a tag the dragger
// emits is told. DragRaycastReceiver turns the stream of hits into "hit" and, once the
// hits stop for hitKeepDuration, one "exit".
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/signal.h"
#include "platform/fx/world3d/ray.h"
#include "platform/ui/pointer_event.h"

namespace Brin::DragRaycast {

class IDragRaycastReceiver {
  public:
    virtual ~IDragRaycastReceiver() = default;
    // "" is reached by every dragger.
    virtual std::string GetReceiveTag() const = 0;
    virtual void OnHitRayCast(const reef::RaycastHit& hit) = 0;
};

class UIDragRaycast : public reef::Component,
                      public reef::IBeginDragHandler,
                      public reef::IDragHandler,
                      public reef::IEndDragHandler {
    REEF_COMPONENT(UIDragRaycast)
  public:
    reef::Handle<reef::Node> mIcon;   // follows the pointer; the ray goes through it
    reef::Vec2 offset;                // of the icon from the pointer, canvas units
    bool isDragging = false;
    std::vector<std::string> emitTags;  // receiver tags this dragger reaches

    // Tells the receiver on the node hit, when its tag is "" or one of emitTags.
    void OnRaycastHit(const reef::RaycastHit& hit);
    void OnRaycastHitCancel() {}

    void OnCreate() override;
    void OnUpdate() override;
    void OnBeginDrag(const reef::PointerEvent& e) override;
    void OnDrag(const reef::PointerEvent& e) override;
    void OnEndDrag(const reef::PointerEvent& e) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(mIcon); }

  private:
    void PlaceIcon(reef::Vec2 pointer);
    void Cast();
};

class DragRaycastReceiver : public reef::Component, public IDragRaycastReceiver {
    REEF_COMPONENT(DragRaycastReceiver)
  public:
    std::string receiveTag;
    reef::Signal<> onRaycastHit;   // at every hit
    reef::Signal<> onRaycastExit;  // once, when the hits have stopped
    bool isRaycastHit = false;
    float hitKeepDuration = 0.1f;  // seconds a hit lasts after the last ray

    std::string GetReceiveTag() const override { return receiveTag; }
    void OnHitRayCast(const reef::RaycastHit& hit) override;
    void OnCreate() override { _hitKeepDuration = 0; }
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(onRaycastHit, onRaycastExit); }

  private:
    float _hitKeepDuration = 0;
};

// A shared place for hits; it does nothing with them.
class DragRaycastManager : public reef::Component {
    REEF_COMPONENT(DragRaycastManager)
  public:
    static DragRaycastManager* Instance();
    void OnRaycastHit(const reef::RaycastHit&) {}
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Brin::DragRaycast
