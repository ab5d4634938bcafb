#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protobuf/core.pb.h"

namespace protos {

// The client version sent with every start-up request.
inline constexpr int32_t kClientMajorVersion = 3;
inline constexpr int32_t kClientMinorVersion = 0;

// The device's standard offset from UTC in whole minutes, without daylight saving, cut toward
// zero: tzset(), then -timezone / 60.
int32_t DeviceBaseUtcOffsetMinutes();

// Fills the request of the start-up snapshot. `readLanguage` gives the code of the language
// selected in the localisation settings; when it throws, the failure is logged and "en" is used.
// `baseOffsetMinutes` defaults to the device's own zone (tests inject one).
ProtoCoreMetadata FillCoreMetadata(const std::function<std::string()>& readLanguage,
                                   const std::function<int32_t()>& baseOffsetMinutes = DeviceBaseUtcOffsetMinutes);

}  // namespace protos
