#pragma once

#include "game/mission/MissionEventBase.h"

// Puts up the walls that close the play area around the view.
class ActivateMapBounds : public MissionEventKind<ActivateMapBounds> {
public:
    bool ResetObj(float timeAfterStart) override;
};
