/*
 * Builds a preferences key from an event and sets it to 1 unless it is already there.
 */
#include "Runtime/Services/ABTest/DefaultLogger.h"

#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"

namespace Orvane::Platform::ABTest {

void DefaultLogger::LogEvent(const std::string& eventId, const ABTestEventParameters& parameters) {
    std::string key = KeyPrefix + eventId;
    for (const auto& [name, value] : parameters) {
        if (value.is_null()) continue;
        // Strings are taken raw because dump would wrap them in quotes; the number 2 adds "2".
        key += value.is_string() ? value.get<std::string>() : value.dump();
    }
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 1);
}

}  // namespace Orvane::Platform::ABTest
