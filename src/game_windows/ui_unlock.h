// UIUnlock: celebrates a merge that made something new. Two copies of the merged fish fly
// together, flash, burst into sparkles and give way to the big picture of the new fish
// with its name; past the last fish level the picture is a dragon, which is counted in the
// dragon collection and flies across the main screen when the window closes. The window
// also gives 1000 coins.
#pragma once

#include <functional>

#include "game_state/window_roles.h"
#include "platform/core/handle.h"
#include "platform/tween/tween.h"

namespace reef {
class Image;
class TextLabel;
class ParticleSystem;
class Routine;
}  // namespace reef
class UIPopAnimate;

class UIUnlock : public UnlockWindow {
    REEF_COMPONENT(UIUnlock)
  public:
    static constexpr int kGift = 1000;  // coins the get button gives

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Image> icon;             // big picture of the new fish or of the dragon
    reef::Handle<reef::Image> icon1;            // first copy of the merged fish (left)
    reef::Handle<reef::Image> icon2;            // second copy (right)
    reef::Handle<reef::ParticleSystem> system;  // burst when the copies meet
    reef::Handle<reef::TextLabel> nameTex;      // title line (rich text)
    std::function<void()> action;               // run at the close: set for a dragon

    // A new fish level (0 … 33), or from 34 on a dragon: one is drawn and counted (saved).
    void Init(int level) override;
    // The dragon `kind`, already counted in the save by the merge that made it.
    void InitGrantedDragon(int kind) override;
    // The front entry of the save's unlockQueue; the close takes it off the queue.
    void ShowQueued(int entry) override;
    // Takes the coin gift, then closes.
    void ClickGetBtn();
    // Does nothing (the template has no button for it).
    void ClickDoubleGetBtn() {}
    // Closes without the gift; a dragon then flies on the main screen.
    void Close();
    // The kind (0 … 4) of the next dragon for the save's collection.
    int RandomDragon() const;
    // Tweens the flash (colour factor of the UI effect) on that image's node to `value`.
    reef::Tween DoFlash(reef::Image* image, float value, float duration);

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, icon, icon1, icon2, system, nameTex); }

  private:
    // Shows the title and starts the animation (both kinds); `merged`: the copies' level.
    void Show(int merged);
    reef::Routine MergeAnimation();

    // Takes the queued entry shown off the save's unlockQueue (once); true when it did.
    bool Settle();

    int levelNow = 0;      // level of the last fish shown; given to the award check on close
    bool closing = false;  // the gift is taken and the close runs once per opening
    int queued_ = -1;      // the unlockQueue entry on show, -1 for an opening outside the queue
};
