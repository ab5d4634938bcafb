/*
 * Loads a built-in resource by name and parses it as a JSON object, turning each failure into an
 * exception object in the result.
 */
#include "Runtime/Services/Configuration/ResourcesUtils.h"

#include <filesystem>

#include "engine/io/Resources.h"

namespace Orvane::Platform::Configuration {

JsonReadResult ResourcesUtils::TryRead(const std::string& directory, const std::string& fileName) const {
    try {
        // Only the last part of the file name counts, without its final extension: "config" and
        // "defaults.json" load "config/defaults".
        const std::string stem = std::filesystem::path(fileName).stem().string();
        const std::string name = directory.empty() ? stem : directory + "/" + stem;
        const auto text = engine::Resources::Load(name);
        if (!text) return {std::nullopt, MakeException<FileNotFoundException>("Resource not found: '" + name + "'.")};
        auto value = nlohmann::ordered_json::parse(*text);
        if (!value.is_object()) {
            return {std::nullopt, MakeException<InvalidCastException>("The resource '" + name + "' is no JSON object.")};
        }
        return {std::move(value), nullptr};
    } catch (const std::exception& e) {
        // Malformed JSON makes parse throw and ends here.
        return {std::nullopt, MakeException<Exception>(e.what())};
    }
}

}  // namespace Orvane::Platform::Configuration
