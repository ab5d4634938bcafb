/*
 * Ends a timeline according to the kind of map. On a runner map ResetObj places the finish line,
 * flags the mission as waiting and pauses the squad's weapons, then the event stays active until
 * FrameUpdate sees the mission's end signal. On other maps it finishes at once, after signalling
 * the current mission if the map is a defense map.
 */
#include "game/mission/MissionEndEvent.h"

#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/presentation/GameplayCam.h"

namespace {

MapBase* CurrentMap() { return MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr; }

float TransformY(const engine::Transform* t) { return t ? t->position().y : 0.0f; }

}  // namespace

bool MissionEndEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    MapBase* map = CurrentMap();
    auto* runnerMap = dynamic_cast<MapRunner*>(map);
    if (!runnerMap) {
        if (dynamic_cast<MapDefense*>(map) && MissionManager::CurMission) MissionManager::CurMission->EndMissionSignal();
        return false;
    }
    const CameraView view = ViewOf(MissionCamera());
    // The gap between the line's origin and its bottom marker is added so that the bottom, moving
    // with the line, meets the view's top edge: centre 20, half height 5, origin 3 and bottom 1
    // give 27, with the bottom at 25.
    runnerMap->SetFinishLine(view.cy + view.T +
                             (TransformY(runnerMap->FinishLineTrans) - TransformY(runnerMap->FinishLineBottomTrans)));
    if (auto* runner = dynamic_cast<RunnerMission*>(MissionManager::CurMission)) runner->WaitingForMissionEnd = true;
    if (SquadsManager::Instance && SquadsManager::Instance->LocalSquad) {
        SquadsManager::Instance->LocalSquad->PauseSquadWeapons(true);
    }
    return true;
}

bool MissionEndEvent::FrameUpdate(float inDt) {
    StoreDt(inDt);
    const auto* runner = dynamic_cast<const RunnerMission*>(MissionManager::CurMission);
    return runner && runner->EndMissionSignalled;
}
