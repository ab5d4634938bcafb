#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The patrol panel of the home screen: idle earnings of the player's patrol.
class PatrolUI : public engine::Cloneable<PatrolUI> {
public:
    // Sets the panel up from the server's data.
    void Init(int32_t currentDuration, int32_t currentMissionHash) {
        ++initCount;
        lastDuration = currentDuration;
        lastMissionHash = currentMissionHash;
    }

    // Patrol rewards the player can claim now.
    int32_t CountPossiblePatrolClaims() const { return possibleClaims; }

    int32_t possibleClaims = 0;
    int32_t initCount = 0;
    int32_t lastDuration = 0;
    int32_t lastMissionHash = 0;
};
