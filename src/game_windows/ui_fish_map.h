// UIFishMap: the album of every fish level and dragon, 39 cells, coloured when collected,
// with the collected count. Its cash-out button pays nothing: it asks the player to collect
// them all, and once all 39 are collected it says so and that nothing is paid out.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Image;
class Node;
class TextLabel;
}  // namespace reef
class UIPopAnimate;
struct SaveData;

class UIFishMap : public reef::Component {
    REEF_COMPONENT(UIFishMap)
  public:
    static constexpr int kFishCells = 34;  // fish levels 0 … 33; then the five dragons
    static constexpr int kCells = 39;

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Node> contentGrid;  // child i: fish level i (0 … 33), then dragons 0 … 4
    reef::Handle<reef::TextLabel> sliderTex;
    reef::Handle<reef::Image> slider;
    reef::Handle<reef::TextLabel> tXBtnTex;  // the cash-out button's caption

    // Collected cells: the fish levels up to unLockLevel and every dragon kind owned.
    static int Collected(const SaveData& d);
    // Whether cell i of the album is collected.
    static bool IsCollected(const SaveData& d, int i);

    // Plays the in-animation, then greys what is not collected and shows the count.
    void Init();
    // The cash-out button: a tip, asking to collect everything or saying all is collected.
    void ClickTXBtn();
    void Close();

    // The first run names and pictures every cell.
    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(pop, contentGrid, sliderTex, slider, tXBtnTex); }
};
