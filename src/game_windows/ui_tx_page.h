// UITXPage: the cash and red-packet balances of the save, raw and in 元, two rows of tiers
// to pick, and a record page. It pays nothing out: the numbers are play numbers and no
// press changes them.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Node;
}
class UIPopAnimate;
class UIRollNumber;
class UISwitchChild;

class UITXPage : public reef::Component {
    REEF_COMPONENT(UITXPage)
  public:
    reef::Handle<UIPopAnimate> pop;
    reef::Handle<UIRollNumber> cashRoll;      // fakeRPNum
    reef::Handle<UIRollNumber> cashBigRoll;   // fakeRPNum / 10000 in 元
    reef::Handle<UIRollNumber> rpRoll;        // rpNum
    reef::Handle<UIRollNumber> rpBigRoll;     // rpNum / 10000 in 元
    reef::Handle<UISwitchChild> contentGrid;  // 0: the tiers page, 1: the record page
    reef::Handle<reef::Node> rpItemGrid;  // tier buttons; each one's first child has a UIFrameIndex
    reef::Handle<reef::Node> cashItemGrid;

    // num / 10000 to two decimals, ties to even, in single precision.
    static float Yuan(int num);

    // Selects the first tier of both rows, plays the in-animation, shows the balances.
    void Init();
    void RefreshTex();
    void ClickRpItem(int chooseIndex);
    void ClickCashItem(int chooseIndex);
    void ClickTxRecordBtn();
    void ClickBackBtn();
    void Close();

    int SelectedRp() const { return curRPIndex; }
    int SelectedCash() const { return curCashIndex; }

    // The first run wires each tier button to its row's selection.
    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(pop, cashRoll, cashBigRoll, rpRoll, rpBigRoll, contentGrid, rpItemGrid, cashItemGrid);
    }

  private:
    int32_t curRPIndex = 0;
    int32_t curCashIndex = 0;
};
