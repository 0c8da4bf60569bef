/*
 * Reads skeleton JSON into plain structs and answers the name lookups and key sampling done on
 * them. ParseSkeleton walks the armatures, reading bones, then slots, then animations, and turns
 * bone names into indices on the way, so posing needs no name lookups. The readers also establish
 * what posing relies on: parents before children, valid bone indices, and keys sorted with no two
 * at the same time.
 */
#include "platform/fx/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace reef {

// Times before the first key or after the last hold the end values. Between keys (0, 10) and (2,
// 20), t = 0.5 gives 10 + 10 * 0.25 = 12.5. The division needs distinct key times, which
// ReadAnimations ensures.
float KeyTrack::Sample(float t, float fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t < b.t) {
            const Key& a = keys[i - 1];
            return a.value + (b.value - a.value) * ((t - a.t) / (b.t - a.t));
        }
    }
    return keys.back().value;
}

int ArmatureData::FindBone(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

// Slot names may repeat, since ReadSlots doesn't check them; the first in drawing order is found.
int ArmatureData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationData* ArmatureData::FindAnimation(std::string_view n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

const ArmatureData* SkeletonData::FindArmature(std::string_view n) const {
    for (const auto& a : armatures)
        if (a.name == n) return &a;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// A finite number member, or the fallback.
float Num(const Json& j, const char* key, float fallback) {
    // find() returns end() on a value that isn't an object, so no type check is needed first.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}

std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The result points into `j` and is valid only while that document lives unchanged.
const Json* Array(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? &*it : nullptr;
}

void ReadBones(const Json& arm, ArmatureData& out, float scale, std::string_view src) {
    const Json* bones = Array(arm, "bones");
    if (!bones) return;
    for (const Json& b : *bones) {
        BoneData bone;
        // An entry that isn't an object gets an empty name and so is skipped below.
        bone.name = b.is_object() ? Str(b, "name") : "";
        if (bone.name.empty() || out.FindBone(bone.name) >= 0) {
            Log::Warning("{}: bone without a name or with a taken name skipped", src);
            continue;
        }
        if (std::string parent = Str(b, "parent"); !parent.empty()) {
            // Only bones already read can be found, so a parent listed later counts as unknown.
            // This keeps every parent index below the bone's own, as the single pass in
            // ArmatureDisplay::Pose requires.
            bone.parent = out.FindBone(parent);
            if (bone.parent < 0)
                Log::Warning("{}: bone \"{}\" names the unknown parent \"{}\"; made a root", src,
                             bone.name, parent);
        }
        // Only the lengths take the load scale; rotation and the scale factors have no unit of
        // length.
        bone.rest = {Num(b, "x", 0) * scale, Num(b, "y", 0) * scale, Num(b, "rotation", 0),
                     Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
        out.bones.push_back(std::move(bone));
    }
}

void ReadSlots(const Json& arm, ArmatureData& out, float scale, std::string_view src) {
    const Json* slots = Array(arm, "slots");
    if (!slots) return;
    for (const Json& s : *slots) {
        if (!s.is_object()) continue;
        SlotData slot;
        slot.name = Str(s, "name");
        slot.bone = out.FindBone(Str(s, "bone"));
        if (slot.bone < 0) {
            Log::Warning("{}: slot \"{}\" names an unknown bone; skipped", src, slot.name);
            continue;
        }
        slot.region = Str(s, "region");
        if (slot.region.empty()) slot.region = slot.name;
        slot.x = Num(s, "x", 0) * scale;
        slot.y = Num(s, "y", 0) * scale;
        slot.rotation = Num(s, "rotation", 0);
        out.slots.push_back(std::move(slot));
    }
}

void ReadAnimations(const Json& arm, ArmatureData& out, float scale, std::string_view src) {
    static const char* const kChannelNames[kChannelCount] = {"x", "y", "rotation", "scaleX",
                                                             "scaleY"};
    const Json* anims = Array(arm, "animations");
    if (!anims) return;
    for (const Json& a : *anims) {
        if (!a.is_object()) continue;
        AnimationData anim;
        anim.name = Str(a, "name");
        // A missing count plays once; a negative one becomes 0, which loops.
        anim.playTimes = std::max(0, static_cast<int>(Num(a, "playTimes", 1)));
        // Latest key time over all the timelines kept, used when the animation gives no usable
        // duration.
        float lastKey = 0;
        if (const Json* bones = Array(a, "bones")) {
            for (const Json& tl : *bones) {
                if (!tl.is_object()) continue;
                BoneTimeline timeline;
                timeline.bone = out.FindBone(Str(tl, "bone"));
                if (timeline.bone < 0) {
                    Log::Warning("{}: animation \"{}\" keys an unknown bone; skipped", src,
                                 anim.name);
                    continue;
                }
                if (const Json* frames = Array(tl, "frames")) {
                    for (const Json& f : *frames) {
                        if (!f.is_object()) continue;
                        const float t = std::max(0.0f, Num(f, "t", 0));
                        lastKey = std::max(lastKey, t);
                        for (int c = 0; c < kChannelCount; ++c) {
                            // A frame may carry just some of the channels. A missing one gets no
                            // key, so sampling interpolates across the gap, and a channel without
                            // any keys leaves the rest pose as it is.
                            auto it = f.find(kChannelNames[c]);
                            if (it == f.end() || !it->is_number()) continue;
                            float v = it->get<float>();
                            if (!std::isfinite(v)) continue;
                            if (c == kChannelX || c == kChannelY) v *= scale;
                            timeline.channels[c].keys.push_back({t, v});
                        }
                    }
                }
                for (auto& ch : timeline.channels) {
                    // The sort must be stable: equal times keep their file order, which decides
                    // the key that survives below.
                    std::stable_sort(
                        ch.keys.begin(), ch.keys.end(),
                        [](const KeyTrack::Key& x, const KeyTrack::Key& y) { return x.t < y.t; });
                    // Two keys at one time would divide by zero; the later one wins.
                    auto last = std::unique(
                        ch.keys.rbegin(), ch.keys.rend(),
                        [](const KeyTrack::Key& x, const KeyTrack::Key& y) { return x.t == y.t; });
                    // Running unique in reverse packs the survivors at the back, so the leftovers
                    // to erase are at the front. Times 0, 1, 1, 2 leave the last three places
                    // holding 0, the second 1, and 2, and last.base() points at the first of them.
                    ch.keys.erase(ch.keys.begin(), last.base());
                }
                anim.bones.push_back(std::move(timeline));
            }
        }
        anim.duration = Num(a, "duration", lastKey);
        // A negative duration falls back to the last key; an explicit 0 is kept, and AdvanceTime
        // handles it without dividing.
        if (anim.duration < 0) anim.duration = lastKey;
        out.animations.push_back(std::move(anim));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> ParseSkeleton(std::string_view text, float scale,
                                            std::string_view src) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the null return below.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    const Json* armatures = root.is_object() ? Array(root, "armatures") : nullptr;
    if (!armatures) {
        Log::Warning("{}: not a skeleton (no \"armatures\" list)", src);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = Str(root, "name");
    data->frameRate = Num(root, "frameRate", 24);
    // The lengths are already multiplied by this; it is kept because ArmatureDisplay needs it to
    // size the regions.
    data->scale = scale;
    for (const Json& a : *armatures) {
        if (!a.is_object()) continue;
        ArmatureData arm;
        arm.name = Str(a, "name");
        // Bones come first because the other two readers look up bone names in `arm`.
        ReadBones(a, arm, scale, src);
        ReadSlots(a, arm, scale, src);
        ReadAnimations(a, arm, scale, src);
        data->armatures.push_back(std::move(arm));
    }
    return data;
}

}  // namespace reef
