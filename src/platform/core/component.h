// Components: the behaviour attached to nodes.
//
// Lifecycle, in order: OnCreate (the first time the node is active in a running scene),
// OnEnable (each time it becomes active and enabled), OnStart (once, before its first
// OnUpdate), OnUpdate and OnLateUpdate (each frame while active and enabled), OnDisable,
// OnDestroy (exactly once, for components that were created), OnQuit (application quit).
// OnSuspend comes between frames when the application may not come back (a browser page
// hidden or closing): the moment to write what must outlive it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/refs.h"

namespace reef {

class Node;
class Engine;
class Routine;
using RoutineId = uint32_t;

// What the draw walk makes of a component. Fixed by the component's class when it is made,
// so the walk reads a byte instead of asking each component for its type.
enum class DrawRole : uint8_t {
    None,            // not drawn
    Ui,              // a UiComponent (its Role() says which)
    Particles,       // ParticleSystem
    Armature,        // ArmatureDisplay
    SpriteRenderer,  // SpriteRenderer
    QuadRenderer,    // QuadRenderer
    TextMesh,        // TextMesh
    MeshRenderer,    // MeshRenderer (draws its node's TextMesh)
    Shadow,          // Shadow and Outline
    Effect,          // UIEffect
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node* GetNode() const { return node_; }
    DrawRole GetDrawRole() const { return drawRole_; }
    // Type name for logs and singleton nodes ("AudioManager").
    virtual const char* TypeName() const { return "Component"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its node active in a running scene.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    // Removed or destroyed this frame: it goes at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Shortcuts to the owning node's component lookups.
    template <class T>
    T* GetComponent() const;

    // Routines (coroutines) owned by this component; they stop when the node is
    // deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls stored under a name, run after a delay of game time; dropped with the node.
    void ScheduleCall(std::string_view name, float delay, std::function<void()> fn);
    // Runs after `delay`, then every `interval` seconds until cancelled.
    void ScheduleRepeating(std::string_view name, float delay, float interval, std::function<void()> fn);
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    bool IsCallScheduled(std::string_view name) const;

    // Lifecycle steps; public so that systems and tests can reach them through the engine,
    // but called only by the engine.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A type without its own per-frame steps lands in these once; the loop skips it after.
    virtual void OnUpdate() { noUpdate_ = true; }
    virtual void OnLateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnSuspend() {}
    // A 2D trigger on this node started to overlap one on `other`.
    virtual void OnTriggerContact(Node& /*other*/) {}

    // Lists every Handle field (and Signal) so copies of templates can remap them.
    virtual void DeclareRefs(RefVisitor&) {}
    // A heap copy of this component (fields copied, not attached); REEF_COMPONENT writes it.
    virtual Component* CloneRaw() const { return nullptr; }

protected:
    explicit Component(DrawRole role) : drawRole_(role) {}

private:
    friend class Node;
    friend class Engine;
    friend struct NodeCopier;
    Node* node_ = nullptr;
    bool noUpdate_ = false;      // the type has no OnUpdate of its own
    bool noLateUpdate_ = false;  // nor an OnLateUpdate
    bool enabled_ = true;
    bool created_ = false;    // OnCreate has run
    bool started_ = false;    // OnStart has run
    bool enableSent_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;  // OnDestroy has run or is about to
    bool pendingDestroy_ = false;
    int order_ = -1;  // index in the engine's creation-ordered list
    DrawRole drawRole_ = DrawRole::None;
};

}  // namespace reef

// Declares a component type: its name and how it copies itself. Put it first in the class.
#define REEF_COMPONENT(T)                                                     \
public:                                                                       \
    static constexpr const char* StaticTypeName() { return #T; }              \
    const char* TypeName() const override { return #T; }                      \
    ::reef::Component* CloneRaw() const override { return new T(*this); }     \
                                                                              \
private:

// A component that cannot be copied into templates (holds unique resources).
#define REEF_COMPONENT_NOCOPY(T)                                              \
public:                                                                       \
    static constexpr const char* StaticTypeName() { return #T; }              \
    const char* TypeName() const override { return #T; }                      \
                                                                              \
private:
