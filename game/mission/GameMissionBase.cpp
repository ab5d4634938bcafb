/*
 * Runs the mission clock and hangs two things on it: a timer analytics event per 30 seconds, and
 * random crate drops. `Init` builds the crate tables and rewinds both schedules, while
 * `CurMissionTime` is rewound by `ResetObj`, so a new play needs both calls. `FrameUpdate` then
 * checks for the end, advances the time, sends a due event and steps the crates. A stopped clock
 * halts all of it, the end check included.
 */
#include "game/mission/GameMissionBase.h"

#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"

namespace {

// The tutorial funnel follows the first steps of a new player: every campaign with index 0, and
// the first two missions of the patrol story campaign.
constexpr int32_t kPatrolCampaign = static_cast<int32_t>(AllCampData::StoryCampaign::Patrol);
// Steps run 30, 60, 90 and 120, so a mission sends at most four funnel events.
constexpr int32_t kLastFunnelStep = 120;

// The name of a story campaign number; a number without a name gives its digits.
std::string StoryCampaignName(int32_t index) {
    static constexpr const char* kNames[] = {"Heros", "Villains", "Birds", "Tutorial", "Patrol"};
    if (index >= 0 && index < static_cast<int32_t>(std::size(kNames))) return kNames[index];
    return std::to_string(index);
}

}  // namespace

void GameMissionBase::Init() {
    TotalMissionDuration = 0.0f;
    if (Map) {
        if (MapManager* maps = MapManager::Instance.Get()) {
            maps->LoadTilemap(*Map);
        } else {
            engine::Log::Error("Mission map {0} has no map manager to load it", Map->name());
        }
    }
    // Both lists run in step with `CrateData`: an index drawn from the weights picks the hash.
    // Without the clearing, a second `Init` would append every crate again.
    AllCrateHashes.clear();
    CrateWeightedChances.clear();
    for (auto& crate : CrateData) {
        crate.HashName = Hash32::Compute(crate.CrateInternalIdentifier);
        AllCrateHashes.push_back(crate.HashName);
        CrateWeightedChances.push_back(crate.WeightedChanceOfSpawning);
    }
    analyticChunkCounter = 1;
    bRollForCrateWhenPlayerMoving = false;
    fTimeLeftUntilCrateRoll = RollForSpawnEverySecs;
}

bool GameMissionBase::FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) {
    dt = inDt;
    if (ClockStopped) return false;
    // The end is judged on the time reached in the previous frame, before this frame's time is
    // added.
    if (HasMissionEnded(victory, lossWasTimer)) return true;
    CurMissionTime += dt;
    if (GameManager::Mode == GameManager::GameMode::Game) {
        const GameHUD* hud = GameHUD::Instance.Get();
        if (hud && hud->Progress) hud->Progress->UpdateTimer(CurMissionTime);
    }
    // At most one step goes out per frame. After a jump from 29 to 95 seconds, steps 30, 60 and 90
    // follow on three successive frames.
    if (CurMissionTime > static_cast<float>(analyticChunkCounter * AnalyticChunk)) SendMissionTimerEvents();
    StepCrates();
    return false;
}

void GameMissionBase::SendMissionTimerEvents() {
    const int32_t step = analyticChunkCounter * AnalyticChunk;
    // Counted before the campaign check, so a step reached without a campaign is dropped rather
    // than sent late.
    ++analyticChunkCounter;
    const auto& campaign = SessionData::CampaignData;
    if (!campaign) return;
    const int32_t type = static_cast<int32_t>(campaign->ProtoCampaignType());
    const int32_t index = campaign->CampIndex();
    const int32_t mission = SessionData::Int("MissionKey");

    const bool funnel = index == 0 || (index == kPatrolCampaign && type == protos::Story && mission <= 1);
    // For index 0 and mission 1 at 60 seconds the label reads "survivedFirst60sHeros1".
    if (funnel && step <= kLastFunnelStep) {
        AnalyticsWrapper(AnalyticsStrings::TutorialStep)
            .AddParameters(AnalyticsStrings::CampaignTypeAttribute, type)
            .AddParameters(AnalyticsStrings::CampaignAttribute, index)
            .AddParameters(AnalyticsStrings::MissionAttribute, mission)
            .AddLocalSquadAbilities()
            .AddParameters(AnalyticsStrings::TutorialStepAttribute,
                           engine::Format("survivedFirst{0}s{1}", step,
                                          engine::Format("{0}{1}", StoryCampaignName(index), mission)))
            .SetOneTime()
            .QueueInGameEvent();
    }
    AnalyticsWrapper(AnalyticsStrings::MissionTimerEvent)
        .AddParameters(AnalyticsStrings::GameClockAttribute, step)
        .AddParameters(AnalyticsStrings::CampaignTypeAttribute, type)
        .AddParameters(AnalyticsStrings::CampaignAttribute, index)
        .AddParameters(AnalyticsStrings::MissionAttribute, mission)
        .AddRoster(SessionData::MissionCharData)
        .AddLocalSquadAbilities()
        .QueueInGameEvent();
}

void GameMissionBase::StepCrates() {
    if (CrateData.empty()) return;
    EnemyManager* enemies = EnemyManager::Instance.Get();
    // Crates come in two phases. The countdown runs first; at its end the roll is armed if fewer
    // crates are alive than allowed, otherwise a full wait starts again.
    if (!bRollForCrateWhenPlayerMoving) {
        fTimeLeftUntilCrateRoll -= dt;
        if (fTimeLeftUntilCrateRoll > 0.0f) return;
        const int32_t alive = enemies ? enemies->EnemyCountForTypes(AllCrateHashes) : 0;
        if (alive < MaxSimultaneousCrates) {
            bRollForCrateWhenPlayerMoving = true;
        } else {
            fTimeLeftUntilCrateRoll = RollForSpawnEverySecs;
        }
        return;
    }
    const PlayableChar* leader = SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
    // An armed roll waits here for as long as the leader is missing or standing still; the
    // countdown does not run meanwhile.
    if (!leader || !(leader->CurSpeed > MovingSpeed)) return;
    if (engine::Random::value() < PercentChanceOfCrateSpawning) {
        const int32_t pick = StaticUtils::GetWeighedChance(CrateWeightedChances);
        if (pick >= 0 && enemies) enemies->SpawnEnemy(AllCrateHashes[static_cast<size_t>(pick)], UniqueID::Get());
    }
    // One roll per arming, hit or miss: another try needs the whole wait again, 10 seconds by
    // default, and a moving leader.
    bRollForCrateWhenPlayerMoving = false;
    fTimeLeftUntilCrateRoll = RollForSpawnEverySecs;
}
