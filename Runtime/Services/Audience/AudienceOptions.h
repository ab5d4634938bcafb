#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "engine/core/Narrow.h"

namespace Orvane::Platform::Audience {

// The audience service's endpoint. Without one the builder takes the production endpoint for
// Production and the staging endpoint for every other environment. Both are read from the
// deployment configuration at each call (the keys below); empty when it has none.
class AudienceOptions {
public:
    static constexpr const char* ProductionUrlSetting = "audience.production_url";
    static constexpr const char* StagingUrlSetting = "audience.staging_url";

    static std::string KProductionUrl();
    static std::string KStagingUrl();
    static std::string DefaultApiUrl(PlatformEnvironment environment);

    std::optional<std::string> ApiUrl;
};

// Credentials of the live-operations backend that the audience service uses.
class LiveOpsOptions {
public:
    std::int32_t GameId = 0;
    std::string ApiToken;  // a secret: never logged
};

// The audience the player belongs to. JSON names "id", "is_default".
class Audience {
public:
    Audience() = default;
    Audience(std::int64_t id, bool isDefault) : id(id), isDefault(isDefault) {}

    std::int64_t Id() const { return id; }
    bool IsDefault() const { return isDefault; }

    friend bool operator==(const Audience&, const Audience&) = default;

private:
    std::int64_t id = 0;
    bool isDefault = false;
};

// Keys "id", "is_default". Missing keys keep 0 and false; a key of the wrong kind throws
// nlohmann's type error.
void to_json(nlohmann::ordered_json& j, const Audience& a);
void from_json(const nlohmann::ordered_json& j, Audience& a);

}  // namespace Orvane::Platform::Audience
