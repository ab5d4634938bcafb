#pragma once

#include <cstdint>
#include <optional>

#include "platform/java/JavaObject.h"

// The phone's vibrator, through the studio's haptics plugin on the Java side. Without vibration
// support or without the plugin every call does nothing.
class HapticFeedback {
public:
    // Opens the plugin class and takes the current activity; run when the haptics manager starts
    // and again on every focus gain, so both handles are fresh.
    static void Initialize();
    // Nothing to release: the plugin keeps no state of ours.
    static void Shutdown() {}
    // seconds of vibration, strength 4..255 (0 only to stop), sharpness 0..1, soft continuous
    // vibration rather than a sharp hit.
    static void VibrateDevice(float seconds, int32_t strength, float sharpness, bool continuous);

    static inline std::optional<platform::java::JavaClass> hapticFeedbackPlugin;
    static inline platform::java::JavaObject currentActivityObject;
    static inline bool bHapticSupported = false;

    static void ResetForTests() {
        hapticFeedbackPlugin.reset();
        currentActivityObject = {};
        bHapticSupported = false;
    }
};
