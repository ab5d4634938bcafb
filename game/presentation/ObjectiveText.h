#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"

namespace engine {
class CanvasGroup;
}
namespace Orvane::Localization {
class LocalizedText;
}

// The objective banner: a new objective pops up large in the middle of the screen, pulses a few
// times, flies up under the HUD and stays there until the objective ends. An "@" in its text
// becomes a live count of the time left to survive; it fades away during a boss fight.
class ObjectiveText : public engine::Cloneable<ObjectiveText> {
public:
    enum class State : int32_t {
        Off = 0,
        Appearing = 1,
        ShowingInMiddle = 2,
        MovingToHUD = 3,
        Static = 4,
        FadingOut = 5,
        FadingOutForBoss = 6,
        FadingInAfterBoss = 7,
    };

    // Designer values and references.
    float StartScale = 4.0f;
    float AppearTime = 0.25f;
    engine::AnimationCurve MovementCurve;  // 0..1 over time 0..1
    float MovementCurveTime = 0.5f;
    float PulseSpeed = 2.0f;  // radians per second of the pulse's half sine
    float PulseScale = 1.1f;
    float PulsePause = 0.25f;
    int32_t PulseCount = 4;
    float FadeOutTime = 0.5f;  // every fade of the banner
    engine::CanvasGroup* FadeGroup = nullptr;
    Orvane::Localization::LocalizedText* LocText = nullptr;
    engine::Transform* ContainerTransform = nullptr;  // the banner; its designer place is the docked one
    engine::Transform* CenterPos = nullptr;

    // The banner sits in its docked place.
    bool MessageBannerDocked = false;

    void AwakeInit();
    void ShowText(const std::string& text, bool useArrow, bool alreadyDocked);
    void HideText();
    void ShowHideForBoss(bool show);
    // Whether a banner is shown, with the text it was given (empty when none).
    bool IsBannerActive(std::string& text) const;

    State CurState() const { return curState; }
    float Alpha() const { return fAlpha; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepState();
    void UpdateSurviveTime();
    void ShowArrow(bool show);
    void ApplyAlpha();
    void ApplyScale(float scale);
    void SetShown(bool shown);

    float dt = 0.0f;
    State curState = State::Off;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fScale = 1.0f;
    float fSinPos = 0.0f;
    float fPause = 0.0f;
    int32_t iCount = 0;
    float fAppearScaleStep = 0.0f;
    float fAppearAlphaStep = 0.0f;
    float fAlpha = 0.0f;
    float fFadeOutAlphaStep = 0.0f;
    engine::Vector3 dockedTransformPos;
    bool bUsingArrow = false;
    bool bActive = false;
    bool bNeedsSurviveTime = false;
    int32_t iSurviveLastMins = -1;
    int32_t iSurviveLastSecs = -1;
    size_t iSurviveTokenIdx = 0;
    std::array<char, 4> charBuf{};
    std::string origBannerText;
    std::string surviveText;
};
