#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/loop/Engine.h"

// Steps frames until `done` holds. Network work runs on worker threads, so this is a bounded
// wait on real time; returns whether `done` held.
inline bool TickUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine::Engine::Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
