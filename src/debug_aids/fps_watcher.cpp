#include "debug_aids/fps_watcher.h"

#include "platform/core/time.h"
#include "platform/services/app_services.h"

namespace BrinUtils {

void FPSWatcher::OnCreate() {
    if (SetTargetFrameRate) reef::AppServices::SetTargetFrameRate(targetFrameRate);
}

void FPSWatcher::OnUpdate() {
    ++i_Frames;
    // Real time: neither scaled nor paused with the game, nor clamped on a slow frame.
    const float now = static_cast<float>(reef::Time::RealTime());
    if (now > f_LastInterval + f_UpdateInterval) {
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

}  // namespace BrinUtils
