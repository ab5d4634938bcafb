#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Clans/Clan.h"

// Reply bodies of the clan recommendation service. Its optional texts come with their own flag,
// under the keys "Valid" and "String".
namespace Orvane::Platform::Clans::API::Models {

struct OptionalField {
    bool Valid = false;
    std::string String;  // counts only when Valid

    std::optional<std::string> Value() const { return Valid ? std::optional<std::string>(String) : std::nullopt; }
};

struct RecommendedClan {
    std::string Name;
    ClanMetadata Metadata;
    std::int32_t MembershipCount = 0;
    std::string PublicID;
    bool AllowApplication = false;
    bool AutoJoin = false;
    OptionalField Region;
    OptionalField Description;
};

// The service's answer; it has no success member, a 200 status is success.
struct ClanRecommendationResponse {
    bool NewStrategy = false;
    std::string Strategy;
    std::optional<std::vector<RecommendedClan>> Clans;
};

// The body of a failed recommendation.
struct RecommendationErrorResponse {
    std::optional<std::string> Description;
};

void from_json(const nlohmann::ordered_json& j, OptionalField& model);
void from_json(const nlohmann::ordered_json& j, RecommendedClan& model);
void from_json(const nlohmann::ordered_json& j, ClanRecommendationResponse& model);
void from_json(const nlohmann::ordered_json& j, RecommendationErrorResponse& model);

}  // namespace Orvane::Platform::Clans::API::Models
