// UIGetRp: opens a red packet. It draws an amount for the cash counter (smaller the richer
// the player is) and, for a packet with the bonus, a fixed 899 for the red-packet counter.
// Both counters are play numbers of the game: nothing is worth or pays real money.
#pragma once

#include "game_state/window_roles.h"
#include "platform/core/handle.h"

namespace reef {
class Node;
class TextLabel;
}  // namespace reef
class UIPopAnimate;

class UIGetRp : public RedPacketWindow {
    REEF_COMPONENT(UIGetRp)
  public:
    static constexpr int kBonus = 899;  // red packets a packet with the bonus adds

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Node> cashGrid;       // the bonus group; shown only for a packet with it
    reef::Handle<reef::TextLabel> rpText;    // the drawn amount
    reef::Handle<reef::TextLabel> cashText;  // the bonus: "x899"

    // Prepares and shows a packet; `ishaveReal`: it carries the bonus.
    void Init(bool ishaveReal) override;
    // Draws the amount from the range the player's coins fall in.
    int GetRPNum() const;
    // Credits the packet, then closes.
    void ClickGetBtn();
    // Closes; nothing is credited.
    void Close();

    // The drawn amount of this opening.
    int Amount() const { return rpNum; }

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, cashGrid, rpText, cashText); }

  private:
    bool isHaveCash = false;  // this packet carries the bonus
    int rpNum = 0;            // the drawn amount, added to the save's fakeRPNum
    bool closing = false;     // credited or closed: a press during the out-animation pays nothing
};
