#pragma once

#include <cstdint>

namespace Orvane::Platform::Threading {

// Where dispatched work runs.
enum class ThreadType : std::int32_t { Main = 0, Background = 1 };

// How a piece of work is dispatched. The zero value (Main, no native thread) is what callers
// get when they pass no options.
struct DispatchOptions {
    DispatchOptions() = default;
    DispatchOptions(Threading::ThreadType threadType, bool shouldUseNativeThread)
        : ThreadType(threadType), ShouldUseNativeThread(shouldUseNativeThread) {}

    Threading::ThreadType ThreadType = Threading::ThreadType::Main;
    // The work must run on a thread attached to the Java virtual machine.
    bool ShouldUseNativeThread = false;
};

}  // namespace Orvane::Platform::Threading
