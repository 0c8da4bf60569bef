// UILessCoins: a small gift of coins, offered when a purchase fails for lack of coins. At
// most three a day (counted in the save and refilled like the auto-merges), and only when
// the fish bought with it has an empty cell to go to: otherwise it would buy every fish.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UILessCoins : public reef::Component {
    REEF_COMPONENT(UILessCoins)
  public:
    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::TextLabel> coinNumTex;  // "X" and the gift
    reef::Handle<reef::TextLabel> remainCountsTex;  // "lessCoins.remain": gifts left today

    // The gift that lets a player holding `coins` buy one fish priced `price`: the whole
    // coins missing (0 when nothing is missing).
    static double Shortfall(double coins, double price);
    // Opens the window offering the shortfall for one fish of level `buyLevel`; does nothing
    // (false) when the coins already suffice, no gift is left today or no cell is empty.
    static bool OfferFor(int buyLevel);

    // Plays the in-animation and shows "X" followed by the gift, and the gifts left today.
    void Init(double coinNum);
    // Credits the gift, counts it against the day's allowance, saves, flies the coins and closes.
    void ClickGetBtn();
    // Closes without crediting anything.
    void Close();

    double Gift() const { return num; }

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, coinNumTex, remainCountsTex); }

  private:
    double num = 0;  // coins to credit; whole coins, beyond 32 bits at the top levels
};
