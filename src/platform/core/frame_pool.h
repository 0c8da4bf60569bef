// Recycled memory for routine frames.
//
// Every routine call needs a frame (its locals and suspension state) of a size the compiler
// picks. Demonstrations and effects restart the same routines over and over, so freed
// frames are kept in free lists by size class (64-byte steps up to kMaxPooledFrame) and
// handed to the next routine of that class: once a game has run each of its routines, a
// restart costs no heap allocation. Larger frames go straight to the heap.
//
// The lists belong to the calling thread; a frame freed on another thread joins that
// thread's lists. Blocks keep the alignment of plain operator new. Under AddressSanitizer
// a parked block is poisoned, so a use after a routine's end is still reported.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reef::frame_pool {

inline constexpr std::size_t kClassStep = 64;
inline constexpr std::size_t kMaxPooledFrame = 2048;
// A size class parks at most this many idle frames; more are given back to the heap.
inline constexpr int kMaxIdlePerClass = 256;

void* Allocate(std::size_t bytes);
void Free(void* p, std::size_t bytes) noexcept;

// Counters of the calling thread, for tests and diagnostics.
struct Stats {
    int64_t fresh = 0;     // frames taken from the heap
    int64_t reused = 0;    // frames taken from a free list
    int64_t idle = 0;      // frames parked now
    int64_t oversize = 0;  // frames too large to pool (heap both ways)
};
Stats CurrentStats();
// Gives every idle frame of the calling thread back to the heap.
void ReleaseIdle() noexcept;

}  // namespace reef::frame_pool
