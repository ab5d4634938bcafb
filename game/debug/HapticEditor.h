#pragma once

#include <string>

#include "engine/core/Object.h"

// A debug dialog for trying out one haptic pulse: its duration, intensity and sharpness, and
// whether it is continuous.
class HapticEditor : public engine::Cloneable<HapticEditor> {
public:
    // Shows the current values; the modal manager calls it right after creating the dialog.
    void Init() { SetValues(); }
    void SetValues();
    // Fires the pulse through the haptics manager.
    void OnPlay();

    float fTime = 0.2f;  // seconds, 0..1
    float fIntensity = 1.0f;
    float fSharpness = 0.75f;
    bool bContinuous = false;

    // The texts of the four value labels.
    std::string TimeValue;
    std::string IntensityValue;
    std::string SharpnessValue;
    std::string ContinuousValue;
};
