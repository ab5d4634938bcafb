/*
 * Turns profiles into JSON and back. The published form is read by the same `from_json` as the
 * local copy, which works because a missing member reads as empty.
 */
#include "Runtime/Core/Player/PlayerProfile.h"

namespace Orvane::Platform {

namespace {

std::string TextOf(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    return it->get<std::string>();
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const IPlayerProfile& profile) {
    j = nlohmann::ordered_json::object();
    j["name"] = profile.Name();
    j["region"] = profile.Region();
    j["pictureURL"] = profile.PictureURL();
    j["metadata"] = profile.Metadata();
    j["accountId"] = profile.AccountID();
}

void from_json(const nlohmann::ordered_json& j, PlayerProfile& profile) {
    // `find` on an array or a number just returns `end()`, so without this check such a value
    // would read as a profile of empty texts.
    if (!j.is_object()) throw std::invalid_argument("a player profile is a JSON object");
    profile.SetName(TextOf(j, "name"));
    profile.SetRegion(TextOf(j, "region"));
    profile.SetPictureURL(TextOf(j, "pictureURL"));
    std::map<std::string, std::string> metadata;
    if (const auto it = j.find("metadata"); it != j.end() && !it->is_null()) {
        metadata = it->get<std::map<std::string, std::string>>();
    }
    // Set even when the member is missing or null, so metadata the profile held before is cleared.
    profile.SetMetadata(std::move(metadata));
    profile.SetAccountID(TextOf(j, "accountId"));
}

// A profile restored from this form has empty metadata.
nlohmann::ordered_json LocalProfileJson(const IPlayerProfile& profile) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["name"] = profile.Name();
    j["region"] = profile.Region();
    j["pictureURL"] = profile.PictureURL();
    j["accountId"] = profile.AccountID();
    return j;
}

}  // namespace Orvane::Platform
