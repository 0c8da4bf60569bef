// FirstStepsGuide: the pointing hand of a player's very first session. It taps the buy
// button until the first fish is bought, then drags one fish onto its twin until the
// first merge, then taps a fish's wave button and follows the fish into the pool until the
// first fish swims there (only pool fish earn coins), and is gone for good. The step is
// kept in the settings store, so quitting midway resumes where the player was; a save that
// has merged before never sees it.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class Image;
}
class UIGameMain;

class FirstStepsGuide : public reef::Component {
    REEF_COMPONENT(FirstStepsGuide)
public:
    // Stored numbers: Done keeps the 2 that saves from before the pool step hold.
    enum Step { ShowBuy = 0, ShowMerge = 1, Done = 2, ShowPool = 3 };
    // The settings-store key of the step reached (absent: never started).
    static constexpr const char* kKey = "firstStepsGuide";

    reef::Handle<reef::Image> hand;        // the hand picture; its fingertip is this node's origin
    reef::Handle<reef::Node> buyButton;    // tapped in the first step
    reef::Handle<UIGameMain> screen;       // the grid the second and third steps read
    reef::Handle<reef::Node> pool;         // where the third step's hand takes the fish

    Step CurrentStep() const { return step_; }
    // A fish was bought / two fish were merged / a fish went into the pool: the guide moves
    // on and stores it.
    void BoughtFish();
    void MergedFish();
    void SentFishToPool();

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(hand, buyButton, screen, pool); }

private:
    void Store(Step s);
    // The pair of cells to show a merge on: the first two holding fish of one level.
    bool FindPair(int& from, int& to) const;
    void Place(reef::Vec3 fingertip, float alpha, float press);
    // The hands of the merge and pool steps; false when there is nothing to show.
    bool ShowMergeGesture();
    bool ShowPoolGesture();
    void ShowBuyGesture(bool& visible);
    Step step_ = ShowBuy;
    bool started_ = false;
    float clock_ = 0;  // seconds into the current gesture
    int shownFrom_ = -1, shownTo_ = -1;
};
