/*
 * Drives a sprite emitter from the per-frame update: frame time becomes one simulation step that
 * ages the live particles, walks the emission cycle for new ones and then checks whether the play
 * is over. Live particles fill the front of a pool, so emitting appends and ageing compacts in
 * place. Starting, stopping and clearing change only flags, counters and the random seed, while
 * the stop notification waits for the next step. Emission draws from one seeded sequence, so
 * reordering the draws changes how every seeded effect looks.
 */
#include "platform/fx/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"

namespace reef {

// The node's placement, taken once per step for world-space emission.
struct ParticleEmitFrame {
    bool world = false;
    Mat4 toWorld;
    float sizeScale = 1;
    float rotation = 0;  // degrees added to each particle's start rotation
};

namespace {

// Calls f on every particle system of the active descendants of `node` (not on node).
template <class N, class F>
void ForEachDescendant(N& node, F&& f) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        // An inactive child is skipped together with its whole subtree.
        if (!child->ActiveInHierarchy()) continue;
        for (int c = 0; c < child->ComponentCount(); ++c)
            if (auto* ps = dynamic_cast<ParticleSystem*>(child->ComponentAt(c))) f(*ps);
        ForEachDescendant(*child, f);
    }
}

}  // namespace

// Settings are listed by hand and play state keeps its defaults; a setting added to the class must
// be added here too, or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      overLifetime(o.overLifetime),
      sprite(o.sprite),
      onStopped(o.onStopped) {}

void ParticleSystem::Play(bool withChildren) {
    PlayOne();
    if (withChildren && GetNode())
        ForEachDescendant(*GetNode(), [](ParticleSystem& ps) { ps.PlayOne(); });
}

// If emission has ended but particles remain, a new cycle starts among them. The pending stop flag
// stays set, so the two overlapping plays end in a single notification.
void ParticleSystem::PlayOne() {
    awaitingPlay_ = false;
    if (emitting_) return;
    EnsurePool();
    playing_ = emitting_ = stopPending_ = true;
    time_ = 0;
    rateCarry_ = 0;
    random_.Seed(main.randomSeed);
}

// The pending stop flag is left alone: the next simulation step that finds no particles sends the
// notification, even after a clear, so listeners do not run inside this call.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    auto stop = [clear](ParticleSystem& ps) {
        ps.awaitingPlay_ = false;
        ps.playing_ = ps.emitting_ = false;
        if (clear) ps.count_ = 0;
    };
    stop(*this);
    if (withChildren && GetNode()) ForEachDescendant(*GetNode(), stop);
}

void ParticleSystem::Clear(bool withChildren) {
    count_ = 0;
    if (withChildren && GetNode())
        ForEachDescendant(*GetNode(), [](ParticleSystem& ps) { ps.count_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || count_ > 0) return true;
    bool alive = false;
    if (withChildren && GetNode())
        ForEachDescendant(*GetNode(),
                          [&alive](ParticleSystem& ps) { alive |= ps.playing_ || ps.count_ > 0; });
    return alive;
}

// Does not mark a stop as pending, so particles emitted on a system that never played die without
// a notification.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    const ParticleEmitFrame frame = MakeFrame();
    const float cycleT = time_ / std::max(main.duration, 1e-3f);
    for (int i = 0; i < count; ++i) EmitOne(cycleT, frame);
}

void ParticleSystem::EnsurePool() {
    const size_t want = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (pool_.size() != want) {
        pool_.resize(want);  // only when the setting changed
        // Shrinking the pool cuts off the newest particles, because the oldest come first.
        count_ = std::min(count_, static_cast<int>(want));
    }
}

ParticleEmitFrame ParticleSystem::MakeFrame() const {
    ParticleEmitFrame f;
    const Node* n = GetNode();
    if (main.simulationSpace != SimulationSpace::World || !n) return f;
    f.world = true;
    f.toWorld = n->LocalToWorld();
    const Vec3 s = n->LossyScale();
    // Particle size is a single number, so the larger axis counts, without its sign: a scale of
    // (2, -3) gives 3.
    f.sizeScale = std::max(std::fabs(s.x), std::fabs(s.y));
    f.rotation = n->Euler().z;
    return f;
}

void ParticleSystem::EmitOne(float cycleT, const ParticleEmitFrame& frame) {
    if (count_ >= static_cast<int>(pool_.size())) return;
    ParticleRandom& r = random_;
    const float lifetime = main.startLifetime.Evaluate(cycleT, r.Next01());
    // Tested before a slot is taken, so a dropped particle uses one random draw and no pool space.
    // It also keeps the division by lifetime in AgeParticles away from zero.
    if (lifetime <= 0) return;
    // The slot may still hold a dead particle, so every field has to be written below.
    Particle& p = pool_[count_++];
    p.age = 0;
    p.lifetime = lifetime;
    const float speed = main.startSpeed.Evaluate(cycleT, r.Next01());
    p.startSize = main.startSize.Evaluate(cycleT, r.Next01()) * frame.sizeScale;
    p.rotation = main.startRotation.Evaluate(cycleT, r.Next01()) + frame.rotation;
    p.angularVelocity = overLifetime.angularVelocity.Evaluate(cycleT, r.Next01());
    p.startColor = main.startColor;

    Vec2 pos, dir;
    switch (shape.shape) {
        case EmitterShape::Point: {
            float a = r.Next01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case EmitterShape::Circle: {
            float a = r.Next01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly by area: a draw of 0.25 lands at half the
            // radius, and the inner half-radius disc holds a quarter of the area.
            float d = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(r.Next01());
            pos = dir * d;
            break;
        }
        case EmitterShape::Cone: {
            float axis = shape.direction * kDeg2Rad;
            // The draw is mapped to -1…1 around the axis: direction 90 with angle 25 gives
            // headings from 65 to 115 degrees.
            float a = axis + (r.Next01() * 2 - 1) * shape.angle * kDeg2Rad;
            dir = {std::cos(a), std::sin(a)};
            Vec2 across{-std::sin(axis), std::cos(axis)};
            pos = across * ((r.Next01() * 2 - 1) * shape.radius);
            break;
        }
    }
    p.velocity = dir * speed;
    p.position = pos;
    if (frame.world) {
        // The position takes the node's translation, the velocity only its rotation and scale.
        p.position = frame.toWorld.MultiplyPoint(Vec3(pos)).xy();
        p.velocity = frame.toWorld.MultiplyVector(Vec3(p.velocity)).xy();
    }
    // New particles are not aged in the step that emits them, so their first drawn size and colour
    // come from here.
    p.size = p.startSize * overLifetime.size.Evaluate(0);
    p.color = p.startColor * overLifetime.color.Evaluate(0);
}

void ParticleSystem::EmitOver(float from, float to, const ParticleEmitFrame& frame) {
    const float duration = std::max(main.duration, 1e-3f);
    const float cycleT = from / duration;
    rateCarry_ +=
        std::max(0.0f, emission.rateOverTime.Evaluate(cycleT, random_.Next01())) * (to - from);
    // Whole particles are emitted and the fraction is carried on: rate 10 at 0.016 s adds 0.16 a
    // step, so the seventh step reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    // The span includes its start but not its end, so a burst on the border between two steps
    // fires once and a burst at time 0 fires as the cycle begins.
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && b.time < to) n += std::max(b.count, 0);
    for (int i = 0; i < n; ++i) EmitOne(cycleT, frame);
}

void ParticleSystem::AgeParticles(float dt) {
    const bool hasColor = !overLifetime.color.keys.empty();
    const bool hasSize = !overLifetime.size.keys.empty();
    int w = 0;
    for (int i = 0; i < count_; ++i) {
        // Works on a copy; the write index never passes the read index, so no unread particle is
        // overwritten.
        Particle p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;  // died: the later ones move down, keeping order
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float t = p.age / p.lifetime;
        p.size = hasSize ? p.startSize * overLifetime.size.Evaluate(t) : p.startSize;
        p.color = hasColor ? p.startColor * overLifetime.color.Evaluate(t) : p.startColor;
        pool_[w++] = p;
    }
    count_ = w;
}

// Ageing comes before emission so that new particles start at age 0. With a zero step nothing
// moves or is emitted, but the end of play is still checked.
void ParticleSystem::Simulate(float dt) {
    EnsurePool();
    if (dt > 0 && count_ > 0) AgeParticles(dt);
    if (emitting_ && dt > 0) {
        const float duration = std::max(main.duration, 1e-3f);
        const ParticleEmitFrame frame = MakeFrame();
        float remaining = dt;
        // Walk cycle by cycle so that each cycle's bursts fire, even on a long frame.
        for (int guard = 0; emitting_ && remaining > 0 && guard < 64; ++guard) {
            // With duration 0.2, time 0.1 and a step of 0.5, the spans are 0.1, 0.2 and 0.2
            // seconds. The guard ends the walk after 64 spans and drops the time left over, which
            // bounds the work for tiny durations.
            const float end = std::min(time_ + remaining, duration);
            if (emission.enabled) EmitOver(time_, end, frame);
            remaining -= end - time_;
            time_ = end;
            if (time_ >= duration) {
                if (main.looping) {
                    time_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    EndOfPlayCheck();
}

// The playing flag is settled first so that a play can end and notify in the same step. The
// pending flag is cleared before listeners run, so a Play from a listener can arm it again.
void ParticleSystem::EndOfPlayCheck() {
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
    if (stopPending_ && !playing_ && count_ == 0) {
        stopPending_ = false;
        NotifyStopped();
    }
}

void ParticleSystem::NotifyStopped() {
    // A listener may destroy this component, so its id is kept on the stack and looked up before
    // members are touched again.
    const ObjectId self = Id();
    onStopped.Invoke();
    if (!Object::Find(self)) return;
    Node* node = GetNode();
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            node->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Node::Destroy(node);
            break;
        case ParticleStopAction::Callback: {
            Engine* engine = Engine::CurrentOrNull();
            for (int i = 0; i < node->ComponentCount(); ++i) {
                Component* c = node->ComponentAt(i);
                auto* h = dynamic_cast<ParticleStopHandler*>(c);
                if (!h) continue;
                if (engine) {
                    engine->Guard(*c, "OnParticleSystemStopped",
                                  [h] { h->OnParticleSystemStopped(); });
                } else {
                    h->OnParticleSystemStopped();
                }
                // A handler can destroy the system as well, so the check is repeated after each
                // call.
                if (!Object::Find(self)) return;
            }
            break;
        }
    }
}

void ParticleSystem::OnEnable() { awaitingPlay_ = main.playOnAwake; }

void ParticleSystem::OnDisable() {
    // Dropping the pending flag is what keeps deactivation silent.
    playing_ = emitting_ = awaitingPlay_ = stopPending_ = false;
    count_ = 0;
}

void ParticleSystem::OnUpdate() {
    // The setting is read again here, so switching it off between enabling and the first update
    // cancels the start.
    if (awaitingPlay_ && main.playOnAwake) PlayOne();
    awaitingPlay_ = false;
    float dt = main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt * main.simulationSpeed);
}

}  // namespace reef
