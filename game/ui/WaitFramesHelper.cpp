/*
 * Counts the shared waits down once per frame and runs a callback when its count drops below one.
 * Requests made while StepFrame is running are set aside and merged at its end.
 */
#include "game/ui/WaitFramesHelper.h"

#include <algorithm>
#include <climits>
#include <utility>

void WaitFramesHelper::WaitForFrames(std::function<void()> callback, int framesToWait) {
    // A wait without a callback could never end; it is not kept.
    if (!callback) return;
    // StepFrame decrements before it tests, hence the extra one: 0 is stored as 1 and runs on the
    // next step. The cap avoids signed overflow.
    WaitClass wait{std::move(callback), framesToWait < INT_MAX ? framesToWait + 1 : INT_MAX};
    if (bStepping)
        requestedWhileStepping.push_back(std::move(wait));
    else
        waits.insert(waits.begin(), std::move(wait));
}

void WaitFramesHelper::ResetForTests() {
    waits.clear();
    requestedWhileStepping.clear();
    bStepping = false;
}

void WaitFramesHelper::Update() { StepFrame(); }

void WaitFramesHelper::StepFrame() {
    // Joins the requests of this step at the front even when a callback throws.
    struct StepScope {
        StepScope() { bStepping = true; }
        ~StepScope() {
            bStepping = false;
            // These were collected oldest first, while the list is kept newest first.
            std::reverse(requestedWhileStepping.begin(), requestedWhileStepping.end());
            waits.insert(waits.begin(), std::make_move_iterator(requestedWhileStepping.begin()),
                         std::make_move_iterator(requestedWhileStepping.end()));
            requestedWhileStepping.clear();
        }
    } scope;
    // Walking from the back runs the oldest first, and erasing an entry does not move those still
    // to be visited.
    for (size_t i = waits.size(); i-- > 0;) {
        if (--waits[i].FramesToWait >= 1) continue;
        // Taken out and erased before the call, so a callback that throws is not run again.
        std::function<void()> callback = std::move(waits[i].Callback);
        waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(i));
        callback();
    }
}
