// A reward flying to its counter: a ring of small images bursts out around a start point
// and each one flies to a target, where it goes back into the pool it came from.
//
// The images come from the BhvEasyPool on the same node (its template is the image), so a
// steady stream of emissions reuses the same few nodes. Each emission runs as its own
// routine on this node; disabling the node stops further images, while those already
// released finish their flight and return to the pool.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace reef {
class Node;
struct Sprite;
}  // namespace reef
class BhvEasyPool;

class UIImageFlyTo : public reef::Component {
    REEF_COMPONENT(UIImageFlyTo)

  public:
    enum AnimateType : int32_t {
        JumpTo = 0,         // burst out in 0.3 s, pause, one jump arc to the target
        ExplodeMove = 1,    // pop in while bursting out, pause, straight move, shrink
        CurveTo = 2,        // no burst: pause, one jump arc from the start
        ExplodeJumpTo = 3,  // as ExplodeMove with a jump arc for the flight
    };
    using SpriteList = std::vector<std::shared_ptr<const reef::Sprite>>;

    reef::Handle<BhvEasyPool> bhvEasyPool;  // found on this node at creation
    reef::Vec3 startPosition;               // world
    reef::Vec3 targetPosition;              // world
    reef::Handle<reef::Node> targetObject;  // default target; the world origin when unset
    int32_t emitCount = 10;                 // images per emission when the caller passes 0
    float emitTime = 0.05f;                 // seconds between two images
    float duration = 1;                     // flight seconds when the caller passes 0
    float moveDelayTime = 0.3f;             // pause between burst and flight
    float radiusMin = 80;                   // burst radius range, in the pool node's units
    float radiusMax = 100;
    AnimateType animateType = JumpTo;

    // From this node to targetObject (or the origin). 0 means emitCount / duration.
    void Emit(int32_t count, float duration);
    // From the last start position to endPos.
    void Emit(reef::Vec3 endPos, int32_t count, float duration);
    void Emit(reef::Vec3 startPos, reef::Vec3 endPos, int32_t count, float duration);
    // From this node to endPos, one image per sprite, the i-th showing sprite i.
    void Emit(reef::Vec3 endPos, std::span<const std::shared_ptr<const reef::Sprite>> sprites,
              float duration);
    // Gives the image on obj sprite `index` (wrapping past the end) at its native size.
    void ReplaceSprite(reef::Node* obj,
                       std::span<const std::shared_ptr<const reef::Sprite>> sprites, int32_t index);

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(bhvEasyPool, reef::Optional(targetObject)); }

  private:
    reef::Routine FlyToDelay(int32_t count, float duration, SpriteList sprites);
    // Takes an image, places it at the start and gives it its sprite.
    reef::Node* TakeImage(const SpriteList& sprites, int32_t i);
    // Starts the tweens of image i; they put it back into the pool at the end.
    void Launch(reef::Node* image, float radius, float angle, float flight, float popIn);
};
