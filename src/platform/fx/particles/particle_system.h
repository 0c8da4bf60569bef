// A particle system component: a sprite emitter with bursts, a rate, an emission shape and
// colour and size over each particle's life, simulated in a pool allocated once.
//
// Life of a play: Play starts a cycle of `main.duration` seconds in which particles are
// emitted (looping systems start cycle after cycle). A non-looping system stops emitting at
// the end of its cycle and keeps playing until its last particle dies. Stop ends emission at
// once (optionally clearing the particles). When a play has ended and the last particle is
// gone, the system is stopped: `onStopped` fires, then the stop action runs. Deactivating
// the node ends a play silently and clears its particles.
//
// What the renderer reads, each frame after the update step:
//   Particles()[0 … ParticleCount()-1]: position, size (width of the drawn sprite),
//   rotation (degrees counter-clockwise), color (multiplies the sprite); oldest first, draw
//   in that order. Positions are node-local when main.simulationSpace is Local (draw them
//   through the node's LocalToWorld) and world units when it is World.
//   sprite: the image drawn for every particle (none: a plain square).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/fx/particles/particle_modules.h"

namespace reef {

struct Sprite;
struct ParticleEmitFrame;  // where the node is while particles are emitted

struct Particle {
    Vec2 position;       // see SimulationSpace
    Vec2 velocity;       // units per second
    float rotation = 0;  // degrees counter-clockwise
    float angularVelocity = 0;
    float startSize = 0;
    float size = 0;  // startSize × size over life
    Color startColor;
    Color color;         // startColor × colour over life
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds it lives
};

// Implemented by components that want to hear that the system on their node stopped while
// its stop action is Callback.
class ParticleStopHandler {
public:
    virtual ~ParticleStopHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

class ParticleSystem final : public Component {
    REEF_COMPONENT(ParticleSystem)
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleOverLifetime overLifetime;
    std::shared_ptr<const Sprite> sprite;
    Signal<> onStopped;  // a play has ended and its last particle died (any stop action)

    ParticleSystem() : Component(DrawRole::Particles) {}
    // A copy takes the settings; it starts stopped, without particles.
    ParticleSystem(const ParticleSystem& o);

    // Starts a play; with withChildren also the systems of active descendant nodes. A system
    // that is emitting already goes on as it is.
    void Play(bool withChildren = true);
    // Ends emission; particles live out their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every particle (emission goes on).
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `seconds` (the update step calls this with frame time).
    void Simulate(float seconds);

    bool IsPlaying() const { return playing_; }    // between Play and the end of the play
    bool IsEmitting() const { return emitting_; }  // within an emission cycle
    bool IsStopped() const { return !playing_ && count_ == 0; }
    // Playing or particles remain (in the descendants' systems too with withChildren).
    bool IsAlive(bool withChildren = true) const;
    float PlaybackTime() const { return time_; }  // seconds into the current cycle

    int ParticleCount() const { return count_; }
    std::span<const Particle> Particles() const {
        return {pool_.data(), static_cast<size_t>(count_)};
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void DeclareRefs(RefVisitor& v) override { v(onStopped); }

private:
    void PlayOne();
    void EnsurePool();
    void EmitOne(float cycleT, const ParticleEmitFrame& frame);
    void EmitOver(float from, float to, const ParticleEmitFrame& frame);
    ParticleEmitFrame MakeFrame() const;
    void AgeParticles(float dt);
    void EndOfPlayCheck();
    void NotifyStopped();

    std::vector<Particle> pool_;  // main.maxParticles entries; the first count_ are live
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool awaitingPlay_ = false;  // play-on-awake waits for the first frame after enable
    bool stopPending_ = false;   // a play ran; tell the listeners once it is fully over
    float time_ = 0;             // seconds into the cycle
    float rateCarry_ = 0;        // fraction of a particle owed by the rate
    ParticleRandom random_;
};

}  // namespace reef
