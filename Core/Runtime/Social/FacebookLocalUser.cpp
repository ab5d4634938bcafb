#include "Core/Runtime/Social/FacebookLocalUser.h"

#include <nlohmann/json.hpp>

#include "platform/facebook/FacebookSdk.h"

using platform::facebook::FacebookSdk;

namespace {

// A Graph value "as text": strings as they stand, numbers and other values in their JSON form,
// a missing or null value as the empty text.
std::string AsText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

// Runs a callback that may only exist while its owner lives.
template <class F>
auto WhileAlive(const std::shared_ptr<FacebookLocalUser*>& self, F step) {
    return [weak = std::weak_ptr<FacebookLocalUser*>(self), step = std::move(step)](const auto& answer) {
        if (auto alive = weak.lock()) step(**alive, answer);
    };
}

}  // namespace

FacebookLocalUser::FacebookLocalUser(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger)
    : _permissions{"public_profile", "email", "user_friends"},
      _logger(std::move(logger)),
      self(std::make_shared<FacebookLocalUser*>(this)) {
    if (FacebookSdk::Get().IsLoggedIn()) TakeIdFromAccessToken();
}

bool FacebookLocalUser::authenticated() const { return FacebookSdk::Get().IsLoggedIn(); }

void FacebookLocalUser::Authenticate(std::function<void(bool)> callback) {
    Authenticate([callback = std::move(callback)](bool success, const std::string&) {
        if (callback) callback(success);
    });
}

void FacebookLocalUser::Authenticate(std::function<void(bool, std::string)> callback) {
    auto& sdk = FacebookSdk::Get();
    if (sdk.IsLoggedIn()) {
        TakeIdFromAccessToken();
        if (callback) callback(true, "already authenticated");
        return;
    }
    sdk.LogInWithReadPermissions(
        _permissions,
        WhileAlive(self, [callback = std::move(callback)](FacebookLocalUser& user,
                                                          const std::shared_ptr<const platform::facebook::LoginResult>& result) {
            user.OnLoginResult(result, callback);
        }));
}

void FacebookLocalUser::OnLoginResult(const std::shared_ptr<const platform::facebook::LoginResult>& result,
                                      const std::function<void(bool, std::string)>& callback) {
    if (FacebookSdk::Get().IsLoggedIn()) {
        if (_logger) _logger->LogDebug("Successfully logged to Facebook");
        TakeIdFromAccessToken();
        if (callback) callback(true, "authenticated");
        return;
    }
    if (!result || !result->Error.empty()) {
        const std::string error = result ? result->Error : "";
        if (_logger) _logger->LogDebug("Failure when logging to Facebook - msg: {0}", error);
        if (callback) callback(false, result ? error : "error");
        return;
    }
    if (result->Cancelled || result->RawResult.empty()) {
        if (_logger) _logger->LogDebug("Cancelled log in to Facebook");
        if (callback) callback(false, "cancelled");
    }
}

void FacebookLocalUser::TakeIdFromAccessToken() {
    if (const auto token = FacebookSdk::Get().CurrentAccessToken()) SetId(token->UserId);
}

void FacebookLocalUser::LoadFriends(std::function<void(bool)> callback) { RequestFriends(FriendsQuery, std::move(callback)); }

void FacebookLocalUser::RequestFriends(const std::string& query, std::function<void(bool)> callback) {
    _friends = std::vector<FacebookUserProfile>{FacebookUserProfile(id(), userName(), false)};
    FacebookSdk::Get().API(
        query, platform::facebook::HttpMethod::GET,
        WhileAlive(self, [callback = std::move(callback)](FacebookLocalUser& user,
                                                          const platform::facebook::GraphResult& result) {
            std::optional<std::vector<FacebookUserProfile>> found;
            if (result.Error.empty()) found = user.ParseFriends(result.RawResult);
            if (found) user._friends->insert(user._friends->end(), found->begin(), found->end());
            if (callback) callback(found.has_value());
        }));
}

std::optional<std::vector<FacebookUserProfile>> FacebookLocalUser::ParseFriends(const std::string& rawResult) const {
    const auto answer = platform::facebook::Json::Deserialize(rawResult);
    // Anything but an object with a "data" list is a failed answer: not JSON, a Graph error,
    // or a shape the request does not give.
    if (!answer || !answer->is_object() || answer->contains("error")) return std::nullopt;
    const auto data = answer->find("data");
    if (data == answer->end() || !data->is_array()) return std::nullopt;
    std::vector<FacebookUserProfile> out;
    out.reserve(data->size());
    const std::string own = id();
    for (const auto& entry : *data) {
        if (!entry.is_object()) return std::nullopt;
        std::string friendId = AsText(entry, "id");
        const bool isFriend = friendId != own;
        out.emplace_back(std::move(friendId), AsText(entry, "name"), isFriend);
    }
    return out;
}

engine::social::UserProfiles FacebookLocalUser::friends() const {
    engine::social::UserProfiles out;
    if (!_friends) return out;
    out.reserve(_friends->size());
    for (const auto& profile : *_friends) out.push_back(std::make_shared<FacebookUserProfile>(profile));
    return out;
}

bool FacebookLocalUser::underage() const { throw Orvane::Platform::NotSupportedException(); }
