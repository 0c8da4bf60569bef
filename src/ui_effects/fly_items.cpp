/*
 * Each emission is a routine that takes items one by one, parks them at the start with zero scale,
 * waits emitTime and launches them. Launch builds one tween sequence per item: spawn motion,
 * pause, flight, shrink, and a last callback that reports the arrival and gives the item back
 * through Put. Positions and callbacks are read from the emitter's fields for each item, so
 * changing them also reaches emissions already running.
 */
#include "ui_effects/fly_items.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core_utils/my_random.h"
#include "platform/core/node.h"
#include "platform/fx/world3d/camera.h"
#include "platform/tween/tweens.h"
#include "pools/bhv_easy_pool.h"

using reef::Handle;
using reef::Node;
using reef::Vec3;
namespace tween = reef::tween;
using BrinUtils::MyRandom;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kSpawnSeconds = 0.3f;  // the burst and the drop
constexpr float kSpawnJitter = 0.2f;
constexpr float kDropPower = 300;
constexpr float kShrinkSeconds = 0.3f;
constexpr std::string_view kCloneSuffix = "(Clone)";
}  // namespace

float UIFlyItem::JumpPower() const { return static_cast<float>(MyRandom::Range(-300, 300)); }

float FlyItem::JumpPower() const { return MyRandom::Range(1.0f, 2.5f); }

void FlyItemEmitter::OnCreate() {
    Node* self = GetNode();
    // Only a child adopted as the template is hidden here; a template assigned beforehand keeps
    // its state.
    if (!cloneObject && self->ChildCount() > 0) {
        cloneObject = self->Child(0);
        self->Child(0)->SetActive(false);
    }
    // The child count includes an adopted template: with a size of 5 and that one child, five
    // copies are made; with six children, none.
    if (isPool && cloneObject && initCacheSize > 0 && initCacheSize >= self->ChildCount())
        for (int i = 0; i < initCacheSize; ++i) Put(MakeCopy());
}

Node* FlyItemEmitter::MakeCopy() {
    Node* tmpl = cloneObject.Get();
    if (!tmpl) return nullptr;
    Node* copy = Node::Instantiate(*tmpl, GetNode());
    std::string name = copy->Name();
    if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
    copy->SetName(name);
    return copy;
}

Node* FlyItemEmitter::Get() {
    Node* item = nullptr;
    // Kept items may have been destroyed while they waited, so dead ones are dropped until a live
    // one turns up or the stack is empty.
    while (!stack.empty() && !item) {
        item = stack.back().Get();
        stack.pop_back();
        if (item && item->IsPendingDestroy()) item = nullptr;
    }
    if (!item) item = MakeCopy();
    if (!item) return nullptr;
    const Node* tmpl = cloneObject.Get();
    item->SetActive(true);
    item->SetParent(GetNode());
    if (tmpl) {
        item->SetLocalScale(tmpl->LocalScale());
        item->SetLocalEuler(tmpl->LocalEuler());
        item->SetPosition(tmpl->Position());
    }
    // New copies get this call as well as reused ones.
    for (int i = 0; i < item->ComponentCount(); ++i)
        if (auto* r = dynamic_cast<BhvEasyPool::IPoolRecycle*>(item->ComponentAt(i))) r->OnRecycleGet();
    return item;
}

void FlyItemEmitter::Put(Node* obj) {
    if (!obj) return;
    if (!isPool) {
        Node::Destroy(obj);
        return;
    }
    obj->SetActive(false);
    obj->SetParent(GetNode());
    // Putting the same node back twice must not store it twice, or two later Get calls would hand
    // out one node for two flights.
    const bool kept = std::any_of(stack.begin(), stack.end(),
                                  [obj](const Handle<Node>& h) { return h.Get() == obj; });
    if (!kept) stack.emplace_back(obj);
}

void FlyItemEmitter::Emit(Vec3 endPos, int32_t count, float flight) {
    if (!IsActiveAndEnabled()) return;
    targetPosition = endPos;
    StartRoutine(FlyToDelay(count, flight));
}

void FlyItemEmitter::Emit(int32_t count, float flight) {
    if (!IsActiveAndEnabled()) return;
    startPosition = GetNode()->Position();
    const Node* target = targetObject.Get();
    Emit(target ? target->Position() : Vec3{}, count, flight);
}

void FlyItemEmitter::Emit(Vec3 startPos, Vec3 endPos, int32_t count, float flight,
                          EmitCallback callback) {
    if (!IsActiveAndEnabled()) return;
    onParticleEmit = std::move(callback);
    startPosition = startPos;
    targetPosition = endPos;
    emitCount = count;
    duration = flight;
    StartRoutine(FlyToDelay(count, flight));
}

reef::Routine FlyItemEmitter::FlyToDelay(int32_t count, float flight) {
    // Zero means the stored default; a negative count releases nothing.
    if (count == 0) count = emitCount;
    if (flight == 0) flight = duration;
    for (int32_t i = 0; i < count; ++i) {
        Node* item = Get();
        if (!item) co_return;
        item->SetPosition(startPosition);
        if (onParticleEmit) onParticleEmit(item, i, count);
        // Read after onParticleEmit, so a scale set by that callback is the one the item grows
        // back to.
        const Vec3 ownScale = item->LocalScale();
        item->SetLocalScale({0, 0, 0});
        item->SetAsLastSibling();
        // The item can be destroyed during the wait, so it is held by handle and looked up again
        // afterwards instead of keeping the raw pointer.
        Handle<Node> held(item);
        if (emitTime > 0) co_await reef::WaitSeconds{emitTime};
        item = held.Get();
        if (!item) continue;  // destroyed by someone else meanwhile
        Launch(item, i, count, flight, ownScale);
    }
}

void FlyItemEmitter::Launch(Node* item, int i, int count, float flight, Vec3 ownScale) {
    const float r = MyRandom::Range(radiusMin, radiusMax);
    auto seq = tween::NewSequence();
    // Liner has no spawn motion, so its flight begins at the start position itself.
    Vec3 spawnEnd = startPosition;
    const float n = static_cast<float>(std::max(count, 1));
    switch (spawnType) {
        case Liner:
            item->SetLocalScale(ownScale);
            break;
        case Explode:
        case Drop: {
            // Items are spread evenly by index: of 4, Explode places them at 0, 90, 180 and 270
            // degrees, Drop at 0, 22.5, 45 and 67.5.
            const float a = static_cast<float>(i) * (spawnType == Explode ? 2 * kPi : kPi / 2) / n;
            // Between 0.1 and 0.5 seconds, so the items of one burst do not settle in step.
            const float t0 = kSpawnSeconds + MyRandom::Range(-kSpawnJitter, kSpawnJitter);
            spawnEnd = startPosition + Vec3{r * std::cos(a), r * std::sin(a), 0};
            tween::ScaleTo(item, spawnType == Explode ? ownScale : Vec3::One(), t0)
                .WithEase(reef::Ease::OutBack)
                .WithId(item);
            if (spawnType == Explode)
                seq.Append(tween::MoveTo(item, spawnEnd, t0));
            else
                seq.Append(tween::JumpTo(item, spawnEnd, kDropPower, 1, t0).WithEase(reef::Ease::OutBounce));
            break;
        }
    }
    reef::Tween fly;
    if (moveType == Line) {
        fly = tween::MoveTo(item, targetPosition, flight);
    } else if (moveType == JumpToByPath && HasPath()) {
        const reef::Camera* cam = reef::Camera::Main();
        const float camY = cam && cam->GetNode() ? cam->GetNode()->Position().y : 0;
        // The middle point lies halfway in x and 0 to 2 above the camera's height: from x 0 to x 4
        // with the camera at y 5, it is x 2 and y 5 to 7.
        const Vec3 path[2] = {{(spawnEnd.x + targetPosition.x) / 2, camY + MyRandom::Range(0.0f, 2.0f), 0},
                              targetPosition};
        reef::PathOptions o;
        o.kind = reef::PathKind::CatmullRom;
        o.resolution = 10;
        fly = tween::FollowPath(item, path, flight, o);
    } else {
        // Also taken by JumpToByPath when HasPath is false, as in UIFlyItem.
        fly = tween::JumpTo(item, targetPosition, JumpPower(), 1, flight);
    }
    seq.AppendInterval(moveDelayTime).Append(fly);
    // With a flight of 1 and a delay of 0.3 the shrink is placed at 1.6. A Liner item arrives at
    // 1.3 and so rests a moment first; a burst item arrives between 1.4 and 1.8, depending on its
    // spawn time.
    seq.Insert(flight + moveDelayTime + kShrinkSeconds, tween::ScaleTo(item, 0, kShrinkSeconds));
    seq.WithId(item);
    // Emitter and item can each be gone before the sequence ends, so the callback holds handles.
    // If only the emitter is gone, the item is destroyed, as there is no pool to take it.
    Handle<FlyItemEmitter> self(this);
    Handle<Node> held(item);
    seq.AppendCallback([self, held, ownScale] {
        Node* n = held.Get();
        FlyItemEmitter* e = self.Get();
        if (!n) return;
        if (e && e->onActEnd) e->onActEnd(n);
        // Tweens are ended before the scale is restored, so that none still running can overwrite
        // it.
        tween::KillTweensOf(n);
        n->SetLocalScale(ownScale);
        if (e)
            e->Put(n);
        else
            Node::Destroy(n);
    });
}
