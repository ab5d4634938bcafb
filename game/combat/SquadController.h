#pragma once

#include <cstdint>

// The local squad of the running mission.
class SquadController {
public:
    // Damage the local squad has done in the running mission.
    static float TotalDamageDone;

    // The squad's experience and its level in the running mission.
    int32_t CurXP = 0;
    int32_t XPLevel = 0;
};
