/*
 * Draws a random amount when the window opens and pays exactly that amount when the button is
 * pressed. Init must run before each opening: it makes the draw, stores whether the bonus applies
 * and re-arms the button. ClickGetBtn credits the stored values and sends the refresh events,
 * while Close disarms the button without paying.
 */
#include "game_windows/ui_get_rp.h"

#include <string>

#include "core_utils/my_random.h"
#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "game_state/save_data.h"
#include "platform/core/node.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

namespace {

// The packet's range by the coins held: [min, max) below `below` coins.
struct PacketRange {
    double below;
    int min, max;
};
// Must stay sorted by rising `below`, because the first row that fits wins.
constexpr PacketRange kRanges[] = {
    {200000, 6000, 20000},
    {1200000, 1000, 9000},
    {2400000, 600, 2000},
};
constexpr PacketRange kRichest{0, 100, 1000};

}  // namespace

void UIGetRp::Init(bool ishaveReal) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    closing = false;
    isHaveCash = ishaveReal;
    if (reef::Node* grid = cashGrid.Get()) grid->SetActive(ishaveReal);
    // Drawn once and kept, so the label and the later credit show the same number.
    rpNum = GetRPNum();
    if (reef::TextLabel* t = rpText.Get()) t->SetText(std::to_string(rpNum));
    if (reef::TextLabel* t = cashText.Get()) t->SetText("x" + std::to_string(kBonus));
}

// The limit itself belongs to the next row: 199999 coins draw from 6000 up to 20000, 200000 coins
// from 1000 up to 9000. From 2400000 coins on no row fits and kRichest stays.
int UIGetRp::GetRPNum() const {
    double coins = GameSave::Data().coins;
    PacketRange r = kRichest;
    for (const PacketRange& range : kRanges)
        if (coins < range.below) {
            r = range;
            break;
        }
    return BrinUtils::MyRandom::Range(r.min, r.max);
}

void UIGetRp::ClickGetBtn() {
    if (closing) return;
    // Set before the credits, so a repeated call cannot pay twice.
    closing = true;
    Wallet::CreditCash(rpNum, WalletReason::RedPacket);
    if (isHaveCash) {
        Wallet::CreditRedPackets(kBonus, WalletReason::RedPacketBonus);
        BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetRealRpRefresh, true);
    }
    BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetCashRpRefresh, true);
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}

void UIGetRp::Close() {
    closing = true;
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
