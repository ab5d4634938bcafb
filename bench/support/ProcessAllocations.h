#pragma once

// Heap allocations of the whole process, every thread, counted by the replacement malloc family
// in ProcessAllocations.cpp (operator new takes its memory from malloc, so it is counted there
// too). Only programs that link that file count.

#include <cstdint>

namespace process_alloc {

// Allocations of every thread since the process started.
uint64_t Allocations();

// Allocations of every thread since construction.
class Window {
public:
    Window() : start(Allocations()) {}
    uint64_t Count() const { return Allocations() - start; }

private:
    uint64_t start;
};

}  // namespace process_alloc
