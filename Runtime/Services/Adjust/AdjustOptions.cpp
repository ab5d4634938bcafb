/*
 * Converts a pre-install tracker to and from JSON; reading throws when the JSON is no object or a
 * present key holds something other than text.
 */
#include "Runtime/Services/Adjust/AdjustOptions.h"

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Adjust {

void to_json(nlohmann::ordered_json& j, const PreInstallTrackerData& data) {
    j = nlohmann::ordered_json{{"Manufacturer", data.Manufacturer}, {"Tracker", data.Tracker}};
}

void from_json(const nlohmann::ordered_json& j, PreInstallTrackerData& data) {
    data.Manufacturer = j.value("Manufacturer", std::string());
    data.Tracker = j.value("Tracker", std::string());
}

}  // namespace Orvane::Platform::Adjust
