#include "game/debug/HapticEditor.h"

#include "engine/text/Format.h"
#include "game/presentation/HapticManager.h"

void HapticEditor::SetValues() {
    TimeValue = engine::Format("Time: {0:F2}", fTime);
    IntensityValue = engine::Format("Intensity: {0:F2}", fIntensity);
    SharpnessValue = engine::Format("Sharpness: {0:F2}", fSharpness);
    ContinuousValue = bContinuous ? "Continuous: Yes" : "Continuous: No";
}

void HapticEditor::OnPlay() {
    if (HapticManager::Instance) HapticManager::Instance->Play(fTime, fIntensity, fSharpness, bContinuous);
}
