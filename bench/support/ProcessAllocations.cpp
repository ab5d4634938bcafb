#include "bench/support/ProcessAllocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The program's own malloc family counts each call and hands the work to the C library's
// allocator (its `__libc_*` entry points), so memory from either side may be freed by the other.

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<uint64_t> allocations{0};

void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }

bool ValidAlignment(size_t alignment) {
    return alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment % sizeof(void*) == 0;
}

}  // namespace

uint64_t process_alloc::Allocations() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

// Growing or moving a block is an allocation; shrinking to nothing frees it.
void* realloc(void* p, size_t size) noexcept {
    if (!p || size) Count();
    return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (!ValidAlignment(alignment)) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
