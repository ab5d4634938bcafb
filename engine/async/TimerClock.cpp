#include "engine/async/TimerClock.h"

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
    std::vector<std::function<void()>> notify;
    {
        std::lock_guard lock(mutex);
        now += ms;
        for (auto& [id, listener] : listeners) notify.push_back(listener);
    }
    for (auto& listener : notify) listener();
}

int ManualTimerClock::AddListener(std::function<void()> listener) {
    std::lock_guard lock(mutex);
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
}

void ManualTimerClock::RemoveListener(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
