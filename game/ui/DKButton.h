#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"
#include "game/presentation/CommonAudio.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

// The game's own touch button of the menus and modals: touch down, up, cancel and a half-second
// hold, with a press look (a scale bounce, a tint or a sprite swap), its own disabled look, a
// click sound and a toggle mode. A finger that slides a few pixels off the button, because the
// button shrank under it, still counts as a tap. Auto-play presses it by code.
class DKButton : public engine::Cloneable<DKButton>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    enum class TransitionType : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, AnimateScale = 3 };
    enum class DisabledType : int32_t { None = 0, ColorTint = 1, SpriteAndMaterialSwap = 2 };
    enum class ButtonState : int32_t { Normal = 0, Pressed = 1, Held = 2, Disabled = 3 };

    // The sprite and font look of one button state.
    struct ButtonInfo {
        engine::SpritePtr ButtonSprite;
        engine::Color FontColor = engine::Color::white;
        engine::MaterialPtr FontMaterial;
    };

    static constexpr float PressedSpeed = 0.1f;   // seconds of the press animation
    static constexpr float ReleasedSpeed = 0.15f;  // seconds of the release animation
    static constexpr float fHoldTime = 0.5f;
    // Squared screen pixels a finger may slide off the button and still tap it.
    static constexpr float iButtonExitTolerance = 10.0f;
    // Shrinks to 94 %.
    static const engine::AnimationCurve& PressedCurve();
    // Overshoots to 105 % at 65 % of the time, then settles at 100 %.
    static const engine::AnimationCurve& ReleasedCurve();

    // Designer values.
    bool Interactable = true;
    bool Toggle = false;
    bool ReturnToNormalStateOnHeldTriggered = false;
    CommonAudio::CommonAudioEnums OnTouchDownSound = CommonAudio::CommonAudioEnums::GeneralClick;
    TransitionType Transition = TransitionType::AnimateScale;
    DisabledType DisabledState = DisabledType::ColorTint;
    engine::ObjRef<engine::Image> TargetGraphic;
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color PressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    engine::Color HeldColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    engine::Color DisabledColor{0.7843f, 0.7843f, 0.7843f, 0.5f};
    engine::SpritePtr NormalSprite;
    engine::SpritePtr PressedSprite;
    engine::SpritePtr HeldSprite;
    engine::SpritePtr DisabledSprite;
    // Labels recoloured by the sprite-and-material swap.
    std::vector<engine::ObjRef<engine::Text>> TextComponents;
    ButtonInfo EnabledButtonInfo;
    ButtonInfo DisabledButtonInfo{nullptr, {0.4941176f, 0.4941176f, 0.4941176f, 1.0f}, nullptr};
    ButtonInfo AltEnabledButtonInfo;
    float FadeDuration = 0.1f;  // seconds of a colour fade

    // Designer wiring; code adds listeners through the subscribe calls.
    engine::UIEvent<> InternalOnTouchDown;
    engine::UIEvent<> InternalOnTouchHeld;
    engine::UIEvent<> InternalOnTouchUp;
    engine::UIEvent<> InternalOnTouchCancel;
    engine::UIEvent<> InternalOnTouchUpWhileDisabled;

    // Called every frame of a hold.
    std::function<void()> OnTouchHeldEveryFrame;
    std::function<void(DKButton*)> OnTouchHeldEveryFrameWithButton;
    // With the share of the hold time gone, 0..100.
    std::function<void(float)> OnTouchHeldEveryFrameWithPercentTillHeldEvent;

    void OnTouchDownSubscribe(std::function<void()> listener) { InternalOnTouchDown.AddListener(std::move(listener)); }
    void OnTouchHeldSubscribe(std::function<void()> listener) { InternalOnTouchHeld.AddListener(std::move(listener)); }
    void OnTouchUpSubscribe(std::function<void()> listener) { InternalOnTouchUp.AddListener(std::move(listener)); }
    void OnTouchCancelSubscribe(std::function<void()> listener) {
        InternalOnTouchCancel.AddListener(std::move(listener));
    }
    void OnTouchTouchUpWhileDisabledSubscribe(std::function<void()> listener) {
        InternalOnTouchUpWhileDisabled.AddListener(std::move(listener));
    }

    // A press made by code: the button shrinks and bounces back, then calls `onComplete` once the
    // release animation ends. Touches are ignored from then on until the button is enabled again.
    void FakePress(std::function<void()> onComplete);
    // The button ignores touches until it is enabled again.
    void SetAutoPlayButton() { bIsAutoplayButton = true; }
    bool IsAutoPlayButton() const { return bIsAutoplayButton; }

    bool IsBeingHeld() const { return bBeingHeld; }
    float TimeHeld() const { return fTimeHeld; }
    ButtonState CurrentButtonState() const { return buttonState; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void TransitionState(ButtonState state, bool instant = false);
    void TransitionAnimateScale(ButtonState state, ButtonState previous, bool instant);
    void TintTo(const engine::Color& color, bool instant);
    void StartFade();
    void SetAllColors(const engine::Color& color);
    void ApplyButtonInfo(const ButtonInfo& info);
    void SetSprite(const engine::SpritePtr& sprite);
    void Click();
    void StepFakePress(float dt);
    void StepHold(float dt);
    void StepFade(float dt);
    void StepAnimations(float dt);
    // Scale = the press direction times the curve value times the starting scale, per axis.
    void ApplyScale(float curveValue);
    void ResetScale() { ApplyScale(1.0f); }

    ButtonState buttonState = ButtonState::Normal;
    // Every graphic under the button, inactive ones included.
    std::vector<engine::ObjRef<engine::Graphic>> allTargetGraphics;
    float startingScale = 1.0f;  // the size at creation, without its mirroring
    engine::Vector3 buttonDirection{1.0f, 1.0f, 1.0f};

    engine::Color targetColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color tempColor{1.0f, 1.0f, 1.0f, 1.0f};
    float fRedStep = 0.0f;
    float fGreenStep = 0.0f;
    float fBlueStep = 0.0f;
    float fAlphaStep = 0.0f;
    float fElapsedFadeTime = 0.0f;
    bool bStartFade = false;

    bool bPressedAnimating = false;
    bool bReleasedAnimating = false;
    float fCurvePos = 0.0f;
    float fPressedStep = 1.0f / PressedSpeed;
    float fReleasedStep = 1.0f / ReleasedSpeed;

    bool bBeingHeld = false;
    float fTimeHeld = 0.0f;
    engine::Vector2 onTouchDownPos;
    bool bIsOverButton = false;
    bool bExitTriggered = false;
    bool bHeldTriggered = false;
    bool bIsToggleAndPressed = false;

    bool bIsAutoplayButton = false;
    bool bFakePress = false;
    std::function<void()> fakePressComplete;
};
