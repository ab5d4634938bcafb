#pragma once

// Heap allocations made by the calling thread, counted by the replacement global operator new in
// AllocationCounter.cpp. Only programs that link that file count (the zero-allocation tests and
// the frame benchmarks); the game never does.

#include <cstdint>

namespace alloc_count {

// Allocations of this thread since it started.
inline thread_local uint64_t threadAllocations = 0;

inline uint64_t Allocations() { return threadAllocations; }

// Allocations of this thread since construction.
class Window {
public:
    Window() : start(threadAllocations) {}
    uint64_t Count() const { return threadAllocations - start; }

private:
    uint64_t start;
};

}  // namespace alloc_count
