#pragma once

#include "game/mission/MissionEventBase.h"

// Takes the walls around the play area down.
class DeactivateMapBounds : public MissionEventKind<DeactivateMapBounds> {
public:
    bool ResetObj(float timeAfterStart) override;
};
