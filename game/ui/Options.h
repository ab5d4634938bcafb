#pragma once

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RedBadgeComponent.h"

class FadeGraphic;
class MoveRectTransform;

// The slide-in options panel of the home screen: settings, daily login, name and inbox. Taps
// that come while the panel slides are ignored.
class Options : public engine::Cloneable<Options> {
public:
    // Designer references and values.
    engine::ObjRef<engine::RectTransform> MenuRect;   // its width is the slide distance
    engine::ObjRef<::MoveRectTransform> MoveRectTransform;
    engine::ObjRef<engine::Object> OptionsRect;       // the panel, shown while open
    engine::ObjRef<FadeGraphic> BackgroundFader;       // dims the menu behind the panel
    engine::AnimationCurve FadeStartCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve FadeEndCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::ObjRef<RedBadgeComponent> InboxRedBadge;  // wired in the badge tree by the scene

    void OpenMenu();
    void CloseMenu();
    void OnMenuOpened() { bIsMoving = false; }
    void OnMenuClosed();

    void OpenSettingsModal();
    void OpenDailyLoginModal();
    void OpenNameModal();
    void OpenInboxModal();

    bool IsMoving() const { return bIsMoving; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Slides the panel by `distance` and fades the background along `fade`; `finished` runs when
    // the slide ends (at once without a slide).
    void Slide(float distance, const engine::AnimationCurve& fade, void (Options::*finished)());

    bool bIsMoving = false;
    float fMoveDist = 0.0f;
};
