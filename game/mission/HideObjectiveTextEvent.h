#pragma once

#include "game/mission/MissionEventBase.h"

// Fades the objective banner out.
class HideObjectiveTextEvent : public MissionEventKind<HideObjectiveTextEvent> {
public:
    bool ResetObj(float timeAfterStart) override;
};
