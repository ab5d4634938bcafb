#pragma once

#include <cstdint>
#include <vector>

class PlayableChar;

// A squad of the running mission: up to five members, the leader first.
class SquadController {
public:
    // The squad's identity.
    uint32_t ID = 0;
    // The members taking part now.
    std::vector<PlayableChar*> unlockedChars;

    // Damage the local squad has done in the running mission.
    static float TotalDamageDone;

    // The squad's experience and its level in the running mission.
    int32_t CurXP = 0;
    int32_t XPLevel = 0;
};
