#pragma once

#include <chrono>
#include <functional>

// What PumpUntil does in each round before it looks at its condition again.
enum class Pump {
    Frames,     // one engine frame of 1/60 s
    MainQueue,  // one drain of the main-thread queue, no frame
    Nothing,    // nothing: another thread is to make the condition hold
};

// Looks at `done` until it holds, for at most `limit` of real time; returns whether it held.
// Each round first lets the game-server library run what it has queued (its timers not yet due
// wait for its clock), then does `pump`. A round after which `done` still does not hold ends
// with 1 ms of sleep, for work on threads of their own (the thread pool, web requests, sockets,
// local servers).
bool PumpUntil(const std::function<bool()>& done, Pump pump = Pump::Frames,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// Steps frames until no web request is in flight, so none completes into the next test (or is
// dropped with the main-thread queue, keeping what its completion holds alive). A request still
// running after `limit` of real time fails the calling test.
void DrainWebRequests(std::chrono::milliseconds limit = std::chrono::seconds(10));
