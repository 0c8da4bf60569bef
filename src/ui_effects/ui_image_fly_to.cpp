/*
 * Emits pooled images one by one from a routine and hands each to a tween sequence that carries it
 * to the target and returns it to the pool. The Emit overloads only store the end points and start
 * the routine, which takes an image, picks a radius and calls Launch. Start and target are members
 * shared by all running emissions, so a later Emit also redirects images of an earlier one that
 * are not yet released. An image belongs to the routine until Launch, and to its tweens from then
 * on.
 */
#include "ui_effects/ui_image_fly_to.h"

#include <cmath>

#include "core_utils/my_random.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "pools/bhv_easy_pool.h"

using reef::Handle;
using reef::Node;
using reef::Vec3;
namespace tween = reef::tween;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kBurstSeconds = 0.3f;   // the burst out to the ring
constexpr float kShrinkSeconds = 0.3f;  // the explode styles' final shrink
constexpr float kPopJitter = 0.2f;      // explode styles: burst length varies by this much

bool Explodes(UIImageFlyTo::AnimateType t) {
    return t == UIImageFlyTo::ExplodeMove || t == UIImageFlyTo::ExplodeJumpTo;
}

// Puts an image back when its routine is dropped before the image's tweens took it over
// (the node was disabled during the pause of an explode style).
struct PendingImage {
    Handle<BhvEasyPool> pool;
    Handle<Node> image;
    ~PendingImage() {
        BhvEasyPool* p = pool.Get();
        Node* n = image.Get();
        if (p && n) p->Put(n);
    }
};

}  // namespace

void UIImageFlyTo::OnCreate() {
    if (!bhvEasyPool) bhvEasyPool = GetComponent<BhvEasyPool>();
}

void UIImageFlyTo::Emit(int32_t count, float flight) {
    startPosition = GetNode()->Position();
    Node* target = targetObject.Get();
    Emit(target ? target->Position() : Vec3{}, count, flight);
}

void UIImageFlyTo::Emit(Vec3 endPos, int32_t count, float flight) {
    targetPosition = endPos;
    // The empty sprite list leaves each image with whatever sprite it has when it leaves the pool.
    StartRoutine(FlyToDelay(count, flight, {}));
}

void UIImageFlyTo::Emit(Vec3 startPos, Vec3 endPos, int32_t count, float flight) {
    startPosition = startPos;
    targetPosition = endPos;
    StartRoutine(FlyToDelay(count, flight, {}));
}

void UIImageFlyTo::Emit(Vec3 endPos, std::span<const std::shared_ptr<const reef::Sprite>> sprites,
                        float flight) {
    startPosition = GetNode()->Position();
    targetPosition = endPos;
    // The sprites are copied because the routine outlives this call and the caller's span may not.
    // An empty span gives count 0, which FlyToDelay turns into emitCount images with unchanged
    // sprites.
    StartRoutine(FlyToDelay(static_cast<int32_t>(sprites.size()), flight,
                            SpriteList(sprites.begin(), sprites.end())));
}

void UIImageFlyTo::ReplaceSprite(Node* obj,
                                 std::span<const std::shared_ptr<const reef::Sprite>> sprites,
                                 int32_t index) {
    if (!obj || sprites.empty()) return;
    const int32_t n = static_cast<int32_t>(sprites.size());
    index %= n;
    // The remainder keeps the sign of the index: with 3 sprites, 7 becomes 1, while -1 stays -1
    // and is lifted to 2.
    if (index < 0) index += n;
    auto* image = obj->GetComponent<reef::Image>();
    if (!image) return;
    image->SetSprite(sprites[index]);
    image->SetNativeSize();
}

Node* UIImageFlyTo::TakeImage(const SpriteList& sprites, int32_t i) {
    BhvEasyPool* pool = bhvEasyPool.Get();
    // Null when the pool is gone or gives nothing; the routine then ends without emitting the
    // rest.
    Node* image = pool ? pool->Get() : nullptr;
    if (!image) return nullptr;
    image->SetPosition(startPosition);
    if (!sprites.empty()) ReplaceSprite(image, sprites, i);
    return image;
}

void UIImageFlyTo::Launch(Node* image, float radius, float angle, float flight, float popIn) {
    // A local position around the origin of the image's parent, whereas target is in world space.
    // Radius 90 at a quarter turn gives (0, 90).
    const Vec3 ring{radius * std::cos(angle), radius * std::sin(angle), 0};
    const Vec3 target = targetPosition;
    Handle<BhvEasyPool> pool = bhvEasyPool;
    Handle<Node> self(image);
    auto seq = tween::NewSequence().WithId(image);
    switch (animateType) {
        case JumpTo:
            seq.Append(tween::MoveLocalTo(image, ring, kBurstSeconds))
                .AppendInterval(moveDelayTime)
                .Append(tween::JumpTo(image, target, radius, 1, flight));
            break;
        case CurveTo:
            seq.AppendInterval(moveDelayTime)
                .Append(tween::JumpTo(image, target, radius, 1, flight));
            break;
        case ExplodeMove:
        case ExplodeJumpTo: {
            image->SetLocalScale({0, 0, 0});
            // Runs beside the sequence, over the same popIn seconds as the burst.
            tween::ScaleTo(image, 1, popIn).WithEase(reef::Ease::OutBack).WithId(image);
            reef::Tween fly = animateType == ExplodeMove
                                  ? tween::MoveTo(image, target, flight)
                                  : tween::JumpTo(image, target, radius, 1, flight);
            // The shrink is placed at a fixed time, not after the flight. With flight 1 and delay
            // 0.3 it runs from 1.6 to 1.9 s, while a popIn of 0.1 to 0.5 s puts the arrival
            // between 1.4 and 1.8 s, so the image may start shrinking just before it lands.
            seq.Append(tween::MoveLocalTo(image, ring, popIn))
                .AppendInterval(moveDelayTime)
                .Append(fly)
                .Insert(flight + moveDelayTime + kBurstSeconds,
                        tween::ScaleTo(image, 0, kShrinkSeconds));
            break;
        }
    }
    // Holds handles rather than pointers, since the image or the pool may be destroyed during the
    // flight. Remaining tweens are killed before Put so that none keeps moving a node the pool may
    // hand out again.
    seq.AppendCallback([pool, self] {
        Node* n = self.Get();
        if (!n) return;
        tween::KillTweensOf(n);
        if (BhvEasyPool* p = pool.Get()) p->Put(n);
    });
}

reef::Routine UIImageFlyTo::FlyToDelay(int32_t count, float flight, SpriteList sprites) {
    if (flight == 0) flight = duration;
    if (count == 0) count = emitCount;
    if (count <= 0) co_return;
    if (!bhvEasyPool) {
        reef::Log::Error("UIImageFlyTo {}: no BhvEasyPool to take images from", GetNode()->Path());
        co_return;
    }
    // count is above zero here, so the division is valid; 10 images stand 36 degrees apart.
    const float deltaAngle = kTwoPi / static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * deltaAngle;
        // These styles pause first and take the image afterwards, so nothing is held while
        // waiting. Even with no emitTime they release at most one image a frame.
        if (!Explodes(animateType)) {
            if (emitTime > 0)
                co_await reef::WaitSeconds{emitTime};
            else
                co_await reef::NextFrame{};
            Node* image = TakeImage(sprites, i);
            if (!image) co_return;
            float radius = BrinUtils::MyRandom::Range(radiusMin, radiusMax);
            Launch(image, radius, angle, flight, kBurstSeconds);
            continue;
        }
        Node* image = TakeImage(sprites, i);
        if (!image) co_return;
        float radius = BrinUtils::MyRandom::Range(radiusMin, radiusMax);
        // Without an emitTime the explode styles never suspend, and the whole ring is launched at
        // once.
        if (emitTime > 0) {
            // The image stands at the start meanwhile.
            PendingImage pending{bhvEasyPool, image};
            co_await reef::WaitSeconds{emitTime};
            image = pending.image.Get();
            // Ends the guard's claim; otherwise its destructor would put the image back into the
            // pool just before Launch animates it.
            pending.image.Reset();
            if (!image) continue;  // destroyed by someone else during the pause
        }
        // Varies the burst between about 0.1 and 0.5 s, so the images do not reach the ring
        // together.
        float d = BrinUtils::MyRandom::Range(-kPopJitter, kPopJitter);
        Launch(image, radius, angle, flight, kBurstSeconds + d);
    }
}
