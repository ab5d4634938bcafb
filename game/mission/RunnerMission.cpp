/*
 * Adds a finish-line win and a HUD feed to the timeline mission. Init hands the HUD its totals,
 * EnemyKilled passes kills on to it, and HasMissionEnded turns the EndMissionSignalled flag into a
 * victory.
 */
#include "game/mission/RunnerMission.h"

#include "game/meta/SessionData.h"
#include "game/mission/CampMissionData.h"
#include "game/presentation/RunnerHUD.h"

namespace {

// The stars the player has already earned on the running campaign mission.
int32_t StarsEarned() {
    const auto& mission = SessionData::CurrentMission;
    return mission && mission->ServerCampaignMissionData ? mission->ServerCampaignMissionData->star_count() : 0;
}

}  // namespace

void RunnerMission::Init() {
    EndMissionSignalled = false;
    TimelineMission::Init();
    if (RunnerHUD* hud = RunnerHUD::Instance.Get()) {
        hud->SetupTimer(TotalMissionDuration);
        hud->SetEnemyCount(EventList.TotalEnemiesCreated, StarsEarned());
    }
    WaitingForMissionEnd = false;
}

void RunnerMission::EnemyKilled(Hash32 type) {
    TimelineMission::EnemyKilled(type);
    if (RunnerHUD* hud = RunnerHUD::Instance.Get()) hud->EnemyKilled();
}

bool RunnerMission::HasMissionEnded(bool& victory, bool& lossWasTimer) {
    // The timeline's verdict comes first, so a loss it reports stands even when the finish line
    // has been crossed too. On a finish-line win lossWasTimer is left untouched.
    if (TimelineMission::HasMissionEnded(victory, lossWasTimer)) return true;
    if (!EndMissionSignalled) return false;
    victory = true;
    return true;
}
