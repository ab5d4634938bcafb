/*
 * Holds what the objective kinds share: a timeline that runs only while bEventsActive is set, its
 * resume record, and the fan of reward pickups. Init must come first, as it copies the events and
 * hashes the rewards that later calls use. In this class only Resume can switch the timeline on;
 * ResetObj switches it off. The HUD and the managers are looked up at each use and may be absent.
 */
#include "game/mission/MissionObjectiveBase.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"

namespace {

// `v` turned counter-clockwise by `angle` radians.
engine::Vector2 Rotated(engine::Vector2 v, float angle) {
    // A quarter turn takes (1, 0) to (0, 1).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// MissionManager::CurMission must already be set, because the timeline is handed that pointer. The
// leader may be null, which SpawnRewards allows for.
void MissionObjectiveBase::Init() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    localPlayer = squads ? squads->LocalPlayer.Get() : nullptr;
    Events.Init(MissionManager::CurMission, false);
    // Hashed once here; SpawnRewards passes HashedType on and does not look at the type's text
    // again.
    for (DropData::PickupDropData& reward : Rewards) reward.HashedType = Hash32::Compute(reward.PickupType);
}

// Clears the flags only. The timeline keeps its position, so starting it afresh takes a separate
// Events.ResetObj.
void MissionObjectiveBase::ResetObj() {
    bEventsActive = false;
    bActivated = false;
}

// With the timeline off this never reports completion; with it on, the objective is complete when
// the list has started every event and none is active.
bool MissionObjectiveBase::FrameUpdate(float inDt) {
    dt = inDt;
    if (!bEventsActive) return false;
    return Events.FrameUpdate(dt, bPreventIncrementalTimeCheckpoints);
}

// The same gate stands before the forwarding calls below: while the timeline is off, its list is
// left alone.
void MissionObjectiveBase::EnemyKilled(Hash32 type) {
    if (bEventsActive) Events.EnemyKilled(type);
}

void MissionObjectiveBase::ClearAllActiveEvents() {
    if (bEventsActive) Events.ClearAllActiveEvents();
}

void MissionObjectiveBase::PauseAllEventsExceptThisOne(const MissionEventBase* event) {
    if (bEventsActive) Events.PauseAllEventsExceptThisOne(event);
}

void MissionObjectiveBase::UnpauseAllEvents() {
    if (bEventsActive) Events.UnpauseAllEvents();
}

bool MissionObjectiveBase::CheckForEventsThatStopClock() const {
    return bEventsActive && Events.CheckForEventsThatStopClock();
}

float MissionObjectiveBase::GetTotalEventsTimeLeft() const {
    if (!bEventsActive) return 0.0f;
    // The list time can run past the total: 30 s in all at 32 s gives 0, not -2.
    return std::max(Events.TotalDuration - Events.EventListTime, 0.0f);
}

void MissionObjectiveBase::SetCheckpoint() {
    if (bEventsActive) Events.SetCheckpoint(false);
}

// Leaves iNodeIdx and iNumEnemiesLeft as the caller passed them. The checkpoint is stored even
// while the timeline is off.
void MissionObjectiveBase::GetSaveData(StandardSaveData& data) const {
    data.bActivated = bActivated;
    data.bEventsActive = bEventsActive;
    float sinceCheckpoint = 0.0f;
    Events.GetCheckpointData(data.iEventIdx, data.fEventTime, sinceCheckpoint);
}

void MissionObjectiveBase::Resume(const StandardSaveData& data) {
    bActivated = data.bActivated;
    bEventsActive = data.bEventsActive;
    // The record comes from a local file: a checkpoint outside the timeline would start events
    // that are not there.
    const auto count = static_cast<int32_t>(Events.Events.size());
    // An index equal to the count is valid and means that no event is left to start: with 3
    // events, 3 passes and 4 does not. NaN needs the isfinite test, since it would pass the
    // comparison with zero.
    if (data.iEventIdx < 0 || data.iEventIdx > count || !std::isfinite(data.fEventTime) || data.fEventTime < 0.0f) {
        engine::Log::Warning("Objective checkpoint {0} at {1} s does not fit its {2} events; restarting them",
                             data.iEventIdx, data.fEventTime, count);
        // Only the timeline falls back to its start; the two flags restored above stay.
        Events.ResetObj(0.0f, 0);
        return;
    }
    Events.ResetObj(data.fEventTime, data.iEventIdx);
}

void MissionObjectiveBase::SpawnRewards(engine::Vector2 position, bool bInUsePlayerDir) const {
    if (Rewards.empty()) return;
    PickupManager* pickups = PickupManager::Instance.Get();
    if (!pickups) return;
    const PlayableChar* leader = localPlayer.Get();
    engine::Vector2 direction;
    if (bInUsePlayerDir) {
        if (leader) direction = leader->DirVec;
    } else if (leader) {
        // Points away from the leader: with the leader at (0, 0) and the drop at (3, 4) it is
        // (0.6, 0.8).
        direction = (position - leader->Pos).normalized();
    }
    const auto count = static_cast<float>(Rewards.size());
    float angle = Rewards.size() == 1 ? 0.0f : count * RewardFanStep * -0.5f;
    for (const DropData::PickupDropData& reward : Rewards) {
        // A single reward has angle 0 and flies straight along the direction, with no rotation.
        const engine::Vector2 dir = angle == 0.0f ? direction.normalized() : Rotated(direction, angle).normalized();
        pickups->Spawn(position.x, position.y, reward.HashedType, true, dir.x, dir.y, reward.CharId,
                       reward.GameMaterialType, RewardSpeed, nullptr);
        angle += RewardFanStep;
    }
}

void MissionObjectiveBase::ShowCompleteMessage() const {
    if (ObjectiveCompleteMessage.empty()) return;
    if (ModalManager* modals = ModalManager::Instance.Get())
        modals->SpawnObjectiveMessageModal(ObjectiveCompleteMessage);
}

// Null without a HUD, as with the two lookups below, so callers have to test the result.
ObjectiveText* MissionObjectiveBase::Banner() {
    const GameHUD* hud = GameHUD::Instance.Get();
    return hud ? hud->MissionObjectiveText : nullptr;
}

MissionProgress* MissionObjectiveBase::Progress() {
    const GameHUD* hud = GameHUD::Instance.Get();
    return hud ? hud->Progress : nullptr;
}

ObjectiveArrow* MissionObjectiveBase::Arrow() {
    const GameHUD* hud = GameHUD::Instance.Get();
    return hud ? hud->ObjArrow : nullptr;
}
