// FPSWatcher: measures the frame rate actually reached, every f_UpdateInterval seconds of
// real time, into the shared figure f_Fps for on-screen debug displays; it can also fix the
// application's target frame rate when it is created.
#pragma once

#include "platform/core/engine.h"

namespace BrinUtils {

class FPSWatcher : public reef::Component {
    REEF_COMPONENT(FPSWatcher)
  public:
    static inline float f_Fps = 0;  // the last measurement of any watcher; kept after it is gone
    float f_UpdateInterval = 0.5f;  // seconds between measurements
    float f_LastInterval = 0;       // real time of the last measurement, seconds since start
    int i_Frames = 0;               // frames since the last measurement
    bool SetTargetFrameRate = false;
    int targetFrameRate = 60;

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace BrinUtils
