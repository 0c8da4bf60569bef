// Destroys its node once a particle system has stopped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"
#include "platform/fx/particles/particle_system.h"

class particalEffectCallBack : public reef::Component, public reef::ParticleStopHandler {
    REEF_COMPONENT(particalEffectCallBack)

  public:
    reef::Handle<reef::ParticleSystem> ps;  // the system watched; this node's when unset

    // Main settings of the watched system (null without one).
    reef::ParticleMainModule* mainModule() const;

    void OnStart() override;
    void OnDestroy() override;
    void OnParticleSystemStopped() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(ps); }

  private:
    reef::ListenerId listener_ = 0;  // on a system of another node: its stop signal
};
