// Settings of a particle system, grouped as the emitter uses them. Plain data: set them in
// scene code, copy them with templates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/fx/particles/particle_value.h"

namespace reef {

// Space the particles live in once emitted.
enum class SimulationSpace {
    Local,  // positions in the system node's local units: particles move with the node
    World,  // positions in world units: particles stay where they were emitted
};

// What happens to the node once the system has stopped and its last particle died.
enum class ParticleStopAction {
    None,
    Disable,   // the node is deactivated
    Destroy,   // the node is destroyed (end of frame)
    Callback,  // OnParticleSystemStopped() of every ParticleStopHandler on the node
};

struct ParticleMainModule {
    float duration = 1;       // seconds of one emission cycle
    bool looping = true;      // start a new cycle after `duration`
    bool playOnAwake = true;  // play on the first frame after the node becomes active
    ParticleValue startLifetime = ParticleValue::Of(1);  // seconds
    ParticleValue startSpeed = ParticleValue::Of(100);   // units per second
    ParticleValue startSize = ParticleValue::Of(32);     // units (sprite drawn this wide)
    ParticleValue startRotation = ParticleValue::Of(0);  // degrees counter-clockwise
    Color startColor = Color::White();
    Vec2 gravity;  // units per second², in the simulation space's axes
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 200;     // size of the particle pool; emission beyond it is dropped
    float simulationSpeed = 1;  // multiplies frame time
    bool useUnscaledTime = false;
    uint32_t randomSeed = 1;  // each Play restarts the random sequence from here
    ParticleStopAction stopAction = ParticleStopAction::None;
};

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct ParticleEmissionModule {
    bool enabled = true;
    ParticleValue rateOverTime = ParticleValue::Of(10);  // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class EmitterShape {
    Point,   // from the centre in every direction
    Circle,  // from inside the circle (or its edge), moving outward
    Cone,    // from a line across the axis, moving within `angle` of the axis
};

struct ParticleShapeModule {
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;           // circle radius; half-width of the cone's base line
    float angle = 25;           // cone: most degrees away from the axis
    float direction = 90;       // cone axis, degrees counter-clockwise from +x (90: up)
    bool emitFromEdge = false;  // circle: start on the rim instead of inside
};

struct ParticleOverLifetime {
    ParticleValue angularVelocity = ParticleValue::Of(0);  // degrees per second, drawn per particle
    ParticleGradient color;  // multiplies startColor over each particle's life
    ParticleCurve size;      // multiplies its start size over its life
};

}  // namespace reef
