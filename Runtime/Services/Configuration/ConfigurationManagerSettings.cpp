/*
 * Turns the settings asset into paths: one relative to the resources system, one below the data
 * folder. The instance lives in a function-local optional that Instance fills on first use and
 * ResetForTests empties.
 */
#include "Runtime/Services/Configuration/ConfigurationManagerSettings.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/io/Folders.h"
#include "engine/io/Resources.h"

namespace Orvane::Platform::Configuration {

namespace {

std::optional<ConfigurationManagerSettings>& Loaded() {
    static std::optional<ConfigurationManagerSettings> settings;
    return settings;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

}  // namespace

ConfigurationManagerSettings& ConfigurationManagerSettings::Instance() {
    // If parsing or FromAsset throws, the optional stays empty and the next call tries again.
    auto& settings = Loaded();
    if (!settings) {
        const auto text = engine::Resources::Load(AssetName);
        settings = text ? FromAsset(nlohmann::json::parse(*text)) : ConfigurationManagerSettings{};
    }
    return *settings;
}

// References handed out by Instance are invalid after this.
void ConfigurationManagerSettings::ResetForTests() { Loaded().reset(); }

ConfigurationManagerSettings ConfigurationManagerSettings::FromAsset(const nlohmann::json& asset) {
    ConfigurationManagerSettings settings;
    settings.EnableLocalFallbackConfigs = asset.value("EnableLocalFallbackConfigs", false);
    settings.ConfigsFolderPath = asset.value("ConfigsFolderPath", std::string());
    constexpr std::string_view kResources = "Resources";
    const std::size_t at = settings.ConfigsFolderPath.find(kResources);
    const std::size_t after = at == std::string::npos ? at : at + kResources.size();
    // A missing "ConfigsFolderPath" reads as empty and throws here too, even with the fallback
    // switched off.
    if (at == std::string::npos || after >= settings.ConfigsFolderPath.size()) {
        throw std::invalid_argument("'ConfigsFolderPath' must be under a 'Resources' folder.");
    }
    // For "Assets/Resources/Configs", at is 7 and after is 16, so the cut starts at 17 and leaves
    // "Configs". "Assets/Resources/" passes the check and leaves an empty path, for which Join
    // returns just the environment name.
    settings.ResourcesFolderPath = settings.ConfigsFolderPath.substr(after + 1);
    return settings;
}

std::string ConfigurationManagerSettings::GetConfigsFolderPathFromResources(const std::string& env) const {
    return Join(ResourcesFolderPath, env);
}

std::string ConfigurationManagerSettings::GetFullConfigsFolderPath(const std::string& env) const {
    return Join(Join(engine::Folders::DataPath(), ConfigsFolderPath), env);
}

}  // namespace Orvane::Platform::Configuration
