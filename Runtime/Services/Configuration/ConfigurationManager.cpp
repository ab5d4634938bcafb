#include "Runtime/Services/Configuration/ConfigurationManager.h"

namespace Orvane::Platform::Configuration {

namespace {
ConfigurationManagerSettings& Settings() {
    static ConfigurationManagerSettings settings;
    return settings;
}
}  // namespace

ConfigurationManagerSettings& ConfigurationManagerSettings::Instance() { return Settings(); }

void ConfigurationManagerSettings::ResetForTests() { Settings() = ConfigurationManagerSettings{}; }

}  // namespace Orvane::Platform::Configuration
