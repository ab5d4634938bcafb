#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/Hash32.h"
#include "game/presentation/JackpotSegment.h"
#include "game/presentation/ModalBase.h"

class AbilityComboView;
class DKButton;

// The jackpot wheel: 16 segments of gold or of weapon and passive upgrades, spun one to five
// times onto segments chosen when it opens; the landed rewards are granted and shown as cards.
// Under autoplay it spins and closes by itself. `Instance` is set from `Init` to `OnClose`.
class JackpotModal : public engine::Cloneable<JackpotModal, ModalBase> {
public:
    static constexpr int32_t NumSegments = 16;
    static constexpr float fSegSize = 22.5f;  // degrees

    // One wheel candidate.
    struct AvailableAbilities {
        WeaponAbility* Weapon = nullptr;
        PassiveAbility* Passive = nullptr;
        JackpotSegment::Type Type = JackpotSegment::Type::None;
        engine::SpritePtr Sprite;
        int32_t GoldAmount = 0;
        float HealthPct = 0.0f;
    };

    enum class State : int32_t {
        None = 0, Drawback = 1, Accel = 2, Spinning = 3, Decel = 4, Correct = 5, DelayBeforeNextSpin = 6,
        InitialDelay = 7, FrameAppearing = 8, TransitionToResults = 9, Finished = 10
    };

    static inline engine::ObjRef<JackpotModal> Instance;

    // Designer data.
    float DelayBeforeAutoPlaySpin = 0.25f;
    float DelayBeforeAutoPlayExit = 0.5f;
    std::string GoldSubtitle = "Spin for Gold";
    std::string AbilitySubtitle = "Combat Ability Spin";
    std::vector<float> WeightsForGoldAmounts;
    std::vector<std::pair<int32_t, int32_t>> RangeForGoldAmounts;  // (min, max exclusive), one per weight
    int32_t AmountForFallbackGold = 50;
    engine::SpritePtr FallbackGoldIcon;
    float HealthPercent = 0.25f;  // a fraction
    float InitialDelay = 0.25f;
    float FrameAppearCurveTime = 0.5f;
    engine::AnimationCurve FrameAppearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve CenterAppearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float PointerAppearCurveTime = 0.35f;
    engine::AnimationCurve PointerAppearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve ButtonMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ButtonStartOffs = 1.0f;
    float DrawbackTime = 0.2f;
    float DrawbackAngle = 40.0f;
    engine::AnimationCurve DrawbackCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float AccelTime = 0.25f;
    engine::AnimationCurve AccelCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float AccelAngle = 90.0f;
    float SpinningSpeedPerSec = 360.0f;
    float SpinTime = 2.0f;
    float DecelTime = 0.25f;
    engine::AnimationCurve DecelCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve CorrectCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float CorrectTime = 0.15f;
    float DelayBetweenSpins = 0.25f;
    float CenterAnimTime = 0.2f;
    engine::AnimationCurve CenterAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float CenterAnimScaleSize = 0.1f;
    float CenterScaleOutTime = 0.5f;
    engine::AnimationCurve CenterScaleOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float ActivateBackgroundTime = 0.75f;  // a position on the results transition
    float DelayBetweenRewards = 0.2f;
    float InitialRewardDelay = 0.2f;
    std::vector<engine::SpritePtr> GoldIcons;  // one per gold weight
    engine::SpritePtr HealthIcon;
    std::string ModalOpen;
    std::string ModalClose;
    std::string SpinStart;
    std::vector<std::string> SpinLandings;  // at least five
    std::string ShowRewards;
    std::vector<std::string> ShowCards;  // at least five
    std::string IntroStinger;
    engine::ObjRef<engine::Object> OneRewardContainer;
    std::vector<engine::ObjRef<AbilityComboView>> OneReward;
    engine::ObjRef<engine::Object> TwoRewardsContainer;
    std::vector<engine::ObjRef<AbilityComboView>> TwoRewards;
    engine::ObjRef<engine::Object> ThreeRewardsContainer;
    std::vector<engine::ObjRef<AbilityComboView>> ThreeRewards;
    engine::ObjRef<engine::Object> FourRewardsContainer;
    std::vector<engine::ObjRef<AbilityComboView>> FourRewards;
    engine::ObjRef<engine::Object> FiveRewardsContainer;
    std::vector<engine::ObjRef<AbilityComboView>> FiveRewards;
    engine::ObjRef<engine::RectTransform> EntireModalRect;
    engine::ObjRef<engine::Image> FrameImage;
    engine::ObjRef<engine::Transform> FrameTrans;
    engine::ObjRef<engine::Transform> CenterTrans;
    engine::ObjRef<engine::Transform> PointerTrans;
    engine::ObjRef<engine::Transform> PointerShadowTrans;
    std::vector<engine::ObjRef<engine::Image>> PointerImages;  // at rest, then three blurred forms
    engine::ObjRef<engine::Image> ShadowImage;
    engine::ObjRef<engine::Transform> SpinButtonTrans;
    engine::ObjRef<engine::CanvasGroup> SpinButtonGroup;
    engine::ObjRef<DKButton> SpinButton;
    engine::ObjRef<engine::Image> DarkBackground;
    std::vector<engine::ObjRef<JackpotSegment>> Segments;  // in segment order
    engine::ObjRef<engine::Object> ExitButtonObj;
    engine::ObjRef<engine::Object> SkipButtonObj;
    engine::ObjRef<engine::Object> TitleContainer;
    engine::ObjRef<Orvane::Localization::LocalizedText> SubtitleText;

    // Health fractions won in the defence mode; the base is healed by them on close.
    std::vector<float> BaseHealthAwards;

    // State of the open modal.
    float dt = 0.0f;
    State curState = State::InitialDelay;
    engine::MaterialPtr matInst;
    engine::MaterialPtr pointerMatInst;
    engine::MaterialPtr shadowMatInst;
    std::array<float, NumSegments> segmentFills{};
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fDelay = 0.0f;
    engine::Quaternion quat = engine::Quaternion::identity;
    float fBasePointerAngle = 0.0f;
    float fCurPointerAngle = 0.0f;
    float fTargetAngle = 0.0f;
    float fStartAngle = 0.0f;
    int32_t iTargetSeg = 0;
    bool bSpinningClockwise = false;
    int32_t iPointerIdx = 0;
    std::vector<int32_t> segmentIndicies;  // free segments in random order
    bool bSegmentTriggered = false;
    int32_t iCurSpinNum = 0;
    float fCenterCurvePos = 1.0f;
    float fCenterCurveTimestep = 0.0f;
    engine::Vector3 centerScaleVec{1.0f, 1.0f, 1.0f};
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    float fPointerCurvePos = 0.0f;
    float fPointerCurveTimestep = 0.0f;
    engine::Vector3 pointerScaleVec{1.0f, 1.0f, 1.0f};
    engine::Vector3 buttonBasePos;
    engine::Vector3 buttonPos;
    bool bRewardsSetup = false;
    int32_t iNumRewards = 1;
    std::vector<int32_t> segmentsLanded;  // the spins take it from its end
    std::vector<engine::ObjRef<AbilityComboView>>* activeRewards = nullptr;
    float fAutoSpinDelay = 0.0f;
    Hash32 modalCloseSFX;
    Hash32 spinStartSFX;
    std::vector<Hash32> spinLandingsSFX;
    Hash32 skipSFX;
    std::vector<Hash32> showCardsSFX;
    Hash32 introStingerHash;
    int32_t iSpinLandSFXIdx = 0;
    bool bIntroMusicStarted = false;
    bool bFadingOutSpinButton = false;

    void Init(bool bIsGoldWheel);
    void OnSpinPressed();
    void OnSkipPressed();
    void OnClose() override;
    // The frame step, with this frame's time step.
    void FrameStep(float frameDt);
    // Turns the pointer and its shadow and picks the blur form from the angular speed.
    void SetPointerAngleAndBlur(float angle);
    // The centre angle of segment `seg`, in [0, 360).
    static float SegmentCenterAngle(int32_t seg) { return 360.0f - (fSegSize * static_cast<float>(seg) + fSegSize / 2.0f); }

protected:
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetupGoldWheel();
    void SetupAbilityWheel();
    void SetupHealthOrGoldWheel();
    std::vector<AvailableAbilities> GatherCandidates() const;
    // Lands on the last `iNumRewards` free segments, last first.
    void LandOnFreeSegments();
    int32_t TakeFreeSegment();
    void ResetForSpin();
    void StepWheel();
    void StepFixedSpeed();
    void AdvanceCurve() { fCurvePos += fCurveTimestep * dt; }
    void StartCurve(float duration);
    void PopulateRewards();
    void StepResults();
    void ProcessAnalytics() const;
    void ScaleXY(const engine::ObjRef<engine::Transform>& t, float scale) const;
    void PlaySound(Hash32 hash) const;
    bool AutoPlay() const;
};
