#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

// The challenge picture of some days of the week.
struct KeyArtPerDay {
    int32_t Days = 0;  // DayOfTheWeek bits
    engine::SpritePtr KeyArt;
};

// Challenge tuning; carried for the content export, not read by the game.
struct ChallengeConfig {
    std::vector<::KeyArtPerDay> KeyArtPerDay;
    int32_t GracePeriodForStartedMissionsS = 0;  // seconds
};
