#pragma once

#include <cstdint>
#include <optional>

#include "engine/curves/AnimationCurve.h"

// One vibration pattern (designer record): a single vibration with a duration, an intensity and a
// sharpness, or two curves that drive intensity and sharpness over the duration, optionally
// repeated.
struct HapticPlatformData {
    bool IsContinuous = false;  // softer continuous vibration rather than a short sharp hit
    bool UseCurve = false;
    float VibrationTime = 0.1f;  // seconds: a single vibration, or one pass of the curves
    float Intensity = 1.0f;      // 0..1, single vibrations only
    float Sharpness = 0.5f;      // 0..1, single vibrations only
    // Over 0..1; a curve pattern has both.
    std::optional<engine::AnimationCurve> IntensityCurve;
    std::optional<engine::AnimationCurve> SharpnessCurve;
    bool Looping = false;
    bool LoopForever = false;
    int32_t NumberOfTimesToLoop = 1;

    // What the pattern editor shows.
    bool ShowNumLoopTimes() const { return Looping && !LoopForever; }
    bool ShowTime() const { return IsContinuous || UseCurve; }
};

// A sound's haptic pattern (designer asset), with an Android-only variant.
struct HapticData {
    bool UseDifferentDataForAndroid = false;
    HapticPlatformData BaseData;
    HapticPlatformData AndroidData;

    // The pattern the phone plays.
    const HapticPlatformData& ForAndroid() const { return UseDifferentDataForAndroid ? AndroidData : BaseData; }
};
