/*
 * Turns looping off so that the system can stop by itself, and requests the stop callback that
 * hands the node back.
 */
#include "ui_effects/bhv_particles_ctrl.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "pools/bhv_easy_pool.h"

void BhvParticlesCtrl::OnCreate() {
    particle = GetComponent<reef::ParticleSystem>();
    if (reef::ParticleSystem* ps = particle.Get()) {
        ps->main.looping = false;
        ps->main.stopAction = reef::ParticleStopAction::Callback;
    }
}

void BhvParticlesCtrl::OnParticleSystemStopped() {
    reef::Node* node = GetNode();
    // Looked up at stop time; without a pool the node stays where it is.
    if (auto* pool = node->GetComponentInParent<BhvEasyPool>()) {
        pool->Put(node);
        return;
    }
    reef::Log::Warning("粒子位于对象池节点内，才能自动回收{}", node->Name());
}
