#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Platform {

enum class PlatformEnvironment : std::int32_t {
    Sandbox = 0,
    Internal = 1,
    Alpha = 2,
    Development = 3,
    Staging = 4,
    Production = 5,
};

// The member name ("Sandbox" … "Production"); an undefined value gives its number.
std::string ToString(PlatformEnvironment environment);

struct PlatformEnvironmentExtension {
    // The environment's service text: Sandbox and Development "development", Internal and Staging
    // "staging", Alpha "alpha", Production "production", any other value "unknown".
    static std::string ToLowercaseString(PlatformEnvironment environment);
    // Development, Staging and Production, in that order.
    static std::vector<PlatformEnvironment> AvailableEnvironments();
    // Whether the value is one of the six members.
    static bool IsDefined(PlatformEnvironment environment);
    // The SDK storage folder's name inside the persistent data folder: "{0}-Data" with the member
    // name, e.g. "Production-Data".
    static std::string StorageFolderName(PlatformEnvironment environment);
};

// Decides the environment of a build that names none. A new evaluator decides Production.
class PlatformEnvironmentEvaluator {
public:
    PlatformEnvironment DetermineEnvironment() const;

    bool IsDevelopment = false;
    bool IsStaging = false;
    bool IsAlpha = false;
    bool IsProduction = false;
    bool IsRetailBuild = true;
};

}  // namespace Orvane::Platform
