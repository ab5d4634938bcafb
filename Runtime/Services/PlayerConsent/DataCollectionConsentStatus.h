/*
 * Defines the consent states that the player-consent classes exchange, and their text form.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Runtime/Core/Utilities/EnumNames.h"

namespace Orvane::Platform::PlayerConsent {

enum class DataCollectionConsentStatus : std::int32_t { Unknown = 0, NotApplicable = 1, Granted = 2, Denied = 3 };

inline std::string ToString(DataCollectionConsentStatus status) {
    // Listed in the order of the enum's values, 0 to 3.
    static constexpr std::array<std::string_view, 4> names = {"Unknown", "NotApplicable", "Granted", "Denied"};
    return Utilities::EnumName(names, status);
}

}  // namespace Orvane::Platform::PlayerConsent
