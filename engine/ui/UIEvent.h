#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The event a UI element raises (a click, a changed value). Two kinds of listener: persistent
// ones, wired in the designer data and copied with the element, and run-time ones that code adds
// and removes. RemoveAllListeners only drops the run-time ones, as designer wiring must survive.
// Listeners run in the order they were added, persistent ones first; a listener added or removed
// while the event runs takes effect at the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent(other.persistent) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent = other.persistent;
        runtime.clear();
        return *this;
    }

    // Returns an id for RemoveListener (never 0).
    int AddListener(Listener listener) {
        runtime.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        for (auto it = runtime.begin(); it != runtime.end(); ++it)
            if (it->id == id) {
                runtime.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { runtime.clear(); }
    // Designer wiring.
    void AddPersistentListener(Listener listener) { persistent.push_back({0, std::move(listener)}); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }
    int GetRuntimeListenerCount() const { return static_cast<int>(runtime.size()); }

    void Invoke(Args... args) const {
        const auto p = persistent;
        const auto r = runtime;
        for (const auto& e : p)
            if (e.fn) e.fn(args...);
        for (const auto& e : r)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> persistent;
    std::vector<Entry> runtime;
    int lastId = 0;
};

}  // namespace engine
