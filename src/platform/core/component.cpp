/*
 * Turns changes of the enabled flag into OnEnable and OnDisable steps, and passes routines and
 * named calls to the engine with this component as their owner. A step is sent only for a created,
 * undestroyed component on an active node in a running scene; otherwise just the flag changes.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace reef {

// Node, lifecycle flags and engine order keep their defaults, so a copy starts unattached and not
// yet created.
Component::Component(const Component& o)
    : Object(o), enabled_(o.enabled_), drawRole_(o.drawRole_) {}

Component::~Component() {
    // The engine may already be gone when a component is destroyed.
    if (Engine* e = Engine::CurrentOrNull()) e->ForgetComponent(*this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    Node::NoteTreeChange();
    enabled_ = on;
    if (!created_ || destroyed_ || !node_ || !node_->ActiveInHierarchy()) return;
    if (!node_->GetScene() || !node_->GetScene()->IsRunning()) return;
    Engine& e = Engine::Current();
    if (on && !enableSent_) {
        // Set before the step runs, so a SetEnabled(false) made inside OnEnable sees it and sends
        // OnDisable.
        enableSent_ = true;
        e.MarkSteps(*this);
        e.Guard(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && enableSent_) {
        enableSent_ = false;
        e.MarkSteps(*this);
        e.Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && !destroyed_ && node_ && node_->ActiveInHierarchy() &&
           node_->GetScene() && node_->GetScene()->IsRunning();
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }

void Component::ScheduleCall(std::string_view name, float delay, std::function<void()> fn) {
    Engine::Current().ScheduleCall(*this, name, delay, 0, std::move(fn));
}
void Component::ScheduleRepeating(std::string_view name, float delay, float interval,
                                  std::function<void()> fn) {
    // An interval of 0 is what ScheduleCall() passes for a single run, so zero or less becomes a
    // tiny positive one.
    Engine::Current().ScheduleCall(*this, name, delay, interval > 0 ? interval : 1e-6f, std::move(fn));
}
void Component::CancelCall(std::string_view name) { Engine::Current().CancelCall(*this, name); }
void Component::CancelAllCalls() { Engine::Current().CancelCallsOf(*this); }
bool Component::IsCallScheduled(std::string_view name) const {
    return Engine::Current().IsCallScheduled(*this, name);
}

}  // namespace reef
