#pragma once

#include "game/mission/MissionEventBase.h"

// Tutorial step: the mission camera stops following the squad up and down.
class LockCamera : public MissionEventKind<LockCamera> {
public:
    bool ResetObj(float timeAfterStart) override;
};
