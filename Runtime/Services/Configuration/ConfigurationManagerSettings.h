#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::Configuration {

// The project's settings of the configuration service: whether configuration files shipped
// among the built-in resources serve as the last fallback, and where they are.
class ConfigurationManagerSettings {
public:
    static constexpr const char* AssetName = "ConfigurationManagerSettings";

    // The asset "ConfigurationManagerSettings" of the built-in resources, loaded once per process;
    // without the asset, fallback files are off. Throws as `FromAsset` does.
    static ConfigurationManagerSettings& Instance();
    static void ResetForTests();

    // The asset's members "EnableLocalFallbackConfigs" and "ConfigsFolderPath". Throws
    // std::invalid_argument "'ConfigsFolderPath' must be under a 'Resources' folder." when the
    // path has no "Resources" or ends right after it.
    static ConfigurationManagerSettings FromAsset(const nlohmann::json& asset);

    // The resources folder of the fallback files of an environment ("development", …).
    std::string GetConfigsFolderPathFromResources(const std::string& env) const;
    // The same folder below the application's data folder.
    std::string GetFullConfigsFolderPath(const std::string& env) const;

    bool EnableLocalFallbackConfigs = false;
    // Project path of the fallback files' folder, one subfolder per environment.
    std::string ConfigsFolderPath;
    // What follows the first "Resources" and the separator behind it.
    std::string ResourcesFolderPath;
};

}  // namespace Orvane::Platform::Configuration
