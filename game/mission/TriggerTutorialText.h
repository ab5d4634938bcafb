#pragma once

#include "game/mission/MissionEventBase.h"

// Tutorial step: brings up the tutorial speech bubble of the mission HUD.
class TriggerTutorialText : public MissionEventKind<TriggerTutorialText> {
public:
    bool ResetObj(float timeAfterStart) override;
};
