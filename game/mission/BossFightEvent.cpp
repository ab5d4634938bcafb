/*
 * Stages a boss fight within a mission: clears the field, spawns the listed bosses at their set
 * times and finishes once they are gone. Init turns the designer's names into hashes and ResetObj
 * starts the fight. FrameUpdate then has two phases, spawning until the list is through and
 * afterwards waiting until no boss is active. EndFight lifts what ResetObj put in place, such as
 * the map bounds and the pause on other events. Start and end are both reported to analytics.
 */
#include "game/mission/BossFightEvent.h"

#include <string>

#include "engine/log/Log.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"
#include "game/presentation/SFXManager.h"

namespace {

// The current campaign is the story campaign kept at `position` of the campaign list.
bool CurrentCampaignIsStoryAt(int32_t position) {
    const auto& campaign = SessionData::CampaignData;
    if (!campaign || campaign->ProtoCampaignType() != protos::Story || campaign->CampIndex() != position) return false;
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    // Without a campaign list to check against, type and index are enough; with one, the campaign
    // must be the very object stored there.
    if (!campaigns || !campaigns->CampaignsSO) return true;
    return campaigns->CampaignsSO->StoryCampaigns[static_cast<size_t>(position)] == campaign;
}

// The funnel step of a boss of the first missions, or none.
std::string FunnelStep(bool start, int32_t mission) {
    // Mission 1 of the patrol campaign gives p1b0Spawned at the start and p1b0Cleared at the end;
    // the other campaign has a step for mission 0 only.
    const char* suffix = start ? "Spawned" : "Cleared";
    if (CurrentCampaignIsStoryAt(static_cast<int32_t>(AllCampData::StoryCampaign::Patrol)))
        return "p" + std::to_string(mission) + "b0" + suffix;
    if (mission == 0 && CurrentCampaignIsStoryAt(static_cast<int32_t>(AllCampData::StoryCampaign::Heros)))
        return std::string("h0b0") + suffix;
    return {};
}

void ShowBannerForBoss(bool show) {
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->MissionObjectiveText) hud->MissionObjectiveText->ShowHideForBoss(show);
}

}  // namespace

void BossFightEvent::Init(float duration) {
    (void)duration;
    // The hashes keep the order of Bosses, as one index serves both lists; clearing first lets
    // Init run again without doubling them.
    bossTypeHashes.clear();
    for (const std::string& boss : Bosses) bossTypeHashes.push_back(Hash32::Compute(boss));
    bHasStartSFX = !BossSpawnSFX.empty();
    if (bHasStartSFX) startSoundHash = Hash32::Compute(BossSpawnSFX);
}

bool BossFightEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    bSpawningFinished = false;
    fCurTimeInEvent = 0.0f;
    iBossIdx = 0;
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->RemoveAllEnemies(false);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->CheckForOrdnanceRemoval();
    if (const PlayableChar* leader = LocalLeader(); leader && leader->DroppingIn) leader->DroppingIn->PlayLandingEffect();
    if (MissionManager* missions = MissionManager::Instance.Get()) {
        if (ClearAllCurrentlyActiveEvents) missions->ClearAllActiveEvents();
        if (PauseAllOtherEvents) missions->PauseAllEventsExceptThisOne(this);
    }
    // The map bounds also supply the first boss's place; later bosses get theirs in
    // CheckForSpawns.
    if (BarrierManager* barriers = BarrierManager::Instance.Get()) bossStartPos = barriers->SpawnMapBoundsForGame();
    ShowBannerForBoss(false);
    SendBossAnalytics(AnalyticsStrings::BossStart);
    return true;
}

bool BossFightEvent::FrameUpdate(float inDt) {
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!bSpawningFinished || (enemies && enemies->AreBossesActive())) {
        MissionEventBase::FrameUpdate(inDt);
        if (bSpawningFinished) return false;
        fCurTimeInEvent += dt;
        // The flag set here is acted on in the next frame at the earliest, so even an empty boss
        // list does not end the fight in its first frame.
        if (fCurTimeInEvent >= DelayOf(iBossIdx) && CheckForSpawns()) bSpawningFinished = true;
        return false;
    }
    EndFight();
    return true;
}

float BossFightEvent::DelayOf(size_t boss) const {
    return boss < DelayBeforeBossSpawn.size() ? DelayBeforeBossSpawn[boss] : 0.0f;
}

bool BossFightEvent::CheckForSpawns() {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    // Delays count from the start of the event, not from the boss before, and the list order
    // holds: delays 0 and 5 spawn five seconds apart, while 5 and 2 both spawn at 5 s. A boss
    // without a delay entry has 0 and so comes along with its predecessor.
    while (iBossIdx < bossTypeHashes.size() && DelayOf(iBossIdx) <= fCurTimeInEvent) {
        if (!enemies || !enemies->SpawnEnemyAt(bossTypeHashes[iBossIdx], bossStartPos, LocalLeader(), UniqueID::Get())) {
            engine::Log::Error("Boss type {0} is not in mission list.", Bosses[iBossIdx]);
            return false;
        }
        if (bHasStartSFX && SFXManager::Instance) SFXManager::Instance->Play(startSoundHash);
        // The place depends on the boss type, so it is looked up only when there is a next boss.
        if (++iBossIdx < bossTypeHashes.size()) bossStartPos = enemies->GetRandomBossStartPos(bossTypeHashes[iBossIdx]);
    }
    return iBossIdx >= bossTypeHashes.size();
}

void BossFightEvent::EndFight() {
    if (GameHUD* hud = GameHUD::Instance.Get()) hud->EndBossHUD(false);
    if (BarrierManager* barriers = BarrierManager::Instance.Get()) barriers->RemoveMapBounds();
    ShowBannerForBoss(true);
    if (MissionManager* missions = MissionManager::Instance.Get()) missions->UnpauseAllEvents();
    if (GameMissionBase* mission = MissionManager::CurMission) {
        mission->PauseObjectivesForBoss(false);
        mission->SetCheckpoint();
    }
    SendBossAnalytics(AnalyticsStrings::BossComplete);
    SessionData::BoolDict["FirstBossCleared"] = true;
}

void BossFightEvent::SendBossAnalytics(const char* eventName) const {
    const int32_t mission = SessionData::Int("MissionKey");
    // The tutorial step covers only missions 0 and 1 and is marked one-time, while the general
    // event below is queued at each start and end.
    if (mission == 0 || mission == 1) {
        // Compared as text, because equal string literals need not share an address.
        const std::string step = FunnelStep(eventName == std::string(AnalyticsStrings::BossStart), mission);
        if (!step.empty()) {
            AnalyticsWrapper(AnalyticsStrings::TutorialStep)
                .AddParameters(AnalyticsStrings::TutorialStepAttribute, step)
                .SetOneTime()
                .QueueInGameEvent();
        }
    }
    // Several bosses go out as one value, joined by a comma and a space.
    std::string bosses;
    for (size_t i = 0; i < Bosses.size(); ++i) bosses += (i ? ", " : "") + Bosses[i];
    const auto& campaign = SessionData::CampaignData;
    AnalyticsWrapper(eventName)
        .AddParameters(AnalyticsStrings::CampaignTypeAttribute, campaign ? static_cast<int32_t>(campaign->ProtoCampaignType()) : 0)
        .AddParameters(AnalyticsStrings::CampaignAttribute, campaign ? campaign->CampIndex() : 0)
        .AddParameters(AnalyticsStrings::MissionAttribute, mission)
        .AddParameters(AnalyticsStrings::BossIDAttribute, bosses)
        .AddRoster(SessionData::MissionCharData)
        .AddLocalSquadAbilities()
        .AddParameters(AnalyticsStrings::AttemptNumber, MissionManager::GetAttempts(false))
        .QueueInGameEvent();
}
