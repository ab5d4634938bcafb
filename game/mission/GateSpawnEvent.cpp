/*
 * Spawns the gate at once when the event starts, from two halves whose carrier hashes `Init` has
 * to compute beforehand.
 */
#include "game/mission/GateSpawnEvent.h"

#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerSpawnLine.h"

void GateSpawnEvent::Init(float duration) {
    MissionEventBase::Init(duration);
    GateData.LeftGate.Init();
    GateData.RightGate.Init();
}

bool GateSpawnEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (RunnerGateManager* gates = RunnerGateManager::Instance.Get()) gates->Spawn(RunnerSpawnLine::Y(), GateData);
    return false;
}
