/*
 * Runs a one-shot effect from start to finish. Creation measures the longest particle lifetime and
 * stores it; Play starts a routine that waits out the delay, starts the particles, waits the
 * stored time and then ends the node as particleType says. A lifetime changed after creation
 * counts only once CalculatePSTime has run again.
 */
#include "ui_effects/bhv_particle.h"

#include <algorithm>
#include <vector>

#include "platform/core/node.h"
#include "platform/fx/particles/particle_system.h"
#include "pools/easy_pool_mgr.h"

using reef::ParticleSystem;
using reef::ParticleValueMode;

namespace {

// A wait of `seconds`, but always at least one frame.
reef::Routine WaitAtLeastAFrame(float seconds) {
    if (seconds > 0)
        co_await reef::WaitSeconds{seconds};
    else
        co_await reef::NextFrame{};
}

}  // namespace

void BhvParticle::CalculatePSTime() {
    // A constant 2, a random 1 to 3 and a curve together give 3. With only curves, or no emitting
    // system, the result stays 0 and PlayRoutine ends the effect one frame after starting it.
    mParticleMaxTime = 0;
    std::vector<ParticleSystem*> systems;
    GetNode()->GetComponentsInChildren<ParticleSystem>(systems);
    for (ParticleSystem* ps : systems) {
        if (!ps->emission.enabled) continue;
        const reef::ParticleValue& life = ps->main.startLifetime;
        float t = 0;  // a curve lifetime counts as none
        if (life.mode == ParticleValueMode::Constant) t = life.constant;
        if (life.mode == ParticleValueMode::RandomBetween) t = std::max(life.min, life.max);
        mParticleMaxTime = std::max(mParticleMaxTime, t);
    }
}

void BhvParticle::Play(std::string_view poolName) {
    mPoolName = poolName;
    GetNode()->SetActive(true);
    StartRoutine(PlayRoutine());
}

reef::Routine BhvParticle::PlayRoutine() {
    co_await WaitAtLeastAFrame(delayPlayTime);
    // A node without a particle system of its own starts nothing here but still goes through the
    // wait and the ending.
    if (auto* ps = GetComponent<ParticleSystem>()) ps->Play(true);
    co_await WaitAtLeastAFrame(mParticleMaxTime);
    reef::Node* node = GetNode();
    switch (particleType) {
        case E_ParticleType::Visible:
            node->SetActive(false);
            break;
        case E_ParticleType::Pool:
            if (EasyPoolMgr* mgr = EasyPoolMgr::I.Get())
                mgr->PutTarget(mPoolName, node);
            else
                reef::Node::Destroy(node);  // no pools in this scene: same as an unknown name
            break;
        case E_ParticleType::Destroy:
            reef::Node::Destroy(node);
            break;
    }
}
