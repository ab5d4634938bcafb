#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Runtime/Social/FacebookUserProfile.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "engine/social/SocialPlatform.h"

namespace platform::facebook {
struct LoginResult;
}

// The player's Facebook account as the social platform's local user: the login with the read
// permissions, the player's Facebook id and the friends list from the Graph API. Callbacks run
// on the main thread; one that arrives after the user is gone is dropped.
class FacebookLocalUser : public FacebookUserProfile, public engine::social::ILocalUser {
public:
    static constexpr const char* FriendsQuery = "me/friends?limit=1000";

    explicit FacebookLocalUser(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger);
    FacebookLocalUser(const FacebookLocalUser&) = delete;
    FacebookLocalUser& operator=(const FacebookLocalUser&) = delete;

    bool authenticated() const override;
    void Authenticate(std::function<void(bool success)> callback) override;
    // (true, "already authenticated") when a user is logged in, else the SDK's login: (true,
    // "authenticated"), (false, the SDK's error text or "error"), (false, "cancelled"), or no
    // call back at all when the login ends with nobody logged in yet no error or cancellation.
    void Authenticate(std::function<void(bool success, std::string message)> callback) override;
    void LoadFriends(std::function<void(bool success)> callback) override;
    // The player's own profile first, then the friends the Graph API answers for `query`.
    void RequestFriends(const std::string& query, std::function<void(bool success)> callback);
    // A copy of the list of the last friends request; empty before the first one.
    engine::social::UserProfiles friends() const override;
    // Facebook does not say: always raises Orvane::Platform::NotSupportedException.
    bool underage() const override;

private:
    void OnLoginResult(const std::shared_ptr<const platform::facebook::LoginResult>& result,
                       const std::function<void(bool, std::string)>& callback);
    // The friends of a Graph answer, or none when it is no list of friends.
    std::optional<std::vector<FacebookUserProfile>> ParseFriends(const std::string& rawResult) const;
    void TakeIdFromAccessToken();

    std::vector<std::string> _permissions;
    std::optional<std::vector<FacebookUserProfile>> _friends;
    std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> _logger;
    // SDK callbacks hold a weak reference to it, so none reaches a destroyed user.
    std::shared_ptr<FacebookLocalUser*> self;
};
