#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

// Fades a group of interface elements in and out at a constant rate, optionally switching the
// group's object off once it is fully faded out. The one fading component of the interface: the
// dimming overlay behind every modal is one.
class CanvasGroupFader : public engine::Cloneable<CanvasGroupFader> {
public:
    // Designer flags. `IgnoreCreate` skips the set-up at creation, for faders nested in another
    // fader, so that the parent cannot switch the child off before the child is set up.
    bool IgnoreCreate = false;
    bool BeginFadedIn = false;
    bool DisableObjectAfterFadeOut = false;
    engine::ObjRef<engine::CanvasGroup> CanvasGroupToFade;

    // Restarts from 0 towards the final alpha over `fInFadeTime`; nothing when already there.
    void StartFadeIn(float fInFadeTime);
    // Fades from the final alpha down to 0 over `fInFadeTime`, then hands the fader's object to
    // `inAction`; a fader already at 0 hands it over at once.
    void StartFadeOut(float fInFadeTime, std::function<void(engine::Object*)> inAction = {});
    void SetFade(float fFadeVal);
    void OverrideFinalAlpha(float fInAlpha) { fFinalAlpha = fInAlpha; }

    bool IsFadedIn() const { return fAlpha > 0.0f; }
    bool IsFadingOut() const { return (bIsFadingOut && fAlpha < fFinalAlpha) || fAlpha == 0.0f; }
    bool HasFinishedFadingIn() const { return fAlpha >= fFinalAlpha; }
    bool IsFadedOut() const { return fAlpha == 0.0f; }

    float Alpha() const { return fAlpha; }
    float FinalAlpha() const { return fFinalAlpha; }

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(CanvasGroupToFade); }

private:
    void ApplyAlpha();
    void FinishFadeOut();

    float dt = 0.0f;
    bool bIsFadingIn = false;
    bool bIsFadingOut = false;
    float fAlpha = 0.0f;
    float fFadeTimestep = 0.0f;  // alpha per second
    float fFinalAlpha = 1.0f;    // the fully faded-in alpha
    std::function<void(engine::Object*)> fadeOutAction;
};
