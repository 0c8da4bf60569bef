// The pooled state of one tween or sequence. Internal to the tween service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"

namespace reef::tween_detail {

constexpr uint32_t kNoParent = 0xffffffffu;

enum class Kind : uint8_t { Interval, Value, Vector, Jump, Punch, Shake, Path, Sequence };

// The node property a node tween drives.
enum class Property : uint8_t { WorldPosition, LocalPosition, LocalScale, WorldEuler, LocalEuler };

// How liveness of a target or id object is judged: a node or a component's node that is
// waiting for deferred destruction counts as gone.
enum class ObjectKind : uint8_t { Other, Node, Component };

// One part of a sequence: a tween (child) or a callback (index into `calls`).
struct SequencePart {
    double at = 0;
    uint32_t child = 0;
    uint32_t childGeneration = 0;  // 0: a callback
    uint32_t call = 0;
};

// The cold part of a record: settings read at creation and start, rare callbacks, paths and
// sequences. Kept apart so the frame step streams through small hot records.
struct RecordMore {
    EaseFunction curve;
    TweenCallback onUpdate;
    double given[4] = {0, 0, 0, 0};  // the value passed at creation (end, offset, strength…)
    float power = 0;                 // jump power; punch swings
    int count = 1;                   // jumps; shake jolts
    float elasticity = 1;            // punches
    float randomness = 90;           // shakes, degrees
    uint64_t seed = 0;
    double lastDriven = -1;  // sequence parts: last clock the sequence gave this part
    int64_t idNumber = 0;
    std::string idText;
    std::function<void(double*)> read;
    TweenCallback onStart, onLoop, onComplete, onKill;

    // --- paths: points[0] is the start point
    std::vector<Vec3> points;
    std::vector<float> lengths;  // cumulative length at each sample
    PathOptions path;

    // --- sequences
    std::vector<SequencePart> parts;
    std::vector<TweenCallback> calls;
    double length = 0;     // end of the timeline as built
    double lastAt = 0;     // start of the last added part (Join)
    double position = -1;  // timeline position last applied (-1: before the start)
};

struct Record {
    // Hot fields first: a running tween's frame step reads the first three cache lines only.

    // --- identity and state
    uint32_t generation = 0;
    uint32_t parent = kNoParent;  // owning sequence, or kNoParent for a top-level tween
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool done = false;  // reached its end (kept alive by KeepWhenDone, or a sequence part)
    bool completeFired = false;
    bool keep = false;
    bool relative = false;
    bool from = false;
    bool unscaled = false;
    bool pooled = false;         // back in the free list
    bool hasCurve = false;       // `curve` is set
    bool hasUpdateHook = false;  // `onUpdate` is set
    Kind kind = Kind::Interval;
    Property property = Property::LocalPosition;
    uint8_t axes = 7;        // bit 0 x, bit 1 y, bit 2 z
    uint8_t valueCount = 1;  // channels of a generic value
    LoopMode loopMode = LoopMode::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    Ease ease = Ease::OutQuad;
    bool snapping = false;
    bool fadeOut = true;
    ObjectKind targetKind = ObjectKind::Other;
    TweenTag::Kind idKind = TweenTag::Kind::None;
    ObjectKind idObjectKind = ObjectKind::Other;
    float overshoot = kBackOvershoot;

    // --- time
    double clock = 0;  // seconds since creation, delay included
    double delay = 0;
    double duration = 0;         // one loop
    double inverseDuration = 0;  // 1 / duration, set when the tween starts (saves divisions)
    int loops = 1;               // -1: forever
    int loop = 0;                // loop being played

    // --- values
    double a[4] = {0, 0, 0, 0};  // start, read when the tween starts
    double b[4] = {0, 0, 0, 0};  // end

    // --- objects
    ObjectId target;
    ObjectId idObject;

    std::function<void(const double*)> write;

    RecordMore* more = nullptr;  // the cold part, fixed per slot
};

}  // namespace reef::tween_detail
