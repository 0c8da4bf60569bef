/*
 * Times a run of frames and prints the cost as text lines. RunFrameBench takes clock readings
 * around the whole loop and an allocation count around each frame, then adds the memory size. It
 * leaves the drawn count and scene at their defaults, so a caller that knows them sets them before
 * FormatFrameBench.
 */
#include "platform/app/frame_bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include "platform/core/heap_count.h"

namespace reef {

namespace {

// Process CPU time sums all threads, so cpuMs can exceed wallMs.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

FrameBenchResult RunFrameBench(int frames, const std::function<void()>& frame) {
    FrameBenchResult r;
    // Returns the default result, which also keeps the divisions below away from zero.
    if (frames < 1) return r;
    std::vector<int64_t> allocs(static_cast<size_t>(frames));  // reserved before measuring
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const int64_t before = HeapAllocations();
        frame();
        allocs[static_cast<size_t>(i)] = HeapAllocations() - before;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    r.frames = frames;
    r.wallMs = wall * 1000.0 / frames;
    r.cpuMs = (CpuSeconds() - cpu0) * 1000.0 / frames;
    if (HeapAllocations() >= 0) {
        // The median hides rare spikes: counts 0, 3, 0, 900 give index 2 of the sorted order,
        // which is 3.
        auto mid = allocs.begin() + frames / 2;
        std::nth_element(allocs.begin(), mid, allocs.end());
        r.medianAllocs = *mid;
    }
    r.pssKb = ProcessPssKb();
    return r;
}

std::string FormatFrameBench(const FrameBenchResult& r) {
    return fmt::format("FRAMES {} {:.3f} {:.3f}\nALLOCS {}\nPSS_KB {}\nDRAWN {}\nSCENE {}\n", r.frames,
                       r.wallMs, r.cpuMs, r.medianAllocs, r.pssKb, r.drawnFrames,
                       r.scene.empty() ? "-" : r.scene);
}

long ProcessPssKb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string word;
    while (in >> word) {
        if (word == "Pss:") {
            // Stays -1 if no number can be read after the label.
            long kb = -1;
            in >> kb;
            return kb;
        }
    }
    return -1;
}

}  // namespace reef
