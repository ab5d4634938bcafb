#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Environment/IPlatformServiceOptions.h"

namespace Orvane::Platform::Adjust {

class IAdjust;

// A tracker to report for devices of one maker that came with the game installed.
struct PreInstallTrackerData {
    std::string Manufacturer;
    std::string Tracker;
    friend bool operator==(const PreInstallTrackerData&, const PreInstallTrackerData&) = default;
};

// Keys "Manufacturer", "Tracker"; missing keys read as empty texts.
void to_json(nlohmann::ordered_json& j, const PreInstallTrackerData& data);
void from_json(const nlohmann::ordered_json& j, PreInstallTrackerData& data);

// Switches the Adjust attribution on. The builder makes one when none is given and sets the token.
class AdjustOptions : public IPlatformServiceOptions {
public:
    std::string Token;
    std::vector<PreInstallTrackerData> PreInstallTrackers;
    std::function<void(const std::shared_ptr<IAdjust>&)> Initialized;

    const std::shared_ptr<IOrvanePlatformOptions>& Options() const override { return options; }
    void SetOptions(std::shared_ptr<IOrvanePlatformOptions> value) override { options = std::move(value); }

private:
    std::shared_ptr<IOrvanePlatformOptions> options;
};

}  // namespace Orvane::Platform::Adjust
