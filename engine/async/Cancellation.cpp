#include "engine/async/Cancellation.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/async/ThreadPool.h"
#include "engine/log/Log.h"

namespace engine {
namespace detail {

struct CancelState {
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    // Registrations on the parents of a linked source; undone when this state goes away.
    std::vector<CancellationRegistration> parentLinks;

    ~CancelState() {
        for (auto& link : parentLinks) link.Dispose();
    }

    void Cancel() {
        std::vector<std::pair<uint64_t, std::function<void()>>> run;
        {
            std::lock_guard lock(mutex);
            if (cancelled.exchange(true)) return;
            run.swap(callbacks);
        }
        for (auto& [id, callback] : run) {
            try {
                callback();
            } catch (const std::exception& e) {
                Log::Error("Exception in cancellation callback: {0}", e.what());
            } catch (...) {
                Log::Error("Exception in cancellation callback: unknown");
            }
        }
    }
};

}  // namespace detail

void CancellationRegistration::Dispose() {
    auto s = state.lock();
    state.reset();
    if (!s) return;
    std::lock_guard lock(s->mutex);
    std::erase_if(s->callbacks, [this](const auto& entry) { return entry.first == id; });
}

bool CancellationToken::IsCancellationRequested() const { return state && state->cancelled.load(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state || !callback) return {};
    {
        std::lock_guard lock(state->mutex);
        if (!state->cancelled.load()) {
            const uint64_t id = state->nextId++;
            state->callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(state, id);
        }
    }
    callback();
    return {};
}

CancellationSource::CancellationSource() : state(std::make_shared<detail::CancelState>()) {}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationSource linked;
    std::weak_ptr<detail::CancelState> weak = linked.state;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        auto registration = token.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        });
        std::lock_guard lock(linked.state->mutex);
        linked.state->parentLinks.push_back(std::move(registration));
    }
    return linked;
}

bool CancellationSource::IsCancellationRequested() const { return state->cancelled.load(); }

void CancellationSource::Cancel() { state->Cancel(); }

void CancellationSource::CancelAfter(int64_t milliseconds) {
    std::weak_ptr<detail::CancelState> weak = state;
    ThreadPool::Default().Schedule(milliseconds, [weak] {
        if (auto s = weak.lock()) s->Cancel();
    });
}

}  // namespace engine
