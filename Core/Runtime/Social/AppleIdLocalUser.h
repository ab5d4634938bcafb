#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/social/SocialPlatform.h"

class AppleIdSocialPlatform;

// The player's Apple ID as the social platform's local user. It counts as signed in while its id
// is set. The identity token is kept in the engine's preferences under "AppleIdToken",
// protected with the SDK's key ("pv1:" + base64); a plain value from an older build is read
// and rewritten protected.
class AppleIdLocalUser : public engine::social::ILocalUser {
public:
    static constexpr const char* appleIdTokenKey = "AppleIdToken";

    explicit AppleIdLocalUser(AppleIdSocialPlatform& socialPlatform) : _socialPlatform(socialPlatform) {}

    // The display name from the last successful login.
    void SetUserName(std::string userName) { _userName = std::move(userName); }
    // The Apple user id; signed in while it is neither empty nor white space.
    void SetId(std::string id) { _id = std::move(id); }
    bool authenticated() const override;
    // The identity token; a user with an id and no token in memory first reads the stored one.
    std::string Token();
    // Keeps the token and stores it.
    void SetToken(std::string token);
    // Forgets the id, the name and the token, the stored one included (the link is removed).
    void SignOut();

    // A failed authentication deletes the stored token before the callback runs.
    void Authenticate(std::function<void(bool success)> callback) override;
    void Authenticate(std::function<void(bool success, std::string message)> callback) override;
    // Apple gives no friends: calls back false at once.
    void LoadFriends(std::function<void(bool success)> callback) override;
    engine::social::UserProfiles friends() const override { return {}; }
    bool underage() const override { return false; }

    std::string userName() const override { return _userName; }
    std::string id() const override { return _id; }
    bool isFriend() const override { return false; }
    engine::social::UserState state() const override { return engine::social::UserState::Online; }
    std::shared_ptr<const engine::Texture> image() const override { return nullptr; }

private:
    std::string _userName;
    std::string _id;
    std::string _token;
    AppleIdSocialPlatform& _socialPlatform;
};
