// Makes the particle system of its node play once and, when it has stopped, returns the
// node to the nearest enclosing pool.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/fx/particles/particle_system.h"

class BhvParticlesCtrl : public reef::Component, public reef::ParticleStopHandler {
    REEF_COMPONENT(BhvParticlesCtrl)

  public:
    reef::Handle<reef::ParticleSystem> particle;  // the system of this node, at creation

    void OnCreate() override;
    void OnParticleSystemStopped() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(particle); }
};
