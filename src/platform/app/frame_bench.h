// `--bench-frames N`: runs N frames with the pacing off and reports what they cost, in lines
// a script can read:
//   FRAMES n wall_ms cpu_ms   (mean milliseconds per frame, wall clock and process CPU)
//   ALLOCS n                  (median heap allocations per frame, whole process; -1 unknown)
//   PSS_KB n                  (proportional set size at the end, from /proc/self/smaps_rollup)
//   DRAWN n                   (frames of the n that were drawn; the rest matched the frame
//                              before and were not drawn again; -1 unknown)
//   SCENE name                (the scene the n frames ran in, "-" unknown)
// ALLOCS counts through the executable's own malloc (app/heap_hook.cpp): the executable comes
// first in symbol lookup, so an LD_PRELOAD allocation counter sees none of the process's calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace reef {

struct FrameBenchResult {
    int frames = 0;
    double wallMs = 0;         // mean per frame
    double cpuMs = 0;          // mean per frame
    int64_t medianAllocs = -1; // -1 when the allocator hook is not installed
    long pssKb = -1;           // -1 when the kernel does not say
    int drawnFrames = -1;      // frames actually drawn, when the caller counts them
    std::string scene;         // the scene measured, when the caller says
};

// Calls `frame` `frames` times, as fast as it returns.
FrameBenchResult RunFrameBench(int frames, const std::function<void()>& frame);
// The report lines, each ending in a line break.
std::string FormatFrameBench(const FrameBenchResult& r);
// This process's proportional set size in KiB, or -1.
long ProcessPssKb();

}  // namespace reef
