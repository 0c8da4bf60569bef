/*
 * Requests the stop callback at start and destroys the node from one handler, reached directly for
 * a system on this node and through a listener for one elsewhere.
 */
#include "ui_effects/partical_effect_call_back.h"

#include "platform/core/node.h"

reef::ParticleMainModule* particalEffectCallBack::mainModule() const {
    reef::ParticleSystem* system = ps.Get();
    return system ? &system->main : nullptr;
}

void particalEffectCallBack::OnStart() {
    if (!ps) ps = GetComponent<reef::ParticleSystem>();
    reef::ParticleSystem* system = ps.Get();
    if (!system) return;
    system->main.stopAction = reef::ParticleStopAction::Callback;
    // The engine tells only handlers on the system's own node; listen to any other one.
    if (system->GetNode() != GetNode())
        listener_ = system->onStopped.AddListener([this] { OnParticleSystemStopped(); });
}

// The listener captures this component, so it must be removed when the watched system outlives it.
// For a system on the same node listener_ stays 0.
void particalEffectCallBack::OnDestroy() {
    if (reef::ParticleSystem* system = ps.Get(); system && listener_)
        system->onStopped.RemoveListener(listener_);
}

void particalEffectCallBack::OnParticleSystemStopped() { reef::Node::Destroy(GetNode()); }
