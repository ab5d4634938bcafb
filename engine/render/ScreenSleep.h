#pragma once

namespace engine {

// How long the screen stays lit without a touch, as the game asks the platform: seconds, or one
// of the two platform values. Headless, the value is only kept for whoever checks it.
struct ScreenSleep {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static inline int sleepTimeout = SystemSetting;

    static void ResetForTests() { sleepTimeout = SystemSetting; }
};

}  // namespace engine
