/*
 * Builds the server presets by pairing a host from the deployment configuration with a shared port
 * and a fixed stack name, and holds the one in use.
 */
#include "game/meta/EnvironmentData.h"

#include "Runtime/Core/Environment/DeploymentConfig.h"

namespace Core::Environment {

namespace {

EnvironmentData Preset(const char* hostKey, const char* stack) {
    const auto config = Orvane::Platform::DeploymentConfig::Current();
    // A host key missing from the configuration yields an empty host, not an error.
    return {config->String(std::string("game_server_presets.") + hostKey).value_or(std::string()),
            EnvironmentData::connectorPort, stack};
}

}  // namespace

EnvironmentData EnvironmentData::Local() { return Preset("local_host", "devstack"); }

EnvironmentData EnvironmentData::Dev() { return Preset("dev_host", "dev-green-stack"); }

EnvironmentData EnvironmentData::Stag() { return Preset("stag_host", "stag-stack"); }

EnvironmentData EnvironmentData::Prod() { return Preset("prod_host", "green-stack"); }

}  // namespace Core::Environment

namespace Core {

Environment::EnvironmentData& Defines::CurrentEnvironmentData() {
    // Built on the first call; callers share this one mutable object, so a change through the
    // reference is seen by all.
    static Environment::EnvironmentData current = Environment::EnvironmentData::Prod();
    return current;
}

}  // namespace Core
