#pragma once

#include <functional>

namespace engine {

// Where a phase handler runs within a tick.
enum class TickPhase {
    Routines,    // after the per-frame hooks: routines and frame-time delays
    EndOfFrame,  // after the end-of-frame hooks
};

// The frame driver. All of it runs on the main thread.
//
// Tick(dt), in this order:
//   1. Time advances (dt is the unscaled step; negative steps count as 0).
//   2. Scene loads queued since the last tick run.
//   3. Start hooks of every component that is active and enabled but not yet started, in
//      registration order (components created by those hooks are started in the same pass).
//   4. MainThread::Drain(): work posted since the last tick, in order.
//   5. Update hooks in registration order; a component that is disabled, inactive or not yet
//      started is skipped.
//   6. Routines::Step (frame hooks, frame-time waits of tasks, owned routines), then the
//      TickPhase::Routines handlers in registration order, both with Time::deltaTime.
//   7. LateUpdate hooks, same rules as 5.
//   8. TickPhase::EndOfFrame handlers.
//   9. Objects and components passed to Destroy are destroyed.
// Components created during steps 4-9 are started at the next tick.
class Engine {
public:
    using PhaseHandler = std::function<void(float dt)>;

    static void Tick(float dt);
    static bool InTick();

    // Returns an id for RemovePhaseHandler (never 0). A handler added during a phase first runs at
    // the next tick; one removed during a phase is not called again, itself included.
    static int AddPhaseHandler(TickPhase phase, PhaseHandler handler);
    static void RemovePhaseHandler(int id);

    // Application events, broadcast to every active and enabled component (kept objects too).
    static void SetFocus(bool hasFocus);
    static void SetPause(bool paused);
    // Broadcasts the quit hook and marks the application as quitting; the app's loop then ends
    // and calls Shutdown.
    static void Quit();
    static bool QuitRequested();
    // Destroys every object (kept ones included), running their disable and destroy hooks, then
    // discards the main-thread queue.
    static void Shutdown();

    // Test drivers: run n ticks of dt; or tick until pred holds (checked before each tick and after
    // the last) for at most maxFrames ticks, returning whether it held.
    static void PumpFrames(int n, float dt = 1.0f / 60.0f);
    static bool PumpUntil(const std::function<bool()>& pred, int maxFrames, float dt = 1.0f / 60.0f);

    // Destroys every object, forgets phase handlers, scenes, builders and queued loads, resets Time,
    // Application and the main-thread queue (bound to the calling thread).
    static void ResetForTests();
};

}  // namespace engine
