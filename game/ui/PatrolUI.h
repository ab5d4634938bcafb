#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class AllCampData;
class CampData;
class CampMissionData;
class DKButton;
class GachaRewardData;
class RewardData;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
namespace protos {
class ProtoGeneric;
}

// The patrol panel of the home screen: the idle earnings of the player's patrol level. It counts
// the reward periods earned since the last claim (up to the maximum accumulation time), counts
// down to the next one, fills its chest, hands the claim and the rush to their modals and starts
// the patrol mission itself.
class PatrolUI : public engine::Cloneable<PatrolUI> {
public:
    using RewardList = std::vector<std::shared_ptr<RewardData>>;
    using GachaList = std::vector<std::shared_ptr<GachaRewardData>>;

    // The patrol campaign's asset entry, through the live campaign keeper; null without one.
    static std::shared_ptr<CampData> PatrolCampaign();
    // The tuning asset of every campaign; null without a campaign keeper.
    static const AllCampData* CampaignTuning();
    // The first patrol mission not yet completed (no record, or no completion time); the mission
    // count when every one is completed.
    static int32_t CurrentPatrolLevel(const CampData& patrol);

    // Designer values.
    float TextPulseSpeed = 8.0f;  // radians per second
    float TextPulseSize = 0.4f;
    std::shared_ptr<CampMissionData> TutorialMission;  // not read
    float ChestReduceSpeedPerSec = 0.2f;
    float ChestMaxScaleAfterCoin = 1.2f;
    std::vector<engine::SpritePtr> ChestStates;  // by fill state, 0 to 3
    std::vector<std::string> TutorialSquad;      // internal identifiers of the first mission's squad

    // Designer parts; each may be absent.
    engine::ObjRef<engine::Image> PatrolImage;
    engine::ObjRef<engine::Text> PatrolName;
    engine::ObjRef<engine::Text> LongestDuration;
    engine::ObjRef<engine::Text> QuickEarningsCost;
    engine::ObjRef<engine::Text> PatrolStartCost;
    engine::ObjRef<engine::Object> QuickEarningsBox;
    engine::ObjRef<DKButton> ClaimButton;
    engine::ObjRef<engine::Text> ClaimNowText;
    engine::ObjRef<engine::Text> ClaimTimerText;
    engine::ObjRef<engine::Object> ClaimTimerContainer;
    engine::ObjRef<engine::Object> ClaimNowContainer;
    engine::ObjRef<engine::Transform> CoinTarget;  // where the backdrop's coins fly
    engine::ObjRef<engine::Image> ChestImage;
    engine::ObjRef<engine::Object> LightningBolt;

    // Runtime state.
    std::shared_ptr<CampMissionData> Mission;  // the current patrol mission
    int32_t MissionId = 0;                     // its index in the patrol campaign
    int32_t PatrolHash = 0;                    // its mission hash
    float dt = 0.0f;
    int32_t lastUpdate = -1;  // UTC second-of-minute of the last timer tick
    // Seconds shown on the countdown; the claim modal reads it between ticks.
    int64_t DurationTillNextClaim = 0;
    float secondConversion = 0.016666668f;
    bool bChestAnimating = false;
    float fChestScale = 1.0f;
    float fTextCosPos = -1.5707964f;
    bool setUp = false;
    int32_t quickEarningCost = 0;
    int32_t idleRewardDuration = 0;
    int32_t idleRewardMaxDuration = 0;
    int32_t quickEarnRewardTimeAmount = 0;

    // Registers the panel with the menu services, copies the tuning values, finds the patrol level
    // and shows it: `currentDuration` is the longest survival in seconds, `currentMissionHash` the
    // patrol mission's hash (0: the current level's).
    void Init(int32_t currentDuration, int32_t currentMissionHash);

    // The earned, unclaimed periods; `totalPossible` receives the cap.
    int32_t CountPossiblePatrolClaims(int32_t& totalPossible) const;
    // Grants every earned period, shows the rewards and reports the claim.
    void ClaimPatrol();
    // Buys one rush for energy: a fixed number of periods at once.
    void ClaimRushEarnings();

    // Previews for the modals; nothing is granted.
    void GetPossiblePatrolRewards(RewardList& rewards, GachaList& gacha) const;
    void GetPossibleRushRewards(RewardList& rewards, GachaList& gacha) const;
    void GetPossibleRewards(int32_t multiplier, RewardList& rewards, GachaList& gacha) const;

    // The seconds elapsed in the running period, -99 once the cap is reached; `ticksPassed`
    // receives the earned periods.
    int64_t GetSecondsTillNextPatrolTick(int32_t& ticksPassed) const;
    bool IsPatrolClaimFull() const;

    // A backdrop coin reached the chest: the chest bumps.
    void CoinLandedInChest();

    // The panel's buttons.
    void OpenPatrolClaimModal();
    void OpenRushModal();
    void OpenSquadSelect();

    void StartPatrolMission();
    void SetMissionToCurrentPatrol();
    // The new-player flow, decided afresh at the end of every set-up from the first three patrol
    // missions and the feature bits: the first mission starts at once, one chain of pointers is
    // queued, or the flow ends for good.
    void RunPopupChecks();
    // Starts patrol mission 0 with the tutorial squad: no energy check, no squad selection.
    void PlayTutorialMission();
    // Queues the player name modal once, while the name is still locked.
    void SpawnRenamePromptIfNotRenamed();
    // Shows the panel and lifts the menu's loading cover.
    void ClearLoadingScreen();
    // The chest's claim container shows once the new-player flow is over.
    void CheckIfChestShouldBeVisible();

    // The reply of a rush: a false `bool_val` is a failure carrying `string_val`.
    static void RushClaimedCallback(const protos::ProtoGeneric& reply);
    // Logs and restarts the game, which fetches the player state again.
    static void RushClaimedFailure(const Orvane::Platform::ExceptionPtr& error);

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UpdateTunableValues();
    // Takes the claim time from the reply (none: keeps it), then refreshes the panel.
    void PatrolEarningUIUpdate(const protos::ProtoGeneric* reply);
    void PatrolTimeCalculations();
    void UpdateChestImage();
    void WriteOutPatrolText(int64_t seconds);
    void TimerTick();
    void ProcessChest();
    std::shared_ptr<CampMissionData> PatrolMissionData() const;
    // The new-player flow is over: input back on, the last unlocks and the main-menu prompts.
    void EndNewPlayerFlow();
    // What every chain but the first mission's start does last: the first unlocks, and the
    // loading cover lifts once the application has its start-up data.
    void FinishPopupChecks();
    int32_t RushMultiplier() const;
};
