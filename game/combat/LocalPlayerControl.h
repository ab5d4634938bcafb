#pragma once

#include <cstdint>

#include "game/combat/ControlBase.h"

// The local leader under the stick or under autoplay.
class LocalPlayerControl : public engine::Cloneable<LocalPlayerControl, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }

    enum class AutoPlayState : int32_t { Normal = 0, LookForDirectionToRun = 1, MoveToPoint = 2 };
    static constexpr int32_t LookForDirectionMaxTimes = 10;

    float MaxSpeedPerSec = 1.3f;
    AutoPlayState autoPlayState = AutoPlayState::Normal;
    // Seconds until autoplay may pick a new enemy target; -1 forces a new choice.
    float fCanChangeTargetIn = 0.0f;
    int32_t iNumTimesRemainingToFindDir = 0;

    // Enemy projectiles were fired: autoplay looks for a free direction to run.
    void LookForDirectionToRun() {
        autoPlayState = AutoPlayState::LookForDirectionToRun;
        iNumTimesRemainingToFindDir = LookForDirectionMaxTimes;
    }
};
