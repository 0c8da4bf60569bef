#include "platform/core/frame_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define REEF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define REEF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define REEF_POISON(p, n) ((void)(p), (void)(n))
#define REEF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace reef::frame_pool {

namespace {

constexpr std::size_t kClasses = kMaxPooledFrame / kClassStep;

struct Parked {
    Parked* next;
};

// Trivially destructible, so it stays usable while other thread-locals and statics are
// destroyed (an engine torn down late still frees its routines through here).
struct Lists {
    Parked* head[kClasses];
    int count[kClasses];
    Stats stats;
    bool closed;  // the thread is ending: no more parking
    bool armed;   // the thread's Reaper exists
};
thread_local Lists t_lists;

// The sized form where the compiler declares it (clang before 19 does not by default).
void Release(void* p, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
    ::operator delete(p, bytes);
#else
    ::operator delete(p);
#endif
}

void FreeAll(Lists& l) noexcept {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (Parked* b = l.head[c]) {
            REEF_UNPOISON(b, (c + 1) * kClassStep);
            l.head[c] = b->next;
            Release(b, (c + 1) * kClassStep);
        }
        l.count[c] = 0;
    }
    l.stats.idle = 0;
}

// Gives the parked frames back when the thread ends.
struct Reaper {
    int touched = 0;
    ~Reaper() {
        t_lists.closed = true;
        FreeAll(t_lists);
    }
};
thread_local Reaper t_reaper;

// Creates the thread's Reaper (a thread-local with a destructor is made on first use).
void Arm(Lists& l) {
    if (l.armed || l.closed) return;
    l.armed = true;
    t_reaper.touched = 1;
}

// Size class of a frame: 0 for 1…64 bytes, 1 for 65…128, …
std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kClassStep; }

}  // namespace

void* Allocate(std::size_t bytes) {
    Lists& l = t_lists;
    if (bytes > kMaxPooledFrame) {
        ++l.stats.oversize;
        return ::operator new(bytes);
    }
    const std::size_t c = ClassOf(bytes);
    const std::size_t blockSize = (c + 1) * kClassStep;
    if (Parked* b = l.head[c]) {
        REEF_UNPOISON(b, blockSize);
        l.head[c] = b->next;
        --l.count[c];
        --l.stats.idle;
        ++l.stats.reused;
        return b;
    }
    ++l.stats.fresh;
    Arm(l);
    return ::operator new(blockSize);
}

void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kMaxPooledFrame) {
        Release(p, bytes);
        return;
    }
    Lists& l = t_lists;
    const std::size_t c = ClassOf(bytes);
    const std::size_t blockSize = (c + 1) * kClassStep;
    if (l.closed || l.count[c] >= kMaxIdlePerClass) {
        Release(p, blockSize);
        return;
    }
    Arm(l);
    auto* b = static_cast<Parked*>(p);
    b->next = l.head[c];
    l.head[c] = b;
    ++l.count[c];
    ++l.stats.idle;
    REEF_POISON(reinterpret_cast<char*>(b) + sizeof(Parked), blockSize - sizeof(Parked));
}

Stats CurrentStats() { return t_lists.stats; }

void ReleaseIdle() noexcept { FreeAll(t_lists); }

}  // namespace reef::frame_pool
