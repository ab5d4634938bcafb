/*
 * Fills the recommendation reply structs from JSON, each overload reading one struct's keys
 * through Read. The overloads must stay in the structs' namespace, where nlohmann::json finds them
 * by argument-dependent lookup.
 */
#include "Runtime/Services/Clans/API/Models/Recommendation.h"

#include "Runtime/Services/Clans/API/Models/Reading.h"

namespace Orvane::Platform::Clans::API::Models {

using Reading::Json;
using Reading::Read;

void from_json(const Json& j, OptionalField& model) {
    Read(j, "Valid", model.Valid);
    Read(j, "String", model.String);
}

void from_json(const Json& j, RecommendedClan& model) {
    Read(j, "name", model.Name);
    Read(j, "metadata", model.Metadata);
    Read(j, "membershipCount", model.MembershipCount);
    Read(j, "publicID", model.PublicID);
    Read(j, "allowApplication", model.AllowApplication);
    Read(j, "autoJoin", model.AutoJoin);
    // Region and description arrive as objects, not plain texts: {"Valid": true, "String": "EU"}
    // makes Region.Value() return "EU", while "Valid" false makes it nullopt whatever the text.
    Read(j, "region", model.Region);
    Read(j, "description", model.Description);
}

void from_json(const Json& j, ClanRecommendationResponse& model) {
    Read(j, "isNewStrategy", model.NewStrategy);
    Read(j, "Strategy", model.Strategy);  // the one member read under its own name
    Read(j, "clans", model.Clans);
}

void from_json(const Json& j, RecommendationErrorResponse& model) { Read(j, "description", model.Description); }

}  // namespace Orvane::Platform::Clans::API::Models
