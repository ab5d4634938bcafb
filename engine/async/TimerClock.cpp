/*
 * Supplies time either from steady_clock or from a counter moved by hand, whose moves call the
 * registered listeners. Advance works on a copy of the list with the mutex free, so a listener can
 * read NowMs or change the registrations.
 */
#include "engine/async/TimerClock.h"

#include <algorithm>
#include <chrono>

namespace engine {

int64_t SystemTimerClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t ManualTimerClock::NowMs() const {
    std::lock_guard lock(mutex);
    return now;
}

void ManualTimerClock::Advance(int64_t ms) {
    std::vector<std::pair<int, std::function<void()>>> notify;
    {
        std::lock_guard lock(mutex);
        now += ms;
        notify = listeners;
    }
    const auto self = std::this_thread::get_id();
    for (auto& [id, listener] : notify) {
        {
            // The check and the entry in calling share one lock, so RemoveListener either gets in
            // first and the call is skipped, or sees the entry and waits for it.
            std::lock_guard lock(mutex);
            const bool registered = std::any_of(listeners.begin(), listeners.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
            if (!registered) continue;  // removed since the copy was taken
            calling.emplace_back(id, self);
        }
        listener();
        {
            std::lock_guard lock(mutex);
            // Erases a single entry, as a nested Advance on this thread can have recorded the same
            // pair twice.
            calling.erase(std::find(calling.begin(), calling.end(), std::make_pair(id, self)));
        }
        callEnded.notify_all();
    }
}

int ManualTimerClock::AddListener(std::function<void()> listener) {
    std::lock_guard lock(mutex);
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
}

void ManualTimerClock::RemoveListener(int id) {
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex);
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    callEnded.wait(lock, [&] {
        return std::none_of(calling.begin(), calling.end(),
                            [&](const auto& call) { return call.first == id && call.second != self; });
    });
}

}  // namespace engine
