/*
 * Leads the player to a map destination and runs the steps that follow arrival. ResetObj or Resume
 * picks the node and shows it; FrameUpdate then waits for the leader, opens the node, waits for
 * its animation and lets the subclass decide whether to complete or start the timeline. The flags
 * bActivated and bEventsActive mark these phases, and a running timeline is stepped by the base
 * class, whose true result ends the objective.
 */
#include "game/mission/DestinationObjectiveBase.h"

#include "engine/log/Log.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/MapBase.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"

namespace {

MapBase* CurrentMap() {
    const MapManager* maps = MapManager::Instance.Get();
    return maps ? maps->CurMap.Get() : nullptr;
}

}  // namespace

void DestinationObjectiveBase::ResetObj() {
    MissionObjectiveBase::ResetObj();
    MapBase* map = CurrentMap();
    node = map ? map->GetNextUnusedDest(iNodeIdx) : nullptr;
    if (!node) {
        // Nothing to walk to: the objective is passed rather than holding the mission for good.
        engine::Log::Error("The map has no destination for the objective \"{0}\"", ObjectiveDescription);
        return;
    }
    ShowTarget(false);
}

bool DestinationObjectiveBase::FrameUpdate(float inDt) {
    if (MissionObjectiveBase::FrameUpdate(inDt)) {
        EventsFinished();
        return true;
    }
    // Also covers a failed lookup in ResetObj or Resume: without a node the objective completes on
    // its next update.
    if (!node) return true;
    if (!bActivated && !bEventsActive) {
        const PlayableChar* leader = localPlayer.Get();
        if (!leader) return false;
        // The leader's whole circle must fit: with a node radius of 3 and a collider radius of
        // 0.5, the centres must be less than 2.5 apart. Touching the edge from inside does not
        // count.
        if (node->Radius > engine::Vector2::Distance(leader->Pos, node->Pos) + leader->ColliderRadius) {
            // Set before the hooks run, so arrival is handled once and later frames go to the
            // opening check below.
            bActivated = true;
            node->Open();
            if (ObjectiveText* banner = Banner()) banner->HideText();
            if (ObjectiveArrow* arrow = Arrow()) arrow->SetActive(false);
            NodeReached();
        }
    } else if (bActivated && !bEventsActive && node->FinishedOpening()) {
        return NodeOpened();
    }
    return false;
}

void DestinationObjectiveBase::GetSaveData(StandardSaveData& data) const {
    MissionObjectiveBase::GetSaveData(data);
    data.iNodeIdx = iNodeIdx;
}

void DestinationObjectiveBase::Resume(const StandardSaveData& data) {
    MissionObjectiveBase::Resume(data);
    MapBase* map = CurrentMap();
    iNodeIdx = data.iNodeIdx;
    node = map ? map->GetNodeAtIdx(iNodeIdx) : nullptr;
    if (!node) {
        // The index comes from a local file: one that names no node of this map restarts the
        // objective at the map's next destination.
        engine::Log::Warning("The resumed objective's destination {0} is not on the map; starting it afresh",
                             data.iNodeIdx);
        // The saved progress belonged to a node that cannot be found, so the arrival flag, the
        // timeline flag and the timeline itself are cleared before another node is chosen.
        bActivated = false;
        bEventsActive = false;
        Events.ResetObj(0.0f, 0);
        node = map ? map->GetNextUnusedDest(iNodeIdx) : nullptr;
        if (!node) {
            engine::Log::Error("The map has no destination for the objective \"{0}\"", ObjectiveDescription);
            return;
        }
    }
    // With arrival already recorded, the marker, banner and arrow stay as they are and FrameUpdate
    // continues from the opening phase.
    if (bActivated) return;
    ShowTarget(true);
    if (ObjectiveArrow* arrow = Arrow()) arrow->SetActive(true);
}

void DestinationObjectiveBase::ShowTarget(bool alreadyDocked) {
    objText = ObjectiveDescription;
    // The search resumes after the inserted description, so a "#" inside the description is not
    // replaced again and cannot cause an endless loop.
    for (size_t at = objText.find('#'); at != std::string::npos; at = objText.find('#', at + node->Description.size()))
        objText.replace(at, 1, node->Description);
    node->Activate();
    if (ObjectiveText* banner = Banner()) banner->ShowText(objText, true, alreadyDocked);
    if (ObjectiveArrow* arrow = Arrow()) arrow->SetTarget(node->gameObject(), node->IndicatorSprite);
    if (MissionProgress* progress = Progress()) progress->ObjTypeIsTimer();
}

void DestinationObjectiveBase::StartEvents() {
    // Rewinds the timeline before the flag marks it as running, so the events start from time
    // zero.
    Events.ResetObj(0.0f, 0);
    bEventsActive = true;
}

void DestinationObjectiveBase::RewardAtNode() const {
    if (node) SpawnRewards(node->Pos, false);
}
