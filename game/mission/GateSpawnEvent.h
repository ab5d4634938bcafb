#pragma once

#include "game/mission/GateSetupData.h"
#include "game/mission/MissionEventBase.h"

// Puts a runner gate across the map just above the view.
class GateSpawnEvent : public MissionEventKind<GateSpawnEvent> {
public:
    GateSpawnEvent() { IsCheckpointEvent = true; }

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    float GetEventDuration() const override { return 0.0f; }

    GateSetupData GateData;
};
