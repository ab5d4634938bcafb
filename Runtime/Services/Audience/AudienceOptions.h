#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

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

inline void to_json(nlohmann::ordered_json& j, const Audience& a) {
    j = nlohmann::ordered_json{{"id", a.Id()}, {"is_default", a.IsDefault()}};
}

// Missing keys keep 0 and false; a key of the wrong kind throws nlohmann's type error.
inline void from_json(const nlohmann::ordered_json& j, Audience& a) {
    std::int64_t id = 0;
    bool isDefault = false;
    if (const auto it = j.find("id"); it != j.end() && !it->is_null()) id = engine::JsonIntegerClamped<std::int64_t>(*it, "Audience id");
    if (const auto it = j.find("is_default"); it != j.end() && !it->is_null()) isDefault = it->get<bool>();
    a = Audience(id, isDefault);
}

}  // namespace Orvane::Platform::Audience
