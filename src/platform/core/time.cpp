/*
 * Answers frame-time queries from the current engine, and date queries from the system clock or a
 * manual one. With no engine the time getters return 0 and the scale 1, and setting the scale does
 * nothing. The wall clock's mode and manual seconds are one process-wide state: SetManual starts
 * it, Tick and Advance move it, UseSystem leaves it.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/core/engine.h"

namespace reef {

float Time::DeltaTime() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->DeltaTime() : 0;
}
float Time::UnscaledDeltaTime() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->UnscaledDeltaTime() : 0;
}
double Time::TimeSinceStart() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->TimeSinceStart() : 0;
}
double Time::UnscaledTime() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->UnscaledTime() : 0;
}
double Time::RealTime() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->RealTime() : 0;
}
int64_t Time::FrameCount() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->FrameCount() : 0;
}
float Time::TimeScale() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->TimeScale() : 1;
}
void Time::SetTimeScale(float s) {
    if (auto* e = Engine::CurrentOrNull()) e->SetTimeScale(s);
}

namespace {
struct ClockState {
    bool manual = false;
    double seconds = 0;  // manual clock, DateTime::TotalSeconds scale
};
ClockState& Clock() {
    static ClockState c;
    return c;
}
}  // namespace

DateTime WallClock::Now() {
    auto& c = Clock();
    if (c.manual) return DateTime::FromTotalSeconds(c.seconds);
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January 2024.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

// The manual seconds stay stored but unread; SetManual overwrites them when it switches back.
void WallClock::UseSystem() { Clock().manual = false; }
void WallClock::SetManual(const DateTime& now) {
    Clock().manual = true;
    Clock().seconds = now.TotalSeconds();
}
void WallClock::Advance(double seconds) {
    // The manual clock stops at the calendar's last second rather than run past year 9999,
    // where no date-time can be written and read back.
    static const double kLast = DateTime{9999, 12, 31, 23, 59, 59}.TotalSeconds();
    // From 23:59:50 on the last day, Advance(60) stops at 23:59:59; a negative step moves the
    // clock back.
    if (Clock().manual) Clock().seconds = std::min(Clock().seconds + seconds, kLast);
}
bool WallClock::IsManual() { return Clock().manual; }
// While the system clock is in use, this per-frame call changes nothing.
void WallClock::Tick(double seconds) { Advance(seconds); }

}  // namespace reef
