/*
 * Polls a condition against a steady-clock deadline and, between looks, lets the native library go
 * idle and then pumps as asked. Draining web requests is the same loop, with zero requests in
 * flight as its condition.
 */
#include "tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/async/MainThread.h"
#include "engine/loop/Engine.h"
#include "engine/web/WebRequest.h"
#include "platform/quelmo/QuelmoLibrary.h"

bool PumpUntil(const std::function<bool()>& done, Pump pump, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Reached only when the condition has just failed, so one that already holds succeeds even
        // with a limit of zero.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        platform::quelmo::QuelmoLibrary::WaitIdle();
        switch (pump) {
            case Pump::Frames: engine::Engine::Tick(1.0f / 60.0f); break;
            case Pump::MainQueue: engine::MainThread::Drain(); break;
            case Pump::Nothing: break;
        }
        // Looks again before sleeping, so the round that met the condition costs no extra
        // millisecond; `done` must therefore bear being called twice a round.
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void DrainWebRequests(std::chrono::milliseconds limit) {
    if (!PumpUntil([] { return engine::WebRequest::InFlight() == 0; }, Pump::Frames, limit)) {
        ADD_FAILURE() << engine::WebRequest::InFlight() << " web request(s) still in flight after " << limit.count()
                      << " ms";
    }
}
