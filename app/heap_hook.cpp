// The game's allocator hook: every malloc-family call of the process (ours, the C++
// runtime's, SDL's, the drivers') is counted for `--bench-frames` and handed to glibc's own
// allocator. Left out under the sanitizers, which replace the allocator themselves.
#include <cerrno>
#include <cstddef>

#include "platform/core/heap_count.h"

#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* ptr, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
    reef::CountHeapAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    reef::CountHeapAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* ptr, size_t size) {
    reef::CountHeapAllocation();
    return __libc_realloc(ptr, size);
}
void* memalign(size_t alignment, size_t size) {
    reef::CountHeapAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    reef::CountHeapAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    reef::CountHeapAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

#endif
