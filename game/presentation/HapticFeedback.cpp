/*
 * Binds the Java haptics class and the current activity, then forwards vibration requests to them.
 * Initialize has to succeed first, since VibrateDevice returns early without support or a bound
 * class.
 */
#include "game/presentation/HapticFeedback.h"

#include "engine/log/Log.h"
#include "engine/loop/SystemInfo.h"
#include "platform/java/AndroidDevice.h"

namespace classes = platform::java::classes;

void HapticFeedback::Initialize() {
    if (!engine::SystemInfo::supportsVibration) {
        engine::Log::Info("Haptic feedback not supported on this device");
        bHapticSupported = false;
        return;
    }
    try {
        // Replaces the class handle from an earlier call.
        hapticFeedbackPlugin.emplace(classes::HapticFeedback);
        currentActivityObject =
            platform::java::JavaClass(classes::EnginePlayer).GetStatic<platform::java::JavaObject>("currentActivity");
        bHapticSupported = true;
    } catch (const platform::java::JavaException&) {
        engine::Log::Warning("DKW: Haptic Feedback plugin error!");
        // The activity lookup can fail after the class was bound, so the handle is dropped to
        // avoid a half-ready state.
        hapticFeedbackPlugin.reset();
        bHapticSupported = false;
    }
}

void HapticFeedback::VibrateDevice(float seconds, int32_t strength, float sharpness, bool continuous) {
    if (!bHapticSupported || !hapticFeedbackPlugin) return;
    hapticFeedbackPlugin->CallStatic("VibrateDevice", seconds, strength, sharpness, continuous, currentActivityObject);
}
