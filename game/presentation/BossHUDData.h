#pragma once

#include <string>

#include "game/mission/UniqueID.h"

// A boss's health as its health bar shows it; the boss owns the record and shares it with the HUD.
struct BossHUDData {
    float CurrentHealth = 0.0f;
    float MaxHealth = 0.0f;
    std::string Name;  // a localization key
    ::UniqueID UniqueID;  // two records name the same boss when the values are equal
};
