// Frame time of the running engine and the local wall clock.
#pragma once

#include <cstdint>

#include "platform/core/datetime.h"

namespace reef {

// Frame time as seen from inside the frame loop. Values of the current engine.
class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame
    static float UnscaledDeltaTime();  // real seconds of this frame
    static double TimeSinceStart();    // scaled seconds since the engine started
    static double UnscaledTime();      // unscaled seconds since the engine started
    static double RealTime();          // real seconds since the engine started, slow frames unclamped
    static int64_t FrameCount();       // frames stepped so far
    static float TimeScale();
    static void SetTimeScale(float scale);
};

// The local date and time. The system clock by default; tests and the automation runner
// set a manual clock that moves with frame time and can jump.
class WallClock {
public:
    static DateTime Now();
    static void UseSystem();
    static void SetManual(const DateTime& now);
    static void Advance(double seconds);  // manual clock only
    static bool IsManual();
    // Called by the engine each frame with unscaled seconds.
    static void Tick(double seconds);
};

}  // namespace reef
