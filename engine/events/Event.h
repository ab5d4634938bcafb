#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/events/Subscription.h"

namespace engine {

// A multicast event. Handlers run in subscription order. Raising works on a snapshot of the
// handler list, so handlers may subscribe or unsubscribe while it runs: a handler added during a
// raise first runs at the next raise, and a handler removed during a raise is not called later
// in that raise (its owner may already be gone). Subscribing and unsubscribing may happen on any
// thread (copy-on-write under a mutex).
//
// Subscribers belong to the event object: copying an object that holds an event copies no
// subscribers, and the copy starts empty.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        uint64_t id;
        {
            std::lock_guard lock(state->mutex);
            id = entry->id = state->nextId++;
            auto next = std::make_shared<List>(*state->list);
            next->push_back(entry);
            state->list = std::move(next);
        }
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(state->mutex);
            snapshot = state->list;
        }
        for (const auto& entry : *snapshot) {
            if (entry->live.load(std::memory_order_acquire)) entry->handler(args...);
        }
    }

    void Clear() {
        std::lock_guard lock(state->mutex);
        for (auto& e : *state->list) e->live.store(false, std::memory_order_release);
        state->list = std::make_shared<List>();
    }

    size_t Count() const {
        std::lock_guard lock(state->mutex);
        return state->list->size();
    }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State {
        std::mutex mutex;
        std::shared_ptr<const List> list = std::make_shared<List>();
        uint64_t nextId = 1;

        void Remove(uint64_t id) {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (const auto& e : *list) {
                if (e->id == id) e->live.store(false, std::memory_order_release);
                else next->push_back(e);
            }
            list = std::move(next);
        }
    };

    std::shared_ptr<State> state;
};

}  // namespace engine
