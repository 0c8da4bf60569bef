// UILessCoins: a small gift of coins, offered when a purchase fails for lack of coins.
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

    // The gift that lets a player holding `coins` buy one fish priced `price`: the whole
    // coins missing (0 when nothing is missing).
    static double Shortfall(double coins, double price);
    // Opens the window offering the shortfall for one fish of level `buyLevel`; does nothing
    // when the coins already suffice.
    static void OfferFor(int buyLevel);

    // Plays the in-animation and shows "X" followed by the gift.
    void Init(double coinNum);
    // Credits the gift, saves, flies the coins and closes.
    void ClickGetBtn();
    // Closes without crediting anything.
    void Close();

    double Gift() const { return num; }

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, coinNumTex); }

  private:
    double num = 0;  // coins to credit; whole coins, beyond 32 bits at the top levels
};
