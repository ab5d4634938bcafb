#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Runtime/Core/Threading/IPlatformThreading.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Threading {

// Dispatch on the engine's main-thread queue, thread pool and frame-time delays. The builder makes
// it before the logger exists and hands the logger over later; warnings are written only while
// one is set. The logger is held weakly: the SDK logger holds its threading, and a strong hold
// both ways would keep the pair (and what the logger holds) alive after every SDK rebuild.
class PlatformThreading : public IPlatformThreading {
public:
    PlatformThreading() = default;
    explicit PlatformThreading(std::shared_ptr<Logging::IPlatformLogger> logger) : logger(std::move(logger)) {}

    void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value);
    std::shared_ptr<Logging::IPlatformLogger> Logger() const;

    // With the native flag: work for another thread is wrapped to run attached to the Java VM
    // (detached again however it ends); work for main is returned unchanged after a warning.
    std::function<void()> AttachFunctionInNativeThreadIfNeeded(std::function<void()> work,
                                                               const DispatchOptions& options);

protected:
    engine::Task<void> DispatchWork(std::function<void()> work, std::optional<DispatchOptions> options,
                                    engine::CancellationToken cancellation) override;
    engine::Task<void> DispatchWorkAfter(std::int32_t milliseconds, std::function<void()> work,
                                         std::optional<DispatchOptions> options,
                                         engine::CancellationToken cancellation) override;

private:
    mutable std::mutex mutex;
    std::weak_ptr<Logging::IPlatformLogger> logger;
};

}  // namespace Orvane::Platform::Threading
