#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Logging::Entities {

// Who is playing, as the log-collection service knows a player.
struct PlayerInfo {
    std::string DeviceId;
    std::string DeviceModel;
    std::string OsVersion;
    std::string Locale;
    std::string TimeZone;
    bool IsSmart = false;
    std::int32_t SdkVersion = 0;
    std::string Name;
    std::string PublicPlayerId;
};

}  // namespace Orvane::Platform::Logging::Entities
