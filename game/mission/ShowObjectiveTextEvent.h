#pragma once

#include <string>

#include "game/mission/MissionEventBase.h"

// Shows the objective banner mid-screen, without the objective arrow; an "@" in the text
// becomes the mission's remaining survive time.
class ShowObjectiveTextEvent : public MissionEventKind<ShowObjectiveTextEvent> {
public:
    bool ResetObj(float timeAfterStart) override;

    // Designer value: the banner's text key.
    std::string ObjectiveText;
};
