/*
 * Converts the friends requests to ordered JSON and the answers back, through the to_json and
 * from_json overloads that nlohmann finds by argument-dependent lookup. Reading goes through
 * Member, which treats missing and null alike, so the target then keeps the value it had before
 * the call. A wrong shape ends in an exception: std::invalid_argument from the checks here,
 * nlohmann's type errors from get and get_to.
 */
#include "Runtime/Services/Friends/FriendsModels.h"

#include <stdexcept>
#include <string_view>

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Friends {

namespace {

using Json = nlohmann::ordered_json;

// The member of that name; none when it is missing or null.
const Json* Member(const Json& j, std::string_view name) {
    // nlohmann's find gives end() on a non-object, so without this check an array or a number
    // would read as an answer with no members set.
    if (!j.is_object()) throw std::invalid_argument("a friends record must be a JSON object");
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
void Read(const Json& j, std::string_view name, T& into) {
    if (const Json* m = Member(j, name)) m->get_to(into);
}

template <class T>
void ReadList(const Json& j, std::string_view name, std::optional<std::vector<std::optional<T>>>& into) {
    const Json* m = Member(j, name);
    if (!m) return;
    if (!m->is_array()) throw std::invalid_argument(std::string(name) + " must be a JSON array");
    // Engaged before the loop, so [] gives an empty list, while a missing member leaves `into` as
    // it was.
    auto& list = into.emplace();
    for (const auto& element : *m) list.push_back(element.is_null() ? std::nullopt : std::optional<T>(element.get<T>()));
}

}  // namespace

void to_json(Json& j, const ClaimTokenRequest& value) { j = Json{{"token", value.token}}; }
void to_json(Json& j, const CreateTokenResponse& value) { j = Json{{"token", value.token}}; }
void to_json(Json& j, const RelationshipInviteRequest& value) {
    j = Json{{"destinationAccountId", value.destinationAccountId}};
}

void from_json(const Json& j, ClaimTokenResponse& value) { Read(j, "firstTime", value.isFirstTime); }
void from_json(const Json& j, CreateTokenResponse& value) { Read(j, "token", value.token); }
void from_json(const Json& j, AcceptRelationshipInviteResponse& value) { Read(j, "firstTime", value.isFirstTime); }

void from_json(const Json& j, FriendResponse& value) {
    // The target is an optional, so the string is read with get; get_to, as used in Read, would
    // need a JSON conversion for std::optional.
    if (const Json* m = Member(j, "accountId")) value.accountId = m->get<std::string>();
    if (const Json* m = Member(j, "since")) {
        const auto milliseconds = engine::ParseRoundTrip(m->get<std::string>());
        if (!milliseconds) throw std::invalid_argument("since is no ISO 8601 date");
        // Milliseconds count from the system_clock epoch: 1500 becomes a point 1.5 seconds after
        // it.
        value.since = std::chrono::system_clock::time_point(std::chrono::milliseconds(*milliseconds));
    }
}

void from_json(const Json& j, InviteResponse& value) {
    if (const Json* m = Member(j, "accountId")) value.accountId = m->get<std::string>();
}

void from_json(const Json& j, ListRelationshipsResponse& value) {
    ReadList(j, "friends", value.friends);
    ReadList(j, "incomingInvites", value.incomingInvites);
    ReadList(j, "outgoingInvites", value.outgoingInvites);
    if (const Json* m = Member(j, "nextCursor")) value.nextCursor = m->get<std::string>();
}

}  // namespace Orvane::Platform::Friends
