#pragma once

#include <cstdint>

#include "game/mission/MissionEventBase.h"

// Zooms the mission camera to one of its levels (0 is the closest).
class SetZoomEvent : public MissionEventKind<SetZoomEvent> {
public:
    bool ResetObj(float timeAfterStart) override;

    // Designer value.
    int32_t ZoomLevelIndex = 0;
};
