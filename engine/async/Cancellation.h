#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

// Thrown (and stored in a task) when work is given up because its token was cancelled.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace detail { struct CancelState; }

// Undoes a callback registration; dropping it keeps the callback registered.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    // Removes the callback if it has not run yet; while it runs on another thread, waits until
    // it has returned (called from inside the callback, returns at once). Safe to call twice.
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, uint64_t id) : state(std::move(state)), id(id) {}
    std::weak_ptr<detail::CancelState> state;
    uint64_t id = 0;
};

// A view of a cancellation source. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state != nullptr; }
    // Throws OperationCanceled when cancellation has been requested.
    void ThrowIfCancellationRequested() const;
    // Runs the callback once when the source is cancelled, on the cancelling thread; at once
    // (inline) when it already is. A callback that throws is logged and the others still run.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state;
};

// Owns the cancellation of a piece of work. Copies share one state.
class CancellationSource {
public:
    CancellationSource();

    // A source that is cancelled as soon as any of the given tokens is (and at once when one
    // already is); cancelling it leaves the parents alone.
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);
    static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const;
    // Requests cancellation; the registered callbacks run once, on the first call only.
    void Cancel();
    // Cancels after the given real time, measured by the thread pool's timer clock.
    void CancelAfter(int64_t milliseconds);

private:
    std::shared_ptr<detail::CancelState> state;
};

}  // namespace engine
