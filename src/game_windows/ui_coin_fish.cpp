/*
 * Holds one reward, an amount and a follow-up, from Init until ClickGetBtn takes it.
 */
#include "game_windows/ui_coin_fish.h"

#include "core_utils/string_tool.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

void UICoinFish::Init(double coinNum, std::function<void()> okAction) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    action = std::move(okAction);
    coins = coinNum;
    if (reef::TextLabel* t = numTex.Get()) t->SetText("+" + BrinUtils::StringTool::FormatKMBT(coinNum, "F0"));
}

void UICoinFish::ClickGetBtn() {
    // Taken once: a second tap while the window closes pays nothing more.
    auto run = std::move(action);
    const double amount = coins;
    // Both members are cleared before the follow-up runs, so a press arriving during it finds no
    // action and 0 coins.
    action = nullptr;
    coins = 0;
    if (run) run();
    Wallet::Credit(amount, WalletReason::CoinFish);
    // Credit marks nothing when the amount is 0, so the follow-up's changes need their own mark.
    GameSave::MarkDirty();  // with whatever the follow-up changed
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}

void UICoinFish::Close() {
    action = nullptr;
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
