#include "engine/async/Cancellation.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/async/ThreadPool.h"
#include "engine/log/Log.h"

namespace engine {
namespace detail {

struct CancelState {
    std::mutex mutex;
    std::condition_variable callbackDone;
    std::atomic<bool> cancelled{false};
    uint64_t nextId = 1;
    // Registered and not yet run, in registration order.
    std::map<uint64_t, std::function<void()>> callbacks;
    uint64_t running = 0;  // the callback Cancel runs now; 0 when none
    std::thread::id cancellingThread;
    // Registrations on the parents of a linked source; undone when this state goes away.
    std::vector<CancellationRegistration> parentLinks;

    ~CancelState() {
        for (auto& link : parentLinks) link.Dispose();
    }

    // Takes the callbacks one at a time, so a Dispose on another thread either removes one
    // before it starts or knows that it runs now and waits for it.
    void Cancel() {
        {
            std::lock_guard lock(mutex);
            if (cancelled.exchange(true)) return;
            cancellingThread = std::this_thread::get_id();
        }
        for (;;) {
            std::function<void()> callback;
            {
                std::lock_guard lock(mutex);
                if (callbacks.empty()) break;
                auto first = callbacks.begin();
                running = first->first;
                callback = std::move(first->second);
                callbacks.erase(first);
            }
            Run(callback);
            callback = nullptr;  // what it holds goes before a waiting Dispose returns
            {
                std::lock_guard lock(mutex);
                running = 0;
            }
            callbackDone.notify_all();
        }
    }

    static void Run(const std::function<void()>& callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("Exception in cancellation callback: {0}", e.what());
        } catch (...) {
            Log::Error("Exception in cancellation callback: unknown");
        }
    }
};

}  // namespace detail

void CancellationRegistration::Dispose() {
    auto s = state.lock();
    state.reset();
    if (!s) return;
    std::unique_lock lock(s->mutex);
    if (s->callbacks.erase(id) > 0) return;
    // Taken by Cancel already: wait until it has run, unless this is the callback itself.
    if (s->running == id && s->cancellingThread != std::this_thread::get_id()) {
        s->callbackDone.wait(lock, [&] { return s->running != id; });
    }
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
            state->callbacks.emplace(id, std::move(callback));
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
