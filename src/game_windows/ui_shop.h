// UIShop: every fish level with its icon, name, level number and price. Levels up to two
// below the best one unlocked so far can be bought; the purchase is the main screen's.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Button;
class Image;
class Node;
class TextLabel;
}  // namespace reef
class UIPopAnimate;
class UISwitchChild;

// One row of the shop (all fields set on the template).
class fishShopItem : public reef::Component {
    REEF_COMPONENT(fishShopItem)
  public:
    reef::Handle<reef::Image> icon;
    reef::Handle<reef::TextLabel> levelTex;
    reef::Handle<reef::TextLabel> name;
    reef::Handle<UISwitchChild> btnSiwtch;  // look of the row: 1 buyable, 0 locked
    reef::Handle<reef::Button> buyBtn;      // its child label shows the price

    void DeclareRefs(reef::RefVisitor& v) override { v(icon, levelTex, name, btnSiwtch, buyBtn); }
};

class UIShop : public reef::Component {
    REEF_COMPONENT(UIShop)
  public:
    // Row offset and resting place of the list: the list opens scrolled so that the rows
    // just below the best level unlocked are in view.
    static constexpr float kRowHeight = 180;
    static constexpr float kTopOfList = -2750;

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Node> content;  // the scrolling list; child i is the row of level i

    // Plays the in-animation and fills every row.
    void Init();
    // Buys one fish of level `index` through the main screen; the shop stays as it is.
    void OnClickBuyBtn(int index);
    // Plays "click" and the out-animation.
    void Close();

    // Whether level `i` can be bought with `unLockLevel` as the best level unlocked.
    static bool IsBuyable(int i, int unLockLevel);
    // The list's local y for that best level.
    static float ListY(int unLockLevel);

    // The first run wires each row's buy button, then fills the rows again.
    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(pop, content); }
};
