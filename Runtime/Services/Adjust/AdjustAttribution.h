#pragma once

#include "platform/adjust/AdjustSdk.h"

namespace Orvane::Platform::Adjust {

// The attribution the Adjust SDK reports (where the install came from). The SDK's own record is
// handed on unchanged; the deep-link service reads `clickLabel` and `trackerToken`.
using AdjustAttribution = platform::adjust::AdjustAttribution;

}  // namespace Orvane::Platform::Adjust
