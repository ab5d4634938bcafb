/*
 * Keeps the four labels in line with the values being tuned: a change goes through Step or the
 * toggle, and both end in SetValues, which rewrites all the labels. OnPlay hands the current
 * values to the haptic manager, or does nothing without one.
 */
#include "game/debug/HapticEditor.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/mission/GameManager.h"
#include "game/presentation/HapticManager.h"

namespace {

void SetKey(const engine::ObjRef<Orvane::Localization::LocalizedText>& label, const std::string& key) {
    if (label) label->SetKey(key);
}

}  // namespace

void HapticEditor::SetValues() {
    SetKey(TimeValue, "Time: " + engine::ToText(fTime, "F2"));
    SetKey(IntensityValue, "Intensity: " + engine::ToText(fIntensity, "F2"));
    SetKey(SharpnessValue, "Sharpness: " + engine::ToText(fSharpness, "F2"));
    SetKey(ContinuousValue, bContinuous ? "Continuous: Yes" : "Continuous: No");
}

void HapticEditor::Step(float& value, float amount) {
    // Stops at the ends of the range: 0.95 plus 0.1 gives 1, not 1.05.
    value = std::clamp(value + amount, 0.0f, 1.0f);
    SetValues();
}

void HapticEditor::OnToggleContinuous() {
    bContinuous = !bContinuous;
    SetValues();
}

void HapticEditor::OnPlay() {
    if (HapticManager::Instance) HapticManager::Instance->Play(fTime, fIntensity, fSharpness, bContinuous);
}

void HapticEditor::Update() {
    // Checked every frame, so if something else resumes the game, the next step pauses it again.
    if (GameManager::Instance && !GameManager::Paused()) GameManager::SetPaused(true);
}

void HapticEditor::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(TimeValue);
    map.Remap(IntensityValue);
    map.Remap(SharpnessValue);
    map.Remap(ContinuousValue);
}
