#pragma once

#include <string>
#include <vector>

#include "Runtime/Services/Adjust/AdjustOptions.h"

namespace Orvane::Platform::Adjust {

// The Adjust settings a project can ship as a settings asset. Only the Android token is used on
// Android.
class AdjustOptionsAsset {
public:
    // New options with the Android token and a copy of the pre-install trackers.
    AdjustOptions ToAdjustOptions() const {
        AdjustOptions options;
        options.Token = _androidToken;
        options.PreInstallTrackers = _preInstallTrackers;
        return options;
    }

    std::string _iOSToken;
    std::string _androidToken;
    std::vector<PreInstallTrackerData> _preInstallTrackers;
};

}  // namespace Orvane::Platform::Adjust
