#pragma once

#include "game/mission/MissionEventBase.h"

// Takes every enemy off the map, crates too.
class ClearAllEnemiesEvent : public MissionEventKind<ClearAllEnemiesEvent> {
public:
    bool ResetObj(float timeAfterStart) override;
};
