// One-shot particle effects that end themselves: play after a delay, give the particles
// their longest lifetime, then hide, pool or destroy the node.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

// What becomes of an effect node once its particles are done.
enum class E_ParticleType : int32_t {
    Visible = 0,  // deactivated
    Pool = 1,     // handed to the scene pools under the name given to Play
    Destroy = 2,  // destroyed
};

class BhvParticle : public reef::Component {
    REEF_COMPONENT(BhvParticle)

  public:
    E_ParticleType particleType = E_ParticleType::Pool;
    float delayPlayTime = 0;     // seconds between Play and the particles
    float mParticleMaxTime = 0;  // how long the effect plays; computed at creation
    std::string mPoolName;       // pool to return to, set by Play

    // Activates the node and plays the effect; `poolName` is where a Pool effect goes back
    // to (an empty or unknown name destroys it).
    void Play(std::string_view poolName);
    // The longest constant start lifetime among the emitting systems of this subtree.
    void CalculatePSTime();

    void OnCreate() override { CalculatePSTime(); }

  private:
    reef::Routine PlayRoutine();
};
