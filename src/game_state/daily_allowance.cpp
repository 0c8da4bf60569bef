/*
 * Refills by elapsed time, not by calendar date: 23 hours after the last use leaves the count
 * alone, 24 hours refills it.
 */
#include "game_state/daily_allowance.h"

#include "platform/core/time.h"
#include "platform/services/datetime_text.h"

namespace {
constexpr double kDaySeconds = 24 * 60 * 60;
}

bool RefillDaily(int& left, int full, const std::string& lastUse) {
    auto last = reef::ParseDateTime(lastUse);
    if (last && reef::WallClock::Now().SecondsSince(*last) < kDaySeconds) return false;
    left = full;
    return true;
}
