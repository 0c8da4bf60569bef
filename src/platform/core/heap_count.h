// Heap allocations of the whole process, for benchmarks: the executable installs an
// allocator hook that counts every malloc-family call here (see app/heap_hook.cpp). Builds
// without the hook (the sanitizers bring their own allocator) report -1.
#pragma once

#include <cstdint>

namespace reef {

// Allocations counted since the start, or -1 when no hook counts them.
int64_t HeapAllocations();
// Called by the hook on each allocation; never allocates, safe from any thread.
void CountHeapAllocation();

}  // namespace reef
