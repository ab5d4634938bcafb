/*
 * Runs the patrol panel: it counts the reward periods earned since the last claim, shows the
 * countdown and the chest, and claims, rushes or starts the patrol mission. The count is derived
 * from one stored time, last_patrol_claimed in the session's player data, so a claim is spent by
 * moving that time forward. Init has to come first, as it loads the tuning numbers and picks the
 * mission; after that Update ticks when the second changes and animates on each frame. Claims and
 * rushes grant their rewards locally before the server answers, and a failed call restarts the
 * game.
 */
#include "game/ui/PatrolUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/CloneMap.h"
#include "engine/core/Narrow.h"
#include "engine/core/Vector3.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/AdjustWrapper.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/Consts.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kSecondsPerMinute = 60;
// What the seconds-till-next-tick answer is once the cap is reached.
constexpr int64_t kPatrolFull = -99;

// This overload switches the object itself, while the template below goes through a component's
// gameObject. Both pass over an absent part.
void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const engine::ObjRef<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
template <class T>
bool IsShown(const engine::ObjRef<T>& part) {
    // An absent part counts as hidden.
    return part && part->gameObject()->activeSelf();
}
void SetText(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

int64_t Now() { return engine::Clock::UtcNowSeconds(); }
// The second modulo keeps the result within 0 to 59 even for a negative clock value: -1 gives 59,
// not -1.
int32_t SecondOfMinute() { return static_cast<int32_t>(((Now() % kSecondsPerMinute) + kSecondsPerMinute) % kSecondsPerMinute); }

protos::ProtoPlayer& Player() {
    // Creates an empty player record when there is none, so a claim time can be stored at any
    // moment. LastClaimed only reads, and answers 0 without a record.
    if (!SessionData::ServerPlayerData) SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    return *SessionData::ServerPlayerData;
}
int64_t LastClaimed() { return SessionData::ServerPlayerData ? SessionData::ServerPlayerData->last_patrol_claimed() : 0; }

void UpdateTask(protos::ProtoSpecificTask task) {
    if (App::TaskConfig) App::TaskConfig->UpdateTask(task, 1);
}

// A claim the server did not take: the claim time goes back to where it was (unless a reply or a
// start-up refresh has set it since) and the game restarts, so the wallet and the claim time are
// the server's again.
void PatrolClaimFailed(int64_t advancedTo, int64_t claimedFrom, const Orvane::Platform::ExceptionPtr& error) {
    engine::Log::Error("Error Claiming Patrol Resetting :: {0}", error ? error->Message() : std::string());
    if (SessionData::ServerPlayerData && SessionData::ServerPlayerData->last_patrol_claimed() == advancedTo)
        SessionData::ServerPlayerData->set_last_patrol_claimed(claimedFrom);
    App::ResetGame(true);
}

}  // namespace

// ---- the patrol campaign

std::shared_ptr<CampData> PatrolUI::PatrolCampaign() {
    const AllCampData* tuning = CampaignTuning();
    if (!tuning) return nullptr;
    const auto& entry = tuning->StoryCampaigns[static_cast<size_t>(AllCampData::StoryCampaign::Patrol)];
    return entry ? entry->Campaign : nullptr;
}

// The tuning stays owned by the campaign manager. The pointer is borrowed, so look it up again for
// each use instead of storing it; null means the campaigns are not there yet.
const AllCampData* PatrolUI::CampaignTuning() {
    if (!CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return nullptr;
    return CampaignManager::Instance->CampaignsSO.get();
}

int32_t PatrolUI::CurrentPatrolLevel(const CampData& patrol) {
    int32_t level = 0;
    for (const auto& mission : patrol.Missions) {
        // Counts only the unbroken run of completed missions from the start: done, done, open,
        // done gives 2. The result is therefore also the index of the first mission not completed.
        if (!mission || !mission->ServerCampaignMissionData || mission->ServerCampaignMissionData->completed_at() <= 0)
            break;
        ++level;
    }
    return level;
}

void PatrolUI::RemapReferences(const engine::CloneMap& map) {
    // A new part reference in this class has to be added to this list to be remapped when the
    // panel is cloned.
    map.Remap(PatrolImage);
    map.Remap(PatrolName);
    map.Remap(LongestDuration);
    map.Remap(QuickEarningsCost);
    map.Remap(PatrolStartCost);
    map.Remap(QuickEarningsBox);
    map.Remap(ClaimButton);
    map.Remap(ClaimNowText);
    map.Remap(ClaimTimerText);
    map.Remap(ClaimTimerContainer);
    map.Remap(ClaimNowContainer);
    map.Remap(CoinTarget);
    map.Remap(ChestImage);
    map.Remap(LightningBolt);
}

// ---- set-up

void PatrolUI::Init(int32_t currentDuration, int32_t currentMissionHash) {
    // The claim modal reaches this panel through this entry.
    App::Menu.PatrolUI = this;
    SessionData::IsTutorialMission = false;
    SessionData::IsResumingGame = false;
    // Has to run before the cost text and the claim counts below, which use the loaded numbers.
    UpdateTunableValues();

    const auto patrol = PatrolCampaign();
    const int32_t missionCount = patrol ? static_cast<int32_t>(patrol->Missions.size()) : 0;
    int32_t missionId = patrol ? CurrentPatrolLevel(*patrol) : 0;
    CheckIfChestShouldBeVisible();

    // No mission is completed yet, so there is nothing to collect and the claim and rush controls
    // are put away.
    if (missionId == 0) {
        if (ClaimButton) {
            ClaimButton->Interactable = false;
            ClaimButton->gameObject()->SetActive(false);
        }
        SetShown(ClaimNowText, false);
        SetShown(LightningBolt, false);
        SetShown(ClaimTimerContainer, false);
        SetShown(QuickEarningsBox, false);
    } else {
        SetText(QuickEarningsCost, engine::Format("{0} {1}", Consts::InlineEnergyIcon, quickEarningCost));
    }
    // Also catches a missing campaign, whose count is 0, so `patrol` can be dereferenced below.
    // Mission is not assigned on this path.
    if (missionCount == 0) {
        engine::Log::Error("The patrol campaign has no missions.");
        return;
    }
    // With every mission completed the level equals the count, one past the last index: with 10
    // missions, 10 becomes 9.
    if (missionId == missionCount) missionId = missionCount - 1;
    MissionId = missionId;
    // A hash passed in takes precedence over the hash of the mission chosen above. Rewards are
    // looked up by PatrolHash, while the mission to play comes from MissionId.
    PatrolHash = currentMissionHash != 0
                     ? currentMissionHash
                     : static_cast<int32_t>(CampaignManager::GetMissionHashCode(*patrol, MissionId));
    Mission = patrol->Missions[static_cast<size_t>(MissionId)];

    SetText(PatrolStartCost, "");
    SetText(PatrolName, Mission ? Mission->MissionName : std::string());
    SetText(LongestDuration, currentDuration == 0 ? std::string("New Level!")
                                                  : engine::Format("Longest Survival: {0}m {1}s", currentDuration / 60,
                                                                   currentDuration % 60));
    PatrolEarningUIUpdate(nullptr);
    RunPopupChecks();
}

void PatrolUI::UpdateTunableValues() {
    if (const AllCampData* tuning = CampaignTuning()) {
        quickEarningCost = tuning->QuickEarningCost;
        idleRewardDuration = tuning->IdleRewardDuration;
        idleRewardMaxDuration = tuning->IdleRewardMaxDuration;
        quickEarnRewardTimeAmount = tuning->QuickEarnRewardTimeAmount;
        // Stays true once set, so a later call without tuning keeps the numbers loaded before and
        // logs nothing.
        setUp = true;
    }
    if (!setUp) engine::Log::Error("Tried to set up patrol before campaign object is ready.");
}

void PatrolUI::CheckIfChestShouldBeVisible() {
    SetShown(ClaimNowContainer, PlayerLocks::AreUnlocked(PlayerLocks::Locks::TutorialCompleted));
}

// ---- counting

int32_t PatrolUI::CountPossiblePatrolClaims(int32_t& totalPossible) const {
    const int64_t period = idleRewardDuration;
    // Guards the divisions below against a period of 0, which gives no claims and a cap of 0.
    if (period <= 0) {
        totalPossible = 0;
        return 0;
    }
    totalPossible = idleRewardMaxDuration / idleRewardDuration;
    const int64_t elapsed = Now() - LastClaimed();
    // A period counts only once it is fully past. With a period of 600 and a maximum of 1800 the
    // cap is 3: 600 seconds elapsed give 0, 601 give 1, 1201 give 2, and 5000 would give 8 but are
    // cut to 3.
    if (elapsed <= period) return 0;
    // k counts while last + k x P < now, that is k < elapsed / P, or k <= (elapsed - 1) / P.
    const int64_t earned = (elapsed - 1) / period;
    return static_cast<int32_t>(std::min<int64_t>(earned, totalPossible));
}

// The normal answer is the number of seconds already run in the current period, not those left.
// With a period of 600, a cap of 3 and 1300 seconds elapsed, ticksPassed is 2 and the answer 100.
// At the cap it is the negative kPatrolFull, and a cap of 0 counts as reached.
int64_t PatrolUI::GetSecondsTillNextPatrolTick(int32_t& ticksPassed) const {
    int32_t cap = 0;
    ticksPassed = CountPossiblePatrolClaims(cap);
    if (ticksPassed >= cap) return kPatrolFull;
    return Now() - static_cast<int64_t>(ticksPassed) * idleRewardDuration - LastClaimed();
}

bool PatrolUI::IsPatrolClaimFull() const {
    int32_t cap = 0;
    const int32_t claims = CountPossiblePatrolClaims(cap);
    // Returns before the division by a cap of 0.
    if (cap == 0) return false;
    // The share is compared with 0.99, not 1: 2 of 3 does not pass, 3 of 3 does, and 199 of 200
    // already passes.
    return static_cast<float>(claims) / static_cast<float>(cap) >= 0.99f;
}

// ---- every frame

void PatrolUI::Update() {
    dt = engine::Time::deltaTime;
    // Nothing to count before the set-up has found a patrol mission.
    if (setUp && Mission && SecondOfMinute() != lastUpdate) TimerTick();
    ProcessChest();
}

void PatrolUI::TimerTick() {
    const int64_t now = Now();
    const int64_t last = LastClaimed();
    const int64_t period = idleRewardDuration;
    int32_t cap = 0;
    const int32_t claims = CountPossiblePatrolClaims(cap);
    // The end of the running period minus now. With a period of 600 and 1000 seconds since the
    // last claim, one period is earned and 600 + 600 - 1000 leaves 200.
    DurationTillNextClaim = last + period + claims * period - now;
    if (DurationTillNextClaim < 0) {
        // The patrol is full: refresh the panel now and then, not every second.
        const bool onPeriod = period > 0 && DurationTillNextClaim % period == 0;
        if (!IsShown(ClaimNowText) || onPeriod) PatrolEarningUIUpdate(nullptr);
    } else {
        WriteOutPatrolText(DurationTillNextClaim);
    }
    if (DurationTillNextClaim >= 1) {
        // Readers between ticks see one second less than the panel shows.
        --DurationTillNextClaim;
    } else if (now >= last + idleRewardMaxDuration) {
        SetShown(ClaimTimerContainer, false);
    } else if (claims < cap) {
        // Reached when a period ends exactly now. At 1200 seconds with a period of 600 the count
        // is still 1 and the wait 0, so readers get a full new period of 600 instead.
        DurationTillNextClaim += period;
    }
    // Update compares this for inequality, so the step from 59 back to 0 also triggers a tick.
    lastUpdate = SecondOfMinute();
}

void PatrolUI::ProcessChest() {
    if (bChestAnimating) {
        // Scaled by the frame time, so the chest shrinks at the same speed at any frame rate, and
        // the clamp below stops it at exactly its normal size.
        fChestScale -= ChestReduceSpeedPerSec * dt;
        if (fChestScale <= 1.0f) {
            fChestScale = 1.0f;
            bChestAnimating = false;
        }
        if (ChestImage) ChestImage->transform()->localScale = engine::Vector3(fChestScale, fChestScale, fChestScale);
    }
    if (IsShown(ClaimNowText)) {
        fTextCosPos += TextPulseSpeed * dt;
        // Taking off pi moves the angle from pi/2 to -pi/2. The cosine is 0 at both ends, so the
        // text swells from 1 to 1 + TextPulseSize and back without a jump.
        if (fTextCosPos >= kHalfPi) fTextCosPos -= kPi;
        const float scale = 1.0f + std::cos(fTextCosPos) * TextPulseSize;
        ClaimNowText->transform()->localScale = engine::Vector3(scale, scale, scale);
    }
}

void PatrolUI::WriteOutPatrolText(int64_t seconds) {
    const auto minutes = static_cast<int64_t>(static_cast<float>(seconds) * secondConversion);
    SetText(ClaimTimerText, engine::Format("in: {0}M {1}S", minutes, seconds % 60));
}

void PatrolUI::PatrolEarningUIUpdate(const protos::ProtoGeneric* reply) {
    // A reply carries the server's claim time, which replaces the local one before anything is
    // counted. Callers without a reply pass null and just refresh the panel.
    if (reply) Player().set_last_patrol_claimed(reply->int64_val());
    // A time of 0 would make the whole clock value count as elapsed and fill the patrol to its
    // cap, so the count starts from now instead.
    if (LastClaimed() == 0) {
        engine::Log::Warning("No Last Claimed Set from Server.");
        Player().set_last_patrol_claimed(Now());
    }
    int32_t cap = 0;
    SetShown(ClaimTimerContainer, CountPossiblePatrolClaims(cap) < cap);
    // Has to run before the chest picture is chosen, because it enables the claim button and
    // UpdateChestImage reads that flag.
    PatrolTimeCalculations();
    UpdateChestImage();
}

void PatrolUI::PatrolTimeCalculations() {
    const int64_t now = Now();
    const int64_t last = LastClaimed();
    const int64_t period = idleRewardDuration;
    const bool filling = now < last + idleRewardMaxDuration;
    if (filling) {
        auto& notice = NotificationSystem::PatrolNotification;
        // The notification is built once and kept; later calls only move its time.
        if (!notice) {
            const auto& config = App::NotificationsConfig;
            notice = NotificationSystem::CachedNotification{config.PatrolTitle, config.PatrolMessage, "Patrol", 0.0};
        }
        // Aims at the moment the patrol is full, not at the next period. A claim moves the start
        // time, so the refresh after it pushes the notification back.
        notice->SecondsTill = static_cast<double>(last + idleRewardMaxDuration - now);
    } else {
        // A full patrol earns nothing more, so there is nothing to call the player back for.
        NotificationSystem::PatrolNotification.reset();
    }
    if (ClaimButton) ClaimButton->Interactable = true;
    const bool claimable = now >= last + period;
    SetShown(ClaimNowText, claimable);
    SetShown(LightningBolt, claimable);
    int32_t cap = 0;
    const int32_t claims = CountPossiblePatrolClaims(cap);
    SetShown(ClaimTimerContainer, claims < cap);
    // The wait is recomputed only while the patrol still fills; otherwise it keeps its last value.
    if (filling) {
        DurationTillNextClaim = last + period + claims * period - now;
        WriteOutPatrolText(DurationTillNextClaim);
    }
}

void PatrolUI::UpdateChestImage() {
    int32_t state = 0;
    int32_t cap = 0;
    const int32_t claims = CountPossiblePatrolClaims(cap);
    // State 0 is kept when the button is absent or disabled or nothing can be earned. Otherwise
    // the fraction is cut off: with a cap of 4, claims of 0 or 1 give state 1, 2 or 3 give state
    // 2, and 4 gives state 3.
    if (ClaimButton && ClaimButton->Interactable && cap > 0)
        state = static_cast<int32_t>(1.0f + 2.0f * (static_cast<float>(claims) / static_cast<float>(cap)));
    if (ChestImage && state < static_cast<int32_t>(ChestStates.size()))
        ChestImage->sprite = ChestStates[static_cast<size_t>(state)];
}

void PatrolUI::CoinLandedInChest() {
    // Jumps to the largest size and lets ProcessChest shrink it again; a coin that lands during
    // the shrinking starts it over.
    fChestScale = ChestMaxScaleAfterCoin;
    bChestAnimating = true;
}

// ---- rewards

std::shared_ptr<CampMissionData> PatrolUI::PatrolMissionData() const {
    if (!CampaignManager::Instance) return nullptr;
    // Null without a campaign manager; callers have to test the result.
    return CampaignManager::Instance->GetCampMissionDataFromHash(static_cast<uint32_t>(PatrolHash));
}

int32_t PatrolUI::RushMultiplier() const {
    // How many whole periods one rush is worth: 18000 seconds at a period of 600 give 30. The
    // remainder is dropped.
    return idleRewardDuration > 0 ? quickEarnRewardTimeAmount / idleRewardDuration : 0;
}

void PatrolUI::GetPossibleRewards(int32_t multiplier, RewardList& rewards, GachaList& gacha) const {
    // Cleared before the mission lookup, so a missing mission leaves both lists empty and not with
    // old contents.
    rewards.clear();
    gacha.clear();
    const auto mission = PatrolMissionData();
    if (!mission) return;
    for (const auto& reward : mission->IdleRewards) {
        if (!reward) continue;
        // The amount is scaled on a copy; writing to the mission's own reward would multiply it
        // again on every preview.
        auto copy = std::make_shared<RewardData>();
        reward->CopyRewardDataTo(*copy);
        // Multiplied in 64 bits, since the product of two int32 values can overflow before it is
        // narrowed.
        copy->Qty = engine::NarrowClamped<int32_t>(static_cast<int64_t>(multiplier) * reward->Qty, "Reward amount");
        rewards.push_back(std::move(copy));
    }
    for (const auto& vault : mission->IdleGachaRewards) {
        if (!vault) continue;
        auto copy = std::make_shared<GachaRewardData>();
        vault->CopyRewardDataTo(*copy);
        copy->Qty = engine::NarrowClamped<int32_t>(static_cast<int64_t>(multiplier) * vault->Qty, "Reward amount");
        gacha.push_back(std::move(copy));
    }
}

void PatrolUI::GetPossiblePatrolRewards(RewardList& rewards, GachaList& gacha) const {
    int32_t cap = 0;
    // The preview uses the same count as ClaimPatrol.
    GetPossibleRewards(CountPossiblePatrolClaims(cap), rewards, gacha);
}

void PatrolUI::GetPossibleRushRewards(RewardList& rewards, GachaList& gacha) const {
    GetPossibleRewards(RushMultiplier(), rewards, gacha);
}

// ---- claim and rush

void PatrolUI::ClaimPatrol() {
    protos::ProtoCampaignMissionSignature signature;
    int32_t cap = 0;
    const int32_t claims = CountPossiblePatrolClaims(cap);
    // Nothing earned yet: a claim would only restart the running period.
    if (claims < 1) return;
    const auto mission = PatrolMissionData();
    if (!mission) {
        engine::Log::Error("No patrol mission to claim for.");
        return;
    }
    auto granted = mission->GrantIdleRewards(claims, signature);
    if (ModalManager::Instance) ModalManager::Instance->SpawnRewardModal(std::move(granted), nullptr, "Reward", true, {});

    // For a claim this field carries the length of a period in seconds, not a campaign index.
    signature.mutable_missionid()->set_campaign(idleRewardDuration);
    // The claimed periods are spent at once, so a second claim before the reply grants nothing
    // twice. A full patrol has stopped earning: its claim starts afresh from now.
    const int64_t now = Now();
    const int64_t claimedFrom = LastClaimed();
    // Only whole periods are spent. With a period of 600 and 1500 seconds elapsed, 2 claims move
    // the time by 1200 and the other 300 still count towards the next one.
    const int64_t advancedTo = claims >= cap ? now : claimedFrom + static_cast<int64_t>(claims) * idleRewardDuration;
    Player().set_last_patrol_claimed(advancedTo);

    engine::ObjRef<PatrolUI> self(this);
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "patrol", "claim", signature,
        [self](const protos::ProtoGeneric& reply) {
            // When the panel is gone by the time of the reply, the server's claim time is still
            // stored.
            if (self)
                self->PatrolEarningUIUpdate(&reply);
            else
                Player().set_last_patrol_claimed(reply.int64_val());
        },
        [advancedTo, claimedFrom](const ServerWrapper::Error& error) {
            // Needs only the two times and not the panel, so a failed claim is handled even after
            // the panel is gone.
            PatrolClaimFailed(advancedTo, claimedFrom, error);
        });

    AnalyticsWrapper(AnalyticsStrings::PatrolClaimed)
        .AddParameters(AnalyticsStrings::AmountAttribute, claims)
        .AddParameters(AnalyticsStrings::MissionAttribute, MissionId - 1)
        .Send();
    UpdateTask(protos::ClaimPatrol);
    // Runs after the claim time has moved, so the countdown, chest and notification follow the new
    // time without waiting for the reply.
    PatrolEarningUIUpdate(nullptr);
}

void PatrolUI::ClaimRushEarnings() {
    // Energy equal to the cost is enough.
    if (Wallet::Currency(protos::ENERGY_CURRENCY) < quickEarningCost) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
        return;
    }
    const auto mission = PatrolMissionData();
    // Tested before the energy is spent, so a missing mission costs the player nothing.
    if (!mission) {
        engine::Log::Error("No patrol mission to rush.");
        return;
    }
    // A rush grants a fixed number of periods and does not set the claim time here, so the running
    // patrol goes on counting.
    const int32_t multiplier = RushMultiplier();
    Wallet::Spend(protos::ENERGY_CURRENCY, quickEarningCost, false, "Rush Patrol");
    protos::ProtoCampaignMissionSignature signature;
    auto granted = mission->GrantIdleRewards(multiplier, signature);
    if (ModalManager::Instance) ModalManager::Instance->SpawnRewardModal(std::move(granted), nullptr, "Reward", true, {});
    Player().set_rush_claimed_count(Player().rush_claimed_count() + 1);

    ServerWrapper::ServerCall<protos::ProtoGeneric>("patrol", "quickEarn", signature, &PatrolUI::RushClaimedCallback,
                                                    &PatrolUI::RushClaimedFailure);

    AnalyticsWrapper(AnalyticsStrings::PatrolQuickEarn)
        .AddParameters(AnalyticsStrings::AmountAttribute, multiplier)
        .AddParameters(AnalyticsStrings::MissionAttribute, MissionId - 1)
        .Send();
    UpdateTask(protos::RushPatrol);
}

void PatrolUI::RushClaimedCallback(const protos::ProtoGeneric& reply) {
    // A reply can arrive and still be a refusal: a false value is treated like a failed call, with
    // the reply's string as the message. On true there is nothing left to do, as the energy and
    // rewards were booked beforehand.
    if (!reply.bool_val())
        RushClaimedFailure(Orvane::Platform::MakeException<Orvane::Platform::Exception>(reply.string_val()));
}

void PatrolUI::RushClaimedFailure(const Orvane::Platform::ExceptionPtr& error) {
    engine::Log::Error("Error Claiming Rush Resetting :: {0}", error ? error->Message() : std::string());
    App::ResetGame(true);
}

// ---- modals and the patrol mission

void PatrolUI::OpenPatrolClaimModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnPatrolClaimPopupModal();
}

void PatrolUI::OpenRushModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnRushPopupModal();
}

void PatrolUI::OpenSquadSelect() {
    // Fills the session first, because StartPatrolMission later takes the campaign from there.
    SetMissionToCurrentPatrol();
    if (!Mission) return;
    // This only checks the energy; nothing is spent in this method.
    if (Wallet::Currency(protos::ENERGY_CURRENCY) < Mission->EnergyCost) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
        return;
    }
    if (!MenuManager::Instance) return;
    engine::ObjRef<PatrolUI> self(this);
    MenuManager::Instance->OpenSquadSelectMenu([self] {
        // Runs from the squad menu's callback, so the panel is tested again before the mission
        // starts.
        if (self) self->StartPatrolMission();
    });
}

void PatrolUI::SetMissionToCurrentPatrol() {
    if (const AllCampData* tuning = CampaignTuning())
        SessionData::CampaignData = tuning->StoryCampaigns[static_cast<size_t>(AllCampData::StoryCampaign::Patrol)];
    SessionData::IntDict["MissionKey"] = MissionId;
    SessionData::CurrentMission = Mission;
}

void PatrolUI::StartPatrolMission() {
    const auto& campaign = SessionData::CampaignData;
    // Without a campaign the start is given up before the server is told or the loading screen
    // appears.
    if (!campaign) {
        engine::Log::Error("Failed To Start Mission Reason: {0}", "no patrol campaign");
        return;
    }
    protos::ProtoMissionIdentifier identifier;
    identifier.set_type(campaign->ProtoCampaignType());
    identifier.set_campaign(campaign->CampIndex());
    identifier.set_mission(MissionId);
    // MissionId counts from 0, so this is the second patrol mission.
    if (MissionId == 1) AdjustWrapper::FireAdjustEvent(AdjustWrapper::AdjustEventTwo);
    // No callbacks are passed, and the scene below loads without waiting for an answer.
    ServerWrapper::ServerCall<protos::ProtoMissionIdentifier>("campaign", "startMission", identifier);

    CampaignManager::SendMissionStart(identifier);

    // The loading screen goes up before the scene load is started.
    if (MenuManager::Instance && MenuManager::Instance->Loading) MenuManager::Instance->Loading->SetActive(true);
    App::SetGameState(App::GameState::Loading);
    App::LoadGameScene();
}
