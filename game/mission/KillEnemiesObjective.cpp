/*
 * Counts down the kills of one enemy type and decides when the objective is over. Init hashes the
 * designer name, ResetObj or Resume sets the count and shows banner and counter, EnemyKilled
 * lowers it, and FrameUpdate weighs it against the result of the base step. The HUD shows kills
 * done, while iNumEnemiesLeft and the save hold kills still to do.
 */
#include "game/mission/KillEnemiesObjective.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/combat/PlayableChar.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"

void KillEnemiesObjective::Init() {
    MissionObjectiveBase::Init();
    enemyHash = Hash32::Compute(EnemyType);
}

void KillEnemiesObjective::ResetObj() {
    MissionObjectiveBase::ResetObj();
    iNumEnemiesLeft = NumEnemies;
    if (ObjectiveText* banner = Banner()) banner->ShowText(ObjectiveDescription, false, false);
    Events.ResetObj(0.0f, 0);
    bEventsActive = !TriggerEventsAfterEnemiesGone;
    ShowCounter();
}

void KillEnemiesObjective::EnemyKilled(Hash32 type) {
    MissionObjectiveBase::EnemyKilled(type);
    // The test for zero keeps late kills from pushing the count negative and the counter past
    // NumEnemies.
    if (!(type == enemyHash) || iNumEnemiesLeft <= 0) return;
    --iNumEnemiesLeft;
    // With NumEnemies at 20 and 17 left, the counter shows 3.
    if (MissionProgress* progress = Progress()) progress->UpdateItemCount(NumEnemies - iNumEnemiesLeft);
}

bool KillEnemiesObjective::FrameUpdate(float inDt) {
    const bool eventsFinished = MissionObjectiveBase::FrameUpdate(inDt);
    if (TriggerEventsAfterEnemiesGone) {
        if (iNumEnemiesLeft > 0) return false;
        // The base step of this frame is already over, so events switched on here can first take
        // effect in the next one.
        if (!eventsFinished) {
            bEventsActive = true;
            return false;
        }
    } else if (iNumEnemiesLeft > 0) {
        return false;
    }
    ShowCompleteMessage();
    // Without a local player no rewards are spawned, yet the objective still completes.
    if (const PlayableChar* leader = localPlayer.Get()) SpawnRewards(leader->Pos, true);
    ClearAllActiveEvents();
    bEventsActive = false;
    return true;
}

void KillEnemiesObjective::GetSaveData(StandardSaveData& data) const {
    MissionObjectiveBase::GetSaveData(data);
    data.iNumEnemiesLeft = iNumEnemiesLeft;
}

// With NumEnemies at 20, a stored 25 becomes 20 and a stored -3 becomes 0.
void KillEnemiesObjective::Resume(const StandardSaveData& data) {
    MissionObjectiveBase::Resume(data);
    // A count from the local file outside 0..NumEnemies would show a counter past its ends.
    iNumEnemiesLeft = std::clamp(data.iNumEnemiesLeft, 0, std::max(NumEnemies, 0));
    if (iNumEnemiesLeft != data.iNumEnemiesLeft)
        engine::Log::Warning("Objective resumed with {0} enemies left of {1}; kept at {2}", data.iNumEnemiesLeft,
                             NumEnemies, iNumEnemiesLeft);
    if (ObjectiveText* banner = Banner()) banner->ShowText(ObjectiveDescription, false, true);
    bEventsActive = !TriggerEventsAfterEnemiesGone;
    ShowCounter();
}

void KillEnemiesObjective::ShowCounter() const {
    if (MissionProgress* progress = Progress())
        progress->ObjTypeIsItemCount(HUDImage, NumEnemies, NumEnemies - iNumEnemiesLeft);
}
