#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

// Runs a callback a given number of frames later, for screens whose layout is only final once
// the engine has laid it out. The waits are shared and outlive scene loads; the one helper object
// of the open scene steps them every frame.
class WaitFramesHelper : public engine::Cloneable<WaitFramesHelper> {
public:
    struct WaitClass {
        std::function<void()> Callback;
        int FramesToWait = 0;
    };

    // Runs `callback` on the (framesToWait + 1)-th frame step after this call; waits that end on
    // the same step run oldest first.
    static void WaitForFrames(std::function<void()> callback, int framesToWait);

    static size_t PendingWaits() { return waits.size() + requestedWhileStepping.size(); }
    static void ResetForTests();

protected:
    void Update() override;

private:
    static void StepFrame();

    // Newest first.
    static inline std::vector<WaitClass> waits;
    // Requests made by callbacks of the step in progress; they join the list when it ends, so
    // the walk neither skips an entry nor steps a wait in the frame it was asked for.
    static inline std::vector<WaitClass> requestedWhileStepping;
    static inline bool bStepping = false;
};
