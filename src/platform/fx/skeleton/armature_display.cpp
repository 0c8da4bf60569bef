/*
 * Keeps the pose of one armature in step with a playback clock. Setup binds the data and sizes the
 * pose arrays, Play picks an animation and rewinds, and OnUpdate feeds frame time to AdvanceTime.
 * Setup, Play, SetFlipX and AdvanceTime all end in Pose, which rebuilds every bone and slot from
 * the rest pose, so no error builds up from frame to frame.
 */
#include "platform/fx/skeleton/armature_display.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/time.h"

namespace reef {

void ArmatureDisplay::Setup(std::shared_ptr<const SkeletonData> data, int armatureIndex,
                            std::shared_ptr<const SkeletonAtlas> atlas) {
    data_ = std::move(data);
    atlas_ = std::move(atlas);
    // An index out of range becomes -1: Armature() then returns null, the pose arrays stay empty
    // and Play fails.
    armature_ =
        data_ && armatureIndex >= 0 && armatureIndex < static_cast<int>(data_->armatures.size())
            ? armatureIndex
            : -1;
    // This pointer may lead into the data just released, so it has to be cleared before Pose()
    // runs.
    animation_ = nullptr;
    animationName_.clear();
    playing_ = complete_ = false;
    time_ = localTime_ = 0;
    const ArmatureData* arm = Armature();
    bones_.assign(arm ? arm->bones.size() : 0, BonePose{});
    slots_.assign(arm ? arm->slots.size() : 0, SlotPose{});
    const float atlasScale = atlas_ && atlas_->scale > 0 ? atlas_->scale : 1;
    // Data scale 0.5 with atlas scale 2 gives 0.25 units per pixel, so a region 100 pixels wide
    // covers 25 units.
    regionScale_ = (data_ ? data_->scale : 1) / atlasScale;
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].slot = static_cast<int>(i);
        const std::string& region = arm->slots[i].region;
        if (!atlas_ || !atlas_->atlas) continue;  // the factory has said so already
        slots_[i].sprite = atlas_->atlas->GetSprite(region);
        if (!slots_[i].sprite)
            Log::Warning("armature \"{}\": no region \"{}\" for slot \"{}\"", arm->name, region,
                         arm->slots[i].name);
    }
    Pose();
}

const ArmatureData* ArmatureDisplay::Armature() const {
    return armature_ >= 0 ? &data_->armatures[armature_] : nullptr;
}

bool ArmatureDisplay::Play(std::string_view name, int playTimes) {
    const ArmatureData* arm = Armature();
    const AnimationData* anim = arm ? arm->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warning("armature \"{}\": no animation \"{}\"", arm ? arm->name : "", name);
        return false;
    }
    animation_ = anim;
    animationName_ = anim->name;
    playTimes_ = playTimes < 0 ? anim->playTimes : playTimes;
    time_ = localTime_ = 0;
    playing_ = true;
    complete_ = false;
    Pose();
    return true;
}

void ArmatureDisplay::Stop() { playing_ = false; }

void ArmatureDisplay::SetFlipX(bool on) {
    flipX_ = on;
    Pose();
}

int ArmatureDisplay::FindBone(std::string_view name) const {
    const ArmatureData* arm = Armature();
    return arm ? arm->FindBone(name) : -1;
}

void ArmatureDisplay::AdvanceTime(float seconds) {
    // Written as !(seconds > 0) so that NaN is turned away along with zero and negative steps; a
    // negative timeScale therefore freezes the figure.
    if (!playing_ || !animation_ || !(seconds > 0)) return;  // the pose stands as it is
    bool finished = false;
    time_ += seconds;
    const float d = animation_->duration;
    // With duration 2 and three plays the end comes once time_ reaches 6; a play count of 0 never
    // gets here and wraps below.
    if (playTimes_ > 0 && time_ >= d * static_cast<float>(playTimes_)) {
        localTime_ = d;  // hold the last frame
        playing_ = false;
        complete_ = finished = true;
    } else {
        localTime_ = d > 0 ? std::fmod(time_, d) : 0;
    }
    Pose();
    // Invoked last, with the flags and pose settled, so a handler can call Play without its new
    // state being overwritten here.
    if (finished) onComplete.Invoke();
}

void ArmatureDisplay::Pose() {
    const ArmatureData* arm = Armature();
    if (!arm) return;
    // The timelines add to or multiply these values, so each pass must start from the rest pose
    // again.
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].local = arm->bones[i].rest;
    if (animation_) {
        for (const BoneTimeline& tl : animation_->bones) {
            BoneTransform& l = bones_[tl.bone].local;
            const float t = localTime_;
            l.x += tl.channels[kChannelX].Sample(t, 0);
            l.y += tl.channels[kChannelY].Sample(t, 0);
            l.rotation += tl.channels[kChannelRotation].Sample(t, 0);
            l.scaleX *= tl.channels[kChannelScaleX].Sample(t, 1);
            l.scaleY *= tl.channels[kChannelScaleY].Sample(t, 1);
        }
    }
    // One forward pass is enough because parents stand before their children:
    // bones_[parent].matrix is already this pass's.
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneTransform& l = bones_[i].local;
        Affine2 local = Affine2::TRS(l.x, l.y, l.rotation, l.scaleX, l.scaleY);
        const int parent = arm->bones[i].parent;
        bones_[i].matrix = parent >= 0 ? bones_[parent].matrix * local : local;
    }
    const Affine2 flip = Affine2::Scale(flipX_ ? -1.f : 1.f, 1);
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& s = arm->slots[i];
        // Applied right to left: pixels are scaled and placed on the bone, then the bone's matrix,
        // then the flip, which mirrors the whole figure about the armature's origin.
        slots_[i].matrix = flip * bones_[s.bone].matrix *
                           Affine2::TRS(s.x, s.y, s.rotation, regionScale_, regionScale_);
    }
}

Affine2 ArmatureDisplay::SlotWorldMatrix(int i) const {
    const Mat4 m = GetNode()->LocalToWorld();
    // Takes the x axis, y axis and translation from the column-major matrix and drops z.
    const Affine2 node{m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
    return node * slots_[i].matrix;
}

void ArmatureDisplay::OnUpdate() { AdvanceTime(Time::DeltaTime() * timeScale); }

}  // namespace reef
