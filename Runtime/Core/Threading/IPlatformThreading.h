#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Threading/DispatchOptions.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Threading {

namespace detail {

template <class R>
engine::Task<R> ResultOf(engine::Task<void> done, std::shared_ptr<std::optional<R>> slot) {
    co_await done;
    co_return std::move(**slot);
}

template <class R>
engine::Task<void> WithoutResult(engine::Task<R> task) {
    co_await task;
}

}  // namespace detail

// The SDK's one place for choosing the thread a piece of work runs on. Work dispatched to Main
// runs on the engine's main thread (inline when the caller already is there, else at the next
// frame step); Background work runs on the thread pool and its task completes on the main thread
// at the next frame step. Callable from any thread.
//
// A task nobody awaits may be dropped: a fault it ends with is still logged at error when the
// last handle goes (a cancellation is not reported).
class IPlatformThreading {
public:
    virtual ~IPlatformThreading() = default;

    // Runs the function (returning T, or void for an action) and gives a task of its result.
    template <class F>
    auto Dispatch(F function, std::optional<DispatchOptions> options = std::nullopt,
                  engine::CancellationToken cancellation = {}) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            auto asFunction = [function = std::move(function)]() mutable {
                function();
                return true;
            };
            return detail::WithoutResult(Dispatch(std::move(asFunction), options, std::move(cancellation)));
        } else {
            auto slot = std::make_shared<std::optional<R>>();
            auto work = [slot, function = std::move(function)]() mutable { slot->emplace(function()); };
            return detail::ResultOf<R>(DispatchWork(std::move(work), options, std::move(cancellation)),
                                       std::move(slot));
        }
    }

    // The same once `milliseconds` of scaled frame time have passed.
    template <class F>
    auto DispatchAfter(std::int32_t milliseconds, F function, std::optional<DispatchOptions> options = std::nullopt,
                       engine::CancellationToken cancellation = {}) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            auto asFunction = [function = std::move(function)]() mutable {
                function();
                return true;
            };
            return detail::WithoutResult(
                DispatchAfter(milliseconds, std::move(asFunction), options, std::move(cancellation)));
        } else {
            auto slot = std::make_shared<std::optional<R>>();
            auto work = [slot, function = std::move(function)]() mutable { slot->emplace(function()); };
            return detail::ResultOf<R>(
                DispatchWorkAfter(milliseconds, std::move(work), options, std::move(cancellation)), std::move(slot));
        }
    }

protected:
    // What the templates above are built on: run the work where the options say and complete the
    // task when it has run (faulted by what it throws or by the cancellation).
    virtual engine::Task<void> DispatchWork(std::function<void()> work, std::optional<DispatchOptions> options,
                                            engine::CancellationToken cancellation) = 0;
    virtual engine::Task<void> DispatchWorkAfter(std::int32_t milliseconds, std::function<void()> work,
                                                 std::optional<DispatchOptions> options,
                                                 engine::CancellationToken cancellation) = 0;
};

}  // namespace Orvane::Platform::Threading
