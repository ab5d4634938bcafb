#pragma once

#include <cstdint>
#include <string>

// An ability or passive of a squad member as analytics reports it.
struct AbilityData {
    std::string Name;
    int32_t Level = 0;
    float DamageDone = 0.0f;
};
