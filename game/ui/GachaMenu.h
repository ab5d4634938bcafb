#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/ui/GachaSlotUI.h"
#include "game/ui/MenuBase.h"
#include "protobuf/reward.pb.h"

class DKButton;
class RewardData;
class RewardDataView;
namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// The vault screen of the main menu: one pull or a multi-pull of a store vault, bought through the
// store, then each pulled reward presented in turn as the vault doors open on it with its rarity
// and name. After the last one (or a skip) the reward modal lists them all and the screen closes.
class GachaMenu : public engine::Cloneable<GachaMenu, MenuBase> {
public:
    // The frame and door pictures of one kind of vault.
    struct DoorSprites {
        engine::SpritePtr Frame;
        engine::SpritePtr TopDoor;
        engine::SpritePtr BottomDoor;
    };

    // True while a pulled reward's opening animation runs; the character unlock modal waits then.
    static inline bool PresentationAnimActive = false;

    // Designer values: the timeline seconds at which each phase starts, and how each moves.
    float TriggerButtonsTime = 0.5f;
    engine::AnimationCurve ButtonsCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ButtonsCurveTime = 0.5f;
    float ButtonShake = 0.0025f;
    float TriggerDoorsTime = 1.5f;
    engine::AnimationCurve DoorsCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DoorsCurveTime = 0.5f;
    float DoorShake = 12.0f;
    float TriggerGlowTime = 1.5f;
    float GlowFadeTime = 0.75f;
    float StartInnerRadius = 0.0f;
    float EndInnerRadius = 0.167f;
    float StartDropOff = 0.247f;
    float EndDropOff = 0.336f;
    float TriggerRewardTime = 1.0f;
    engine::AnimationCurve RewardMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float RewardCurveTime = 0.5f;
    engine::ObjRef<engine::Transform> RewardStartTrans;
    engine::ObjRef<engine::Transform> RewardEndTrans;
    float TriggerTextTime = 2.0f;
    float DescriptionTimeOffset = 0.1f;
    float TapTimeOffset = 0.2f;
    float TextAppearTime = 1.0f;
    float RarityMaxScale = 4.0f;
    engine::AnimationCurve TextMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DescDistanceY = 60.0f;
    float TapDistanceY = 120.0f;
    engine::AnimationCurve DoorsCloseCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float DoorsCloseTime = 0.5f;
    engine::AnimationCurve RewardScaleOutCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DelayAfterDoorsClose = 0.25f;
    float RewardScaleOutMultiplier = 4.0f;
    engine::Color CommonColor = engine::Color::white;
    engine::Color UncommonColor = engine::Color::green;
    engine::Color RareColor = engine::Color::blue;
    engine::Color LegendaryColor = engine::Color::yellow;

    // Designer parts; each may be absent. Places are local positions under one parent.
    engine::ObjRef<engine::Transform> ButtonsContainer;
    engine::ObjRef<engine::Transform> ButtonsTarget;
    engine::ObjRef<engine::Transform> TopDoorTarget;
    engine::ObjRef<engine::Transform> BottomDoorTarget;
    engine::ObjRef<engine::Image> DoorFrame;
    engine::ObjRef<engine::Image> TopDoor;
    engine::ObjRef<engine::Image> BottomDoor;
    DoorSprites BasicDoors;
    DoorSprites PremiumDoors;
    DoorSprites GoldDoors;
    DoorSprites XPDoors;
    engine::ObjRef<engine::Image> Glow;
    engine::ObjRef<RewardDataView> RewardView;
    engine::ObjRef<engine::Transform> RewardTrans;  // the reward view's place
    engine::ObjRef<engine::CanvasGroup> RewardFadeGroup;
    engine::ObjRef<Orvane::Localization::LocalizedText> RarityText;
    engine::ObjRef<Orvane::Localization::LocalizedText> DescriptionText;
    engine::ObjRef<Orvane::Localization::LocalizedText> TapText;
    engine::ObjRef<DKButton> OneButton;
    engine::ObjRef<DKButton> XButton;
    engine::ObjRef<Orvane::Localization::LocalizedText> OneButtonTopText;
    engine::ObjRef<Orvane::Localization::LocalizedText> OneButtonBottomText;
    engine::ObjRef<Orvane::Localization::LocalizedText> XButtonTopText;
    engine::ObjRef<Orvane::Localization::LocalizedText> XButtonBottomText;
    engine::ObjRef<DKButton> FullScreenButton;
    engine::ObjRef<DKButton> SkipButton;
    engine::ObjRef<engine::Transform> SkipButtonRestTrans;
    engine::ObjRef<engine::Image> LeftShadow;
    engine::ObjRef<engine::Image> RightShadow;

    // Prepares the screen once, when the menu manager starts: phase steps, rest places and the
    // glow's and shadows' own materials.
    void AwakeInit();
    // Opens for the store's view of one vault: the pull counts and their costs, the vault's doors.
    void Initialize(GachaSlotUI* slot);
    // Recounts the vault's keys and opens for the same view again.
    void ReOpen() override;
    void Refresh();

    // The controls.
    void OnOneButtonPressed();
    void OnXButtonPressed();
    void OnFullScreenButtonTapped();
    void OnSkipButtonTapped();

    // Presents the rewards of the vault pull the server has answered.
    void ShowPresentation(const std::vector<protos::ProtoReward>& rewards);
    // Closes the doors on the current reward and opens them on it again.
    void InitTransitionForNewReward();

    engine::ObjRef<GachaSlotUI> gachaSlotUI;
    bool bAwakeInitDone = false;

    int32_t MaxPurchasable() const { return maxPurchasable; }
    bool PopFinder() const { return bPopFinder; }
    bool WaitingForServer() const { return bWaitingForServer; }
    bool ReturnTransitionActive() const { return bReturnTransitionActive; }
    float AnimTimeline() const { return fAnimTimeline; }
    size_t CurrentRewardIndex() const { return iCurRewardIdx; }
    const std::vector<std::shared_ptr<RewardData>>& Rewards() const { return rewards; }

    static void ResetForTests() { PresentationAnimActive = false; }

protected:
    void Awake() override;
    void Update() override;
    // A screen closed mid-pull runs no presentation, so nothing may wait on one; its reply goes
    // straight to the reward modal.
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Which timed phases have started in this animation and which still run.
    struct Phase {
        bool triggered = false;
        bool running = false;
        float pos = 0.0f;  // 0..1 through the phase; the glow value for the glow
    };

    void Pull(int32_t count);
    void StartAnim(bool withButtons);
    void UpdateSkipButton();
    void ShowReward(size_t index);
    void SetRewardDetails(size_t index);
    void StartClosingTransition();
    void FinishPull();
    void ResetPose();

    void StepTimeline(float dt);
    void StepButtons(float dt);
    void StepDoors(float dt);
    void StepGlow(float dt);
    void StepReward(float dt);
    void StepLabels(float dt);
    void StepClosingTransition(float dt);

    void SetLabelAlphas(float alpha);
    void SetShadowAlpha(float alpha);
    void SetGlow(float intensity);

    int32_t maxPurchasable = 10;
    bool bMultiPull = false;      // more than one pull can be paid for
    bool bPopFinder = false;
    bool bPullRunning = false;    // from a pull's purchase until its reward modal
    bool bRewardShown = false;    // the current reward's labels have appeared
    Phase buttons;
    Phase doors;
    Phase glow;
    Phase reward;
    Phase labels;
    float fAnimTimeline = 0.0f;
    bool bWaitingForServer = false;
    bool bSkipButtons = false;
    bool bReturnTransitionActive = false;
    bool bDelayStarted = false;
    float fDoorsClosePos = 0.0f;
    float fDelayAfterDoorsClose = 0.0f;
    float fAlpha = 1.0f;
    bool bSkipRemainingRewards = false;
    size_t iCurRewardIdx = 0;
    std::vector<std::shared_ptr<RewardData>> rewards;
    std::vector<protos::ProtoReward> protoRewards;

    // 1 / each phase's duration.
    float fButtonsStep = 0.0f;
    float fDoorsStep = 0.0f;
    float fRewardStep = 0.0f;
    float fTextStep = 0.0f;
    float fDoorsCloseStep = 0.0f;
    float fGlowStep = 0.0f;  // glow per second
    float fMaxGlow = 0.0f;
    engine::MaterialPtr glowMaterial;
    engine::MaterialPtr shadowMaterial;

    engine::Vector3 buttonsRest;
    engine::Vector3 topDoorRest;
    engine::Vector3 bottomDoorRest;
    engine::Vector3 descriptionRest;
    engine::Vector3 tapRest;
};
