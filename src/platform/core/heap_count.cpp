/*
 * Counts allocations in a process-wide relaxed atomic and reports -1 until the first one arrives.
 */
#include "platform/core/heap_count.h"

#include <atomic>

namespace reef {

namespace {
// Constant initialization lets allocations made by static constructors count too.
constinit std::atomic<int64_t> g_allocations{0};
constinit std::atomic<bool> g_hooked{false};
}  // namespace

int64_t HeapAllocations() {
    return g_hooked.load(std::memory_order_relaxed) ? g_allocations.load(std::memory_order_relaxed)
                                                    : -1;
}

void CountHeapAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_hooked.store(true, std::memory_order_relaxed);
}

}  // namespace reef
