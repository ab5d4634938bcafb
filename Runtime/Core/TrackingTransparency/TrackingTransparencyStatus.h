#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Orvane::Platform::TrackingTransparency {

enum class TrackingTransparencyStatus : std::int32_t { Pending = 0, Granted = 1, Denied = 2 };

using TrackingTransparencyCallback = std::function<void(TrackingTransparencyStatus)>;

// The id an install reports while no advertising id is known.
inline constexpr std::string_view AllZeroAdvertisementId = "00000000-0000-0000-0000-000000000000";

}  // namespace Orvane::Platform::TrackingTransparency
