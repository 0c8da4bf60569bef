/*
 * Pays for the time between the save's signTime and now. Init measures the span, turns it into
 * coins through the pool's fish and keeps the result in coinNum. Both claim buttons go through
 * Claim, which pays a multiple of that stored amount, so time spent with the window open adds
 * nothing.
 */
#include "game_windows/ui_offline.h"

#include "game_state/game_text.h"

#include <algorithm>
#include <cmath>

#include "core_utils/string_tool.h"
#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "platform/core/time.h"
#include "platform/services/datetime_text.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

namespace {
constexpr double kOfflineRate = 0.5;  // the pool earns at half rate while the game is closed
}  // namespace

// Seconds are dropped, not rounded: 3725 s gives "1" and "2", as 3725 / 60 is 62 and 62 % 60 is 2.
std::vector<std::string> UIOffline::TimeAwayParts(double seconds) {
    long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return {std::to_string(whole / 3600), std::to_string(whole / 60 % 60)};
}

std::string UIOffline::TimeAwayText(double seconds) {
    return GameText("offline.duration", TimeAwayParts(seconds));
}

// Negative entries in the pool list are skipped and earn nothing. Rewards of 10 and 5 over 61 s
// give 15 * 61 * 0.5 = 457.5, cut to 457.
double UIOffline::OfflineAmount(const SaveData& d, double seconds) {
    // Written as a negation so that a NaN span also yields 0.
    if (!(seconds > 0)) return 0;
    double perSecond = 0;
    for (int level : d.fishInPoorList)
        if (level >= 0) perSecond += ConfigManager::GetFishDataForIndex(level).reward;
    return std::trunc(perSecond * seconds * kOfflineRate);
}

double UIOffline::SecondsAway(const SaveData& d) {
    auto left = reef::ParseDateTime(d.signTime);
    if (!left) return 0;
    return std::max(0.0, reef::WallClock::Now().SecondsSince(*left));
}

void UIOffline::Init() {
    const SaveData& d = GameSave::Data();
    double seconds = SecondsAway(d);
    ShowText(timerTex.Get(), "offline.duration", TimeAwayParts(seconds));
    coinNum = OfflineAmount(d, seconds);
    closing = false;
    if (reef::TextLabel* t = numTex.Get())
        t->SetText("+" + BrinUtils::StringTool::FormatKMBT(coinNum, "F0"));
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
}

void UIOffline::ClickGetBtn() { Claim(1); }
void UIOffline::ClickDoubleGetBtn() { Claim(2); }

void UIOffline::Claim(double times) {
    if (closing) return;
    closing = true;
    SaveData& d = GameSave::Data();
    // Moves the start of the next span to now, so the time just paid for is not counted again.
    d.signTime = reef::FormatDateTime(reef::WallClock::Now());
    // Multiplies the already truncated amount: 457 doubled is 914, even if the exact income was
    // 457.5.
    Wallet::Credit(times * coinNum, WalletReason::Offline);
    GameSave::MarkDirty();
    BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetFlyCoin, true);
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}

void UIOffline::Close() {
    closing = true;
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
