// Skeletal figure data as loaded from "<name>_ske.json" (see docs/formats.md), already
// multiplied by the scale it was loaded at. Immutable once loaded; shared by every armature
// built from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/sprite_atlas.h"

namespace reef {

// A pose relative to the parent: position (scaled units), rotation (degrees ccw), scale.
struct BoneTransform {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    BoneTransform rest;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string region;  // sprite name in the texture atlas
    float x = 0, y = 0;  // offset from the bone (scaled units)
    float rotation = 0;  // degrees ccw
};

// Keys of one channel of one bone, sorted by time; linear in between, held outside.
struct KeyTrack {
    struct Key {
        float t, value;
    };
    std::vector<Key> keys;
    bool Empty() const { return keys.empty(); }
    float Sample(float t, float fallback) const;
};

enum BoneChannel {
    kChannelX,
    kChannelY,
    kChannelRotation,
    kChannelScaleX,
    kChannelScaleY,
    kChannelCount
};

struct BoneTimeline {
    int bone = 0;
    KeyTrack channels[kChannelCount];  // x, y, rotation add to the rest pose; scales multiply
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds of one play
    int playTimes = 1;   // plays before it ends; 0 loops for ever
    std::vector<BoneTimeline> bones;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // drawing order: the last on top
    std::vector<AnimationData> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const AnimationData* FindAnimation(std::string_view name) const;
};

struct SkeletonData {
    std::string name;  // the data set's name (its alias when loaded with one)
    float frameRate = 24;
    float scale = 1;  // the scale it was loaded at
    std::vector<ArmatureData> armatures;

    const ArmatureData* FindArmature(std::string_view name) const;
};

// The regions a figure draws, with the scale the atlas was loaded at.
struct SkeletonAtlas {
    std::string name;
    float scale = 1;  // texture pixels per skeleton unit
    std::shared_ptr<const SpriteAtlas> atlas;
};

// Reads skeleton JSON text; faults in single entries are logged and skipped; null when the
// text is not a skeleton at all. `scale` multiplies every length.
std::shared_ptr<SkeletonData> ParseSkeleton(std::string_view text, float scale,
                                            std::string_view source);

}  // namespace reef
