/*
 * Converts the deep-link records to and from JSON. The from_json functions name the backend's keys
 * and pass each to a Read overload or to ReadRecord, which look it up through Member, so the
 * lenient matching is decided in one place. nlohmann finds these functions by argument-dependent
 * lookup, so each has to stay in the namespace of its record.
 */
#include "Runtime/Services/DeepLink/DeepLinkModels.h"

#include <stdexcept>
#include <string_view>

#include "Runtime/Core/Utilities/EnumNames.h"
#include "engine/core/Narrow.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvane::Platform::PlatformEnvironment;

// The member of that name, exact first and then without regard to case; none when it is missing
// or null.
const Json* Member(const Json& j, std::string_view name) {
    // Keeps a reply such as [] from passing as a record made only of defaults.
    if (!j.is_object()) throw std::invalid_argument("a deep-link record must be a JSON object");
    // An exact match settles the search even when it is null: {"id": null, "ID": "x"} gives
    // nothing for "id".
    if (const auto exact = j.find(name); exact != j.end()) return exact->is_null() ? nullptr : &*exact;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (Orvane::Platform::Utilities::EqualsIgnoreCase(it.key(), name)) return it->is_null() ? nullptr : &*it;
    }
    return nullptr;
}

// `into` changes only when the member is found, which is how a field keeps its default.
void Read(const Json& j, std::string_view name, std::string& into) {
    if (const Json* m = Member(j, name)) into = m->get<std::string>();
}

// A plain get<std::int32_t>() would convert an out-of-range number without any error, so the
// conversion goes through the engine's clamping helper.
void Read(const Json& j, std::string_view name, std::int32_t& into) {
    if (const Json* m = Member(j, name)) into = engine::JsonIntegerClamped<std::int32_t>(*m, name);
}

// An environment is its number or its member name (any case).
void Read(const Json& j, std::string_view name, PlatformEnvironment& into) {
    const Json* m = Member(j, name);
    if (!m) return;
    if (!m->is_string()) {
        into = static_cast<PlatformEnvironment>(engine::JsonIntegerClamped<std::int32_t>(*m, name));
        return;
    }
    const auto text = m->get<std::string>();
    // Names are tried by counting from 0 up to Production, so a member added after Production
    // would not be found by its name.
    for (std::int32_t value = 0; value <= static_cast<std::int32_t>(PlatformEnvironment::Production); ++value) {
        const auto environment = static_cast<PlatformEnvironment>(value);
        if (Orvane::Platform::Utilities::EqualsIgnoreCase(ToString(environment), text)) {
            into = environment;
            return;
        }
    }
    // Unlike a missing member, an unknown name is an error and does not fall back to the default.
    throw std::invalid_argument("unknown platform environment \"" + text + "\"");
}

// get_to picks the from_json of T, so a nested record or a whole vector of them is read by the
// functions below.
template <class T>
void ReadRecord(const Json& j, std::string_view name, T& into) {
    if (const Json* m = Member(j, name)) m->get_to(into);
}

}  // namespace

namespace Orvane::Platform::Attribution {

void from_json(const Json& j, InstallEvent& event) {
    // A key "id" matches as well, through Member's second pass.
    Read(j, "Id", event.Id);
    Read(j, "originating_deeplink_short_id", event.OriginatingDeepLinkShortId);
    Read(j, "account_id", event.AccountId);
    Read(j, "platform_project_id", event.ProjectId);
    Read(j, "platform_environment", event.Environment);
    Read(j, "timestamp", event.Timestamp);
}

}  // namespace Orvane::Platform::Attribution

namespace Orvane::Platform::DeepLink {

void to_json(Json& j, const CreateDeepLinkRequest& request) {
    j = Json{{"domain", request.Domain},
             {"platform_project_id", request.ProjectId},
             {"platform_environment", request.Environment},
             {"player_account_id", request.AccountId},
             {"action_id", request.ActionId},
             {"payload", request.Payload},
             {"seconds_to_expire", request.SecondsToExpire}};
}

// The account goes out as "account_id" here, but as "player_account_id" when a link is created.
void to_json(Json& j, const CreateInstallEventRequest& request) {
    j = Json{{"originating_deeplink_short_id", request.OriginatingDeepLinkShortId},
             {"device_id", request.DeviceId},
             {"platform_project_id", request.ProjectId},
             {"platform_environment", request.Environment},
             {"account_id", request.AccountId}};
}

void from_json(const Json& j, DeepLinkData& data) {
    Read(j, "short_id", data.ShortId);
    Read(j, "action_id", data.ActionId);
    Read(j, "creator_account_id", data.CreatorAccountId);
    Read(j, "platform_project_id", data.ProjectId);
    Read(j, "platform_environment", data.Environment);
    Read(j, "domain", data.Domain);
    Read(j, "payload", data.PayloadString);
    Read(j, "short_link", data.ShortLink);
    Read(j, "expiration_timestamp", data.ExpirationTimestamp);
}

// A reply without "deep_link" is no error: DeepLinkData then keeps its defaults, with an empty
// ShortId.
void from_json(const Json& j, CreateDeepLinkResponse& response) { ReadRecord(j, "deep_link", response.DeepLinkData); }

void from_json(const Json& j, CreateInstallEventResponse& response) {
    ReadRecord(j, "install_event", response.Event);
    ReadRecord(j, "originating_deeplink", response.OriginatingDeepLink);
}

// One element that is no object makes the whole list fail, since Member throws for it.
void from_json(const Json& j, ListInstallsResponse& response) { ReadRecord(j, "installs", response.Installs); }

}  // namespace Orvane::Platform::DeepLink
