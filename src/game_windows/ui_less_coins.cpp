/*
 * Offers the coins missing for one fish and pays them on request. OfferFor checks the shortfall,
 * the daily allowance and the free cells, then opens the window and hands the amount to Init,
 * which keeps it in num. ClickGetBtn pays num out and only then lowers the saved count, so an
 * offer that is closed unclaimed uses up no gift.
 */
#include "game_windows/ui_less_coins.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/daily_allowance.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "game_state/game_text.h"
#include "game_windows/ui_tips.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/services/datetime_text.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

// Rounds up so that the gift always covers the price: 950.5 coins against 1000 lack 49.5, which
// gives 50.
double UILessCoins::Shortfall(double coins, double price) {
    double missing = std::ceil(price - coins);
    return missing > 0 ? missing : 0;
}

bool UILessCoins::OfferFor(int buyLevel) {
    SaveData& d = GameSave::Data();
    double gift = Shortfall(d.coins, ConfigManager::GetFishDataForIndex(buyLevel).price);
    UIManager* ui = UIManager::Instance();
    if (gift <= 0 || !ui) return false;
    // The refill has to come before the count is tested, or a used-up allowance would still block
    // the offer on a new day. It is saved at once, even if no window opens.
    if (RefillDaily(d.lessCoinsCount, kLessCoinsPerDay, d.lessCoinsTime)) GameSave::Save();
    const bool room = std::find(d.levelNowList.begin(), d.levelNowList.end(), kCellEmpty) != d.levelNowList.end();
    if (d.lessCoinsCount <= 0 || !room) return false;
    UILessCoins* window = ui->OpenWindow<UILessCoins>();
    if (!window) return false;
    window->Init(gift);
    // The tip that led here stays readable above the offer.
    if (UITips* tips = ui->GetWindow<UITips>()) tips->GetNode()->SetAsLastSibling();
    return true;
}

void UILessCoins::Init(double coinNum) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    num = coinNum;
    if (reef::TextLabel* t = coinNumTex.Get()) t->SetText(fmt::format("X{:.0f}", coinNum));
    // The count still includes the gift on offer, since it drops only when the gift is claimed.
    ShowText(remainCountsTex.Get(), "lessCoins.remain", {std::to_string(GameSave::Data().lessCoinsCount)});
}

void UILessCoins::ClickGetBtn() {
    // A second press during the out-animation must not pay the gift again.
    if (num <= 0) return;
    SaveData& d = GameSave::Data();
    // The exchange empties num as it reads it, which is what makes the check above stop a second
    // press.
    Wallet::Credit(std::exchange(num, 0.0), WalletReason::LessCoinsGift);
    d.lessCoinsCount = std::max(0, d.lessCoinsCount - 1);
    d.lessCoinsTime = reef::FormatDateTime(reef::WallClock::Now());
    GameSave::MarkDirty();
    BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetFlyCoin, true);
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}

void UILessCoins::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
