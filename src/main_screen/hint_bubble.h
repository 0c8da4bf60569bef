// HintBubble: the speech bubble over the pool, pointing a newcomer at what they have not yet
// tried. Until the first merge it tells how to merge; then it names the first of the pool,
// the chest, the speed-up, auto-merge and the shop not yet used (the pool beside the hand's
// pool step), and once all are known it goes back to the merge tip. What was tried is kept in the settings store beside
// the guide's step, so a quit never brings back a hint already followed.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class TextLabel;
}
class FirstStepsGuide;

// A feature the bubble can point at; the values are bits of the stored mask.
enum class TriedFeature : int { Pool = 1, Chest = 2, SpeedUp = 4, AutoMix = 8, Shop = 16 };

class HintBubble : public reef::Component {
    REEF_COMPONENT(HintBubble)
public:
    // The settings-store key of the mask of features tried (absent: none).
    static constexpr const char* kKey = "firstStepsTried";

    reef::Handle<reef::TextLabel> text;       // the bubble's line
    reef::Handle<FirstStepsGuide> guide;      // before its first merge, the bubble keeps the merge tip

    // The player used `feature`: stored at once; the bubble moves on at its next frame.
    static void MarkTried(TriedFeature feature);
    static bool WasTried(TriedFeature feature);
    // The text key the bubble shows for this mask of features tried, once the first merge is
    // made (`merged`) or before.
    static const char* HintKey(int triedMask, bool merged);

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(text, guide); }

private:
    const char* shown_ = nullptr;  // the key on show; a change of key redraws
    int mask_ = 0;                 // the features tried, as last read from the store
    int marksSeen_ = -1;           // the count of marks when it was read
};
