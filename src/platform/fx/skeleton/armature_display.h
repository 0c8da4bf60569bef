// A skeletal figure on a node: poses its bones from the rest pose and the playing
// animation each frame and places every slot's region.
//
// What the renderer reads, each frame after the update step:
//   Slots() in drawing order (the first at the back): `sprite` (null: nothing to draw) and
//   `matrix`, which maps the sprite's pixels (origin at the sprite's pivot, y up, 1 unit =
//   1 pixel of the sprite rect) into the node's local space; draw through
//   GetNode()->LocalToWorld() (SlotWorldMatrix does both). Flip x, the data scale and the
//   atlas scale are already in `matrix`. SortingOrder() orders whole figures among others
//   drawn in the same place (higher on top), as the drawing order of UI nodes does.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/fx/skeleton/affine2.h"
#include "platform/fx/skeleton/skeleton_data.h"

namespace reef {

struct Sprite;

struct BonePose {
    BoneTransform local;  // rest pose with the animation applied, relative to the parent
    Affine2 matrix;       // bone space → armature space (before flip)
};

struct SlotPose {
    Affine2 matrix;                        // sprite pixels → node-local space
    std::shared_ptr<const Sprite> sprite;  // the slot's region
    int slot = 0;                          // index in the armature's slot list
};

class ArmatureDisplay final : public Component {
    REEF_COMPONENT(ArmatureDisplay)
public:
    ArmatureDisplay() : Component(DrawRole::Armature) {}
    float timeScale = 1;  // multiplies frame time for this figure
    Color color = Color::White();  // material colour: multiplies every region it draws
    Signal<> onComplete;  // a play with a finite count reached its end

    // Takes armature `armatureIndex` of `data`; regions from `atlas` (may be null).
    void Setup(std::shared_ptr<const SkeletonData> data, int armatureIndex,
               std::shared_ptr<const SkeletonAtlas> atlas);
    const ArmatureData* Armature() const;
    const SkeletonData* Data() const { return data_.get(); }

    // Plays an animation from its start; playTimes -1 takes the animation's own count,
    // 0 loops. False (logged) for an unknown name, which leaves the figure as it was.
    bool Play(std::string_view animation, int playTimes = -1);
    // Holds the current pose.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The last play with a finite count reached its end.
    bool IsComplete() const { return complete_; }
    const std::string& CurrentAnimation() const { return animationName_; }
    float CurrentTime() const { return localTime_; }  // seconds into the current play
    int CurrentPlayTimes() const { return playTimes_; }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool on);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Moves a playing animation on by `seconds` (timeScale not applied) and poses the figure.
    void AdvanceTime(float seconds);

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    const BonePose& Bone(int i) const { return bones_[i]; }
    int FindBone(std::string_view name) const;
    std::span<const SlotPose> Slots() const { return slots_; }
    // Slot `i` of Slots() into world space through the node's transform.
    Affine2 SlotWorldMatrix(int i) const;

    void OnUpdate() override;
    void DeclareRefs(RefVisitor& v) override { v(onComplete); }

private:
    void Pose();

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const SkeletonAtlas> atlas_;
    int armature_ = -1;
    const AnimationData* animation_ = nullptr;  // points into data_, which is kept alive
    std::string animationName_;
    int playTimes_ = 0;
    float time_ = 0;       // seconds since the play started
    float localTime_ = 0;  // seconds into the animation
    bool playing_ = false;
    bool complete_ = false;
    bool flipX_ = false;
    int sortingOrder_ = 0;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    float regionScale_ = 1;  // units per sprite pixel: data scale / atlas scale
};

}  // namespace reef
