/*
 * Works out how many coins a purchase lacks and hands them over as a gift. OfferFor sizes the gift
 * from the save and the fish config and passes it to Init, which keeps it in num until ClickGetBtn
 * moves it into the save. A num of 0 means there is nothing to pay.
 */
#include "game_windows/ui_less_coins.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "events/global_event.h"
#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_windows/ui_tips.h"
#include "platform/core/node.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

// Rounding up keeps the gift whole and still sufficient: 99.4 coins against a price of 101 lack
// 1.6, so the result is 2.
double UILessCoins::Shortfall(double coins, double price) {
    double missing = std::ceil(price - coins);
    return missing > 0 ? missing : 0;
}

void UILessCoins::OfferFor(int buyLevel) {
    double gift =
        Shortfall(GameSave::Data().coins, ConfigManager::GetFishDataForIndex(buyLevel).price);
    UIManager* ui = UIManager::Instance();
    if (gift <= 0 || !ui) return;
    if (UILessCoins* window = ui->OpenWindow<UILessCoins>()) window->Init(gift);
    // The tip that led here stays readable above the offer.
    if (UITips* tips = ui->GetWindow<UITips>()) tips->GetNode()->SetAsLastSibling();
}

void UILessCoins::Init(double coinNum) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    num = coinNum;
    if (reef::TextLabel* t = coinNumTex.Get()) t->SetText(fmt::format("X{:.0f}", coinNum));
}

void UILessCoins::ClickGetBtn() {
    // A second press during the out-animation must not pay the gift again.
    if (num <= 0) return;
    // The exchange zeroes num while adding it, which is what makes the check above stop a repeat.
    // Saving follows the addition so that the stored total includes the gift.
    GameSave::Data().coins += std::exchange(num, 0.0);
    GameSave::Save();
    BrinEvents::GlobalEvent::Dispatcher("GetFlyCoin", true);
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}

void UILessCoins::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
