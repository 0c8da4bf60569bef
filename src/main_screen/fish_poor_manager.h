// The pool above the grid: FishPoorManager makes and removes the swimming fish (copies of
// one template that follows the pool's looping path), fishColliderItem turns the pool's
// trigger zones into leaps ("Player") and lap displays ("Finish"), and fishSwimHeading
// turns each figure the way it swims.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class ArmatureDisplay;
}
class fishItem;

class FishPoorManager : public reef::Component {
    REEF_COMPONENT(FishPoorManager)
  public:
    // The pool of the running scene, set at creation.
    static inline reef::Handle<FishPoorManager> instance;

    // One swimming fish (kept outside the pool node): a PathFollower, a fishItem, a
    // fishColliderItem and a trigger. Copies are the children of this node.
    reef::Handle<reef::Node> tweenItem;
    reef::Handle<reef::Node> coinFishTweenItem;  // the swimming coin fish
    // Swimmers keep lanes: the fish of cell i starts laneStep × (i − 3.5) above the
    // template (its path is relative to where it starts), so a full pool stays readable.
    float laneStep = 0;

    // A swimmer for cell `item` (its index and level): one lap of the path lasts the
    // level's lap time; the figure "Lv_" + (level + 1) plays "run".
    reef::Node* CreateFishToPool(const fishItem* item);
    // Removes the swimmer of cell item.index (the last such child); nothing when none.
    void DeleteFish(const fishItem* item);
    // The swimmer of that cell, or null.
    reef::Node* FindFish(int index) const;
    // A swimming coin fish: one trip to the leap zone, where it leaps out (coinFishItemCollider).
    reef::Node* CreatCoinFishToPool();

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(tweenItem, coinFishTweenItem); }
};

// Stands for one fish in the trigger zones: a swimmer (its own fishItem) or a jump icon
// (the fish of its current leap).
class fishColliderItem : public reef::Component {
    REEF_COMPONENT(fishColliderItem)
  public:
    reef::Handle<fishItem> item;

    void OnStart() override;
    void OnTriggerContact(reef::Node& other) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(item); }
};

// The swimming coin fish: at the leap zone ("Player") it leaves the water for good.
class coinFishItemCollider : public reef::Component {
    REEF_COMPONENT(coinFishItemCollider)
  public:
    void OnTriggerContact(reef::Node& other) override;
};

// Plays the pooled effect `type` (BoxOpen, CoinBomb) under `parent` at a world position; it
// goes back to its pool when done. Nothing when the pool gives nothing.
void PlayPooledEffect(const char* type, reef::Vec3 worldPosition, reef::Node* parent);

// Mirrors the figure under this node when it swims left and tilts it along its climb.
class fishSwimHeading : public reef::Component {
    REEF_COMPONENT(fishSwimHeading)
  public:
    float maxTilt = 25;  // degrees

    void OnEnable() override { hasLast_ = false; }
    void OnLateUpdate() override;

  private:
    reef::Handle<reef::ArmatureDisplay> figure_;
    reef::Vec3 last_;
    bool hasLast_ = false;
};
