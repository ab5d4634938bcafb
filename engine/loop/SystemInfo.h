#pragma once

namespace engine {

// What the device can do, as the platform reports it.
struct SystemInfo {
    // The phone has a vibrator. Headless we stand in for a phone that has one, unless a test
    // says not.
    static inline bool supportsVibration = true;

    static void ResetForTests() { supportsVibration = true; }
};

}  // namespace engine
