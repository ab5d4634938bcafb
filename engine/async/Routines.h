#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/Routine.h"
#include "engine/core/EngineObject.h"

namespace engine {

// Who a routine belongs to: the routine stops for good once alive() turns false.
struct RoutineOwner {
    const void* key = nullptr;            // groups routines for StopAllRoutines
    std::function<bool()> alive;          // none: lives until stopped

    // An engine object or component: its routines end when it is destroyed.
    static RoutineOwner Of(const EngineObject& owner) {
        return RoutineOwner{&owner, [token = owner.lifeToken()] { return token->alive.load(); }};
    }
};

// Names a started routine. 0 never names one.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// The routines phase of the frame loop: owned routines and the frame-time waits of tasks.
// Main thread only, except that tasks may begin frame waits from any thread.
class Routines {
public:
    // One routines step with the frame's scaled dt. Resumes, in start order, every wait begun
    // before this step whose condition now holds; waits begun during the step wait for the next.
    static void Step(float dt);

    // Runs the routine's first segment at once, then steps it each frame while its owner lives.
    // A routine that throws is logged at error and ends.
    static RoutineId Start(RoutineOwner owner, Routine routine);
    // Ends the routine; it is never resumed again. Unknown or finished ids are ignored.
    static void Stop(RoutineId id);
    static void StopAll(const void* ownerKey);
    static bool IsRunning(RoutineId id);
    static size_t RunningCount();
    static size_t PendingFrameWaits();
    // Steps taken so far (the frame loop's count of routines steps).
    static uint64_t StepCount();

    // Process-wide services stepped once per frame at the start of the routines step (the
    // game-server dispatcher). They live as long as the service does, so ResetForTests keeps them.
    static int AddFrameHook(std::function<void()> hook);
    static void RemoveFrameHook(int id);

    // Ends every routine and frame wait and restarts the step count; frame hooks stay.
    static void ResetForTests();
};

// The short forms objects use.
inline RoutineId StartRoutine(RoutineOwner owner, Routine routine) { return Routines::Start(std::move(owner), std::move(routine)); }
inline void StopRoutine(RoutineId id) { Routines::Stop(id); }
inline void StopAllRoutines(const void* ownerKey) { Routines::StopAll(ownerKey); }
inline RoutineId StartRoutine(const EngineObject& owner, Routine routine) {
    return Routines::Start(RoutineOwner::Of(owner), std::move(routine));
}
inline void StopAllRoutines(const EngineObject& owner) { Routines::StopAll(&owner); }

// Runs cb after `frames` whole frames have gone by: 0 runs it at the next routines step,
// 1 at the one after.
RoutineId WaitForFrames(std::function<void()> cb, int frames);
RoutineId WaitForFrames(RoutineOwner owner, std::function<void()> cb, int frames);
inline RoutineId WaitForFrames(const EngineObject& owner, std::function<void()> cb, int frames) {
    return WaitForFrames(RoutineOwner::Of(owner), std::move(cb), frames);
}

}  // namespace engine
