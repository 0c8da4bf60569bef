// Small value types shared by the tween handles, the creators and the service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/inline_function.h"

namespace reef {

// Callbacks keep captures of up to 48 bytes inline: hooking a tween allocates nothing.
using TweenCallback = InlineFunction<void()>;
// A custom curve: linear progress 0…1 in, eased progress out.
using EaseFunction = std::function<float(float)>;

// How a tween with several loops plays its next loop.
enum class LoopMode : uint8_t {
    Restart,      // back to the start value each time
    Yoyo,         // forwards, then backwards, then forwards…
    Incremental,  // each loop continues from where the last one ended
};

// How rotations reach their target angles.
enum class RotateMode : uint8_t {
    Shortest,   // each Euler angle turns the short way (at most 180 degrees)
    FullAngle,  // angles interpolate as written: 0 → 720 turns twice
};

enum class PathKind : uint8_t { Linear, CatmullRom };

// Where the waypoints of a path live.
enum class PathSpace : uint8_t { World, Local };

struct PathOptions {
    PathKind kind = PathKind::Linear;
    PathSpace space = PathSpace::World;
    bool closed = false;     // a last segment runs back to the start point
    bool relative = false;   // waypoints are offsets from the start point
    int resolution = 10;     // samples per segment for the length table of curved paths
    bool facePath = false;   // turn about z so the node's +x looks along the path
    float facingOffset = 0;  // degrees added to that heading
};

// What a tween is filed under: an engine object (node, component), a number or a text.
// Queries take a tag by value; a text tag only views its text.
struct TweenTag {
    enum class Kind : uint8_t { None, Object, Number, Text };
    Kind kind = Kind::None;
    ObjectId object;
    int64_t number = 0;
    std::string_view text;

    TweenTag() = default;
    TweenTag(const Object* o)
        : kind(o ? Kind::Object : Kind::None), object(o ? o->Id() : ObjectId{}) {}
    TweenTag(ObjectId id) : kind(id ? Kind::Object : Kind::None), object(id) {}
    template <class T>
    TweenTag(const Handle<T>& h) : TweenTag(h.Id()) {}
    TweenTag(int n) : kind(Kind::Number), number(n) {}
    TweenTag(int64_t n) : kind(Kind::Number), number(n) {}
    TweenTag(std::string_view s) : kind(Kind::Text), text(s) {}
    TweenTag(const char* s) : kind(Kind::Text), text(s) {}
    TweenTag(const std::string& s) : kind(Kind::Text), text(s) {}
};

// A tween's place in its service's pool: slot index and the slot's generation.
struct TweenRef {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 names no tween
};

}  // namespace reef
