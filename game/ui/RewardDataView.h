#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "game/ui/RewardScrollView.h"

class BorderFrame;
class DKButton;
class GachaRewardData;
class GameMaterial;
class RewardData;
namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// One reward item: an icon or a bordered material frame, a quantity, optional stars and badges.
// It scales in after its delay, waits, then fades out while it grows; a tap opens the item popup
// for what it shows.
class RewardDataView : public engine::Cloneable<RewardDataView> {
public:
    enum class State : int32_t {
        Uninitialized = 0,
        WaitingToAppear = 1,
        Appearing = 2,
        Ready = 3,
        FadingOut = 4,
        Finished = 5,
    };

    // Designer data.
    engine::AnimationCurve ScaleInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ScaleInTime = 0.1f;
    float ScaleOutTime = 0.1f;
    float EndScale = 1.1f;
    engine::ObjRef<engine::Image> BackgroundImage;
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<engine::Text> Quantity;
    engine::ObjRef<engine::Object> ShardBackground;  // shown for character rewards
    engine::ObjRef<engine::Object> FirstTimeOnly;    // the badge of a reward given the first time only
    engine::ObjRef<::BorderFrame> BorderFrame;
    engine::ObjRef<engine::Object> GenericRewardContainer;  // the icon layout of all but materials
    engine::ObjRef<engine::Object> GenericRewardBackground;
    engine::ObjRef<engine::CanvasGroup> TheCanvasGroup;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<engine::Object> OneStarContainer;  // the star rows are optional
    engine::ObjRef<engine::Object> TwoStarsContainer;
    engine::ObjRef<engine::Object> ThreeStarsContainer;

    virtual ~RewardDataView() = default;

    // Each form shows its item and starts the presentation after `delay` seconds; a negative
    // delay shows it at once, finished, without animation.
    virtual void Initialize(std::shared_ptr<RewardData> reward, bool showFirstTimeOnly, float delay);
    virtual void Initialize(std::shared_ptr<GachaRewardData> gacha, bool showFirstTimeOnly, float delay,
                            bool bDisableFinder);
    void Initialize(const RewardGrouping& group, float delay, bool bDisableFinder);
    // The store slots' forms; nothing is kept for the popup.
    void Initialize(engine::SpritePtr sprite, int64_t quantity, bool isCharacter, float delay);
    void Initialize(const GameMaterial& material, int64_t quantity, float delay);

    void StartFadeOut(float delay);
    bool IsReady() const { return curState == State::Ready || curState == State::Finished; }
    bool IsFinished() const { return curState == State::Finished; }
    // The item's button: the item popup for what the item was filled with.
    void OpenItemPopup();

    State CurState() const { return curState; }
    // Seconds left before the item appears, or before it starts fading.
    float Delay() const { return fDelay; }
    float Alpha() const { return fAlpha; }

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowGeneric(engine::SpritePtr image, bool isCharacter);
    void ShowMaterial(const BorderColor& color, engine::SpritePtr image);
    // The reward's picture and count, or the key picture and the whole keys for a vault-key
    // currency in whole keys.
    void ShowCurrencyOrOther(RewardData::RewardTypes type, protos::ProtoCurrencyType currency, engine::SpritePtr image,
                             int64_t qty, bool isCharacter);
    void SetQuantity(int64_t qty);
    void SetFirstTimeOnly(bool show);
    void ShowStars(int32_t starLevel);
    void ForgetPopupData();
    void StartPresentation(float delay);
    void ApplyScale();

    State curState = State::Uninitialized;
    bool bFrameStep = false;
    float fDelay = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fScaleOutStep = 0.0f;
    float fFadeOutStep = 0.0f;
    float fScale = 1.0f;
    float fAlpha = 1.0f;
    bool bHasStarContainers = false;
    bool bDisableFinder = false;
    std::shared_ptr<RewardData> itemPopupRewardData;
    std::shared_ptr<GachaRewardData> itemPopupGachaRewardData;
    std::optional<RewardGrouping> itemPopupRewardGrouping;
};
