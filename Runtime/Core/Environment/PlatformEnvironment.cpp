/*
 * Turns environment values into text and decides which environment a build runs in. One name array
 * backs the member names, the range check and the storage folder name, while a separate switch
 * folds the six environments into four service texts. The evaluator works only from its public
 * flags.
 */
#include "Runtime/Core/Environment/PlatformEnvironment.h"

#include <array>
#include <string_view>

#include "Runtime/Core/Utilities/EnumNames.h"

namespace Orvane::Platform {

namespace {
// Names stand in the order of the enum's numeric values, 0 to 5. IsDefined takes its upper bound
// from this array's size, so a new member needs its name here at the matching position.
constexpr std::array<std::string_view, 6> kNames{"Sandbox", "Internal", "Alpha", "Development", "Staging",
                                                 "Production"};
}

std::string ToString(PlatformEnvironment environment) { return Utilities::EnumName(kNames, environment); }

std::string PlatformEnvironmentExtension::ToLowercaseString(PlatformEnvironment environment) {
    switch (environment) {
        case PlatformEnvironment::Sandbox:
        case PlatformEnvironment::Development: return "development";
        case PlatformEnvironment::Internal:
        case PlatformEnvironment::Staging: return "staging";
        case PlatformEnvironment::Alpha: return "alpha";
        case PlatformEnvironment::Production: return "production";
    }
    // Reached only by a number cast to the enum that matches no member, such as 6.
    return "unknown";
}

std::vector<PlatformEnvironment> PlatformEnvironmentExtension::AvailableEnvironments() {
    return {PlatformEnvironment::Development, PlatformEnvironment::Staging, PlatformEnvironment::Production};
}

bool PlatformEnvironmentExtension::IsDefined(PlatformEnvironment environment) {
    const auto value = static_cast<std::int32_t>(environment);
    return value >= 0 && value < static_cast<std::int32_t>(kNames.size());
}

std::string PlatformEnvironmentExtension::StorageFolderName(PlatformEnvironment environment) {
    return ToString(environment) + "-Data";
}

PlatformEnvironment PlatformEnvironmentEvaluator::DetermineEnvironment() const {
    // The first set flag wins, so IsDevelopment beats IsStaging. IsRetailBuild starts true, so the
    // closing Staging result needs it cleared and the other flags false.
    if (IsDevelopment) return PlatformEnvironment::Development;
    if (IsStaging) return PlatformEnvironment::Staging;
    if (IsAlpha) return PlatformEnvironment::Alpha;
    if (IsProduction || IsRetailBuild) return PlatformEnvironment::Production;
    return PlatformEnvironment::Staging;
}

}  // namespace Orvane::Platform
