#include "main_screen/hint_bubble.h"

#include "game_state/game_text.h"
#include "main_screen/first_steps_guide.h"
#include "platform/services/settings.h"

namespace {

// In the order a newcomer meets them: the pool first, since only its fish earn coins.
struct Hint {
    TriedFeature feature;
    const char* key;
};
constexpr Hint kHints[] = {
    {TriedFeature::Pool, "hint.pool"},       {TriedFeature::Chest, "hint.chest"},
    {TriedFeature::SpeedUp, "hint.speedUp"}, {TriedFeature::AutoMix, "hint.autoMix"},
    {TriedFeature::Shop, "hint.shop"},
};
constexpr const char* kMergeTip = "main.bubble";

int TriedMask() { return reef::Settings::GetInt(HintBubble::kKey, 0); }

// Counts the marks made, so a bubble reads the store only after one, never every frame.
int g_marks = 0;

}  // namespace

void HintBubble::MarkTried(TriedFeature feature) {
    const int mask = TriedMask();
    const int bit = static_cast<int>(feature);
    if ((mask & bit) == 0) reef::Settings::SetInt(kKey, mask | bit);
    ++g_marks;
}

bool HintBubble::WasTried(TriedFeature feature) { return (TriedMask() & static_cast<int>(feature)) != 0; }

const char* HintBubble::HintKey(int triedMask, bool merged) {
    if (!merged) return kMergeTip;
    for (const Hint& h : kHints)
        if ((triedMask & static_cast<int>(h.feature)) == 0) return h.key;
    return kMergeTip;
}

void HintBubble::OnStart() { OnUpdate(); }

void HintBubble::OnUpdate() {
    const FirstStepsGuide* g = guide.Get();
    const bool merged = !g || g->CurrentStep() == FirstStepsGuide::ShowPool || g->CurrentStep() == FirstStepsGuide::Done;
    if (marksSeen_ != g_marks || !shown_) {
        marksSeen_ = g_marks;
        mask_ = TriedMask();
    }
    const char* key = HintKey(mask_, merged);
    if (key == shown_) return;
    shown_ = key;
    ShowText(text.Get(), key);
}
