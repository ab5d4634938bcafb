/*
 * Holds the tuned values, their step sizes and the button handlers of the modal. The step handlers
 * pass one value and a signed amount to Step, which changes the value and refreshes the labels, so
 * a new handler of that kind needs no refresh of its own.
 */
#pragma once

#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ObjRef.h"
#include "game/presentation/ModalBase.h"

// A developer modal for trying out one haptic pulse: buttons step its duration, intensity and
// sharpness within 0..1, a toggle sets its continuous flag, and play fires it. Gameplay stays
// paused while the modal exists.
class HapticEditor : public engine::Cloneable<HapticEditor, ModalBase> {
public:
    // With these defaults, ten small steps make one large one for time and intensity; sharpness
    // has a single step size for both directions.
    float TimeLargeAmount = 0.1f;
    float TimeSmallAmount = 0.01f;
    float IntensityLargeAmount = 0.1f;
    float IntensitySmallAmount = 0.01f;
    float SharpnessAmount = 0.05f;

    engine::ObjRef<Orvane::Localization::LocalizedText> TimeValue;
    engine::ObjRef<Orvane::Localization::LocalizedText> IntensityValue;
    engine::ObjRef<Orvane::Localization::LocalizedText> SharpnessValue;
    engine::ObjRef<Orvane::Localization::LocalizedText> ContinuousValue;

    // Starting values, within the 0..1 range that Step keeps. Code that writes them directly gets
    // no clamping and must call SetValues itself.
    float fTime = 0.2f;
    float fIntensity = 1.0f;
    float fSharpness = 0.75f;
    bool bContinuous = false;

    // Shows the starting values; without this call the labels keep their earlier text until the
    // first change.
    void Init() { SetValues(); }
    void SetValues();

    void OnIncreaseTimeSmall() { Step(fTime, TimeSmallAmount); }
    void OnIncreaseTimeLarge() { Step(fTime, TimeLargeAmount); }
    void OnDecreaseTimeSmall() { Step(fTime, -TimeSmallAmount); }
    void OnDecreaseTimeLarge() { Step(fTime, -TimeLargeAmount); }
    void OnIncreaseIntensitySmall() { Step(fIntensity, IntensitySmallAmount); }
    void OnIncreaseIntensityLarge() { Step(fIntensity, IntensityLargeAmount); }
    void OnDecreaseIntensitySmall() { Step(fIntensity, -IntensitySmallAmount); }
    void OnDecreaseIntensityLarge() { Step(fIntensity, -IntensityLargeAmount); }
    void OnIncreaseSharpness() { Step(fSharpness, SharpnessAmount); }
    void OnDecreaseSharpnessSmall() { Step(fSharpness, -SharpnessAmount); }
    void OnToggleContinuous();
    void OnPlay();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Step(float& value, float amount);
};
