/*
 * Shows two balances from the save, each as a raw count and as yuan, above two rows of selectable
 * tiers. OnStart wires the tiers of both rows to their click methods, which move the highlight and
 * remember the index. Init calls those same methods to preselect the first tiers, then rolls the
 * numbers. Nothing here changes the save.
 */
#include "game_windows/ui_tx_page.h"

#include "core_utils/number_text.h"
#include "game_state/game_save.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_pop_animate.h"

namespace {

// Lights tier `chosen` of a row and unlights the others.
void Select(reef::Node* row, int chosen) {
    if (!row) return;
    // The whole row is walked so that the earlier choice goes dark without having to be
    // remembered. An index outside the row would leave all tiers unlit.
    for (int i = 0; i < row->ChildCount(); ++i) {
        reef::Node* tier = row->Child(i);
        // The picture sits on the tier's first child, so a childless tier has nothing to switch.
        if (tier->ChildCount() == 0) continue;
        if (auto* look = tier->Child(0)->GetComponent<UIFrameIndex>())
            look->index(i == chosen ? 1 : 0);
    }
}

// The member pointer lets both rows share this helper. The button is looked up on the tier itself,
// and the tier's position becomes the argument of the click.
void Wire(reef::Node* row, reef::Handle<UITXPage> page, void (UITXPage::*click)(int)) {
    if (!row) return;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (auto* b = row->Child(i)->GetComponent<reef::Button>())
            b->onClick.AddListener([page, click, i] {
                if (UITXPage* p = page.Get()) (p->*click)(i);
            });
}

void Roll(const reef::Handle<UIRollNumber>& roll, float target) {
    if (UIRollNumber* r = roll.Get()) {
        // The target has to be set before Scroll starts the roll.
        r->targetValue(target);
        r->Scroll();
    }
}

}  // namespace

float UITXPage::Yuan(int num) {
    // 10000 units make one yuan, rounded to two decimals: 12345 gives 1.2345, then 123.45
    // hundredths, then 123, and so 1.23.
    float yuan = static_cast<float>(num) / 10000.0f;
    return static_cast<float>(BrinUtils::RoundHalfEven(yuan * 100.0) / 100.0);
}

void UITXPage::OnStart() {
    reef::Handle<UITXPage> self(this);
    Wire(rpItemGrid.Get(), self, &UITXPage::ClickRpItem);
    Wire(cashItemGrid.Get(), self, &UITXPage::ClickCashItem);
}

void UITXPage::Init() {
    // Each Init puts both choices back to tier 0, so an earlier selection does not carry over.
    ClickRpItem(0);
    ClickCashItem(0);
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    RefreshTex();
}

void UITXPage::RefreshTex() {
    const SaveData& d = GameSave::Data();
    Roll(cashRoll, static_cast<float>(d.fakeRPNum));
    Roll(cashBigRoll, Yuan(d.fakeRPNum));
    Roll(rpRoll, static_cast<float>(d.rpNum));
    Roll(rpBigRoll, Yuan(d.rpNum));
}

void UITXPage::ClickRpItem(int chooseIndex) {
    Select(rpItemGrid.Get(), chooseIndex);
    curRPIndex = chooseIndex;
}

void UITXPage::ClickCashItem(int chooseIndex) {
    Select(cashItemGrid.Get(), chooseIndex);
    curCashIndex = chooseIndex;
}

void UITXPage::ClickTxRecordBtn() {
    // Page 1 holds the records and page 0 the tiers; switching leaves both chosen indexes as they
    // are.
    if (UISwitchChild* pages = contentGrid.Get()) pages->index(1);
}

void UITXPage::ClickBackBtn() {
    if (UISwitchChild* pages = contentGrid.Get()) pages->index(0);
}

void UITXPage::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
