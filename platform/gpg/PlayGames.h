#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/SocialPlatform.h"
#include "platform/sdk/CallLog.h"

namespace platform::gpg {

// What the sign-in asks of the player's Google account.
struct PlayGamesClientConfiguration {
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
    bool requestIdToken = false;
    bool requestEmail = false;
    std::vector<std::string> scopes;

    // The e-mail address is handed out when asked for directly or through the "email" scope.
    bool GrantsEmail() const;

    class Builder;
};

class PlayGamesClientConfiguration::Builder {
public:
    Builder& RequestServerAuthCode(bool forceRefreshToken);
    Builder& RequestIdToken();
    Builder& RequestEmail();
    Builder& AddOauthScope(std::string scope);
    PlayGamesClientConfiguration Build() const { return config; }

private:
    PlayGamesClientConfiguration config;
};

// The Google account a sign-in ends with.
struct PlayGamesAccount {
    std::string id = "g04187392815566310";
    std::string userName = "Player One";
    std::string email = "player.one@example.com";
    std::string idToken = "eyJhbGciOiJSUzI1NiJ9.test-id-token.signature";
};

struct PlayGamesScript {
    bool succeed = true;
    std::string error;  // the failure's text; may be empty
    bool hold = false;  // no answer until FinishAuthentication
    PlayGamesAccount account;
};

class PlayGamesPlatform;

// The signed-in player as the social-platform local user. The contract's sign-in is the
// interactive one; the plug-in adds a silent form. Friends are not offered: none load.
class PlayGamesLocalUser : public engine::social::ILocalUser {
public:
    explicit PlayGamesLocalUser(PlayGamesPlatform& platform) : platform(platform) {}

    void Authenticate(std::function<void(bool success)> callback) override;
    void Authenticate(std::function<void(bool success, std::string message)> callback) override;
    void Authenticate(std::function<void(bool success, std::string message)> callback, bool silent);
    bool authenticated() const override;
    void LoadFriends(std::function<void(bool success)> callback) override;
    engine::social::UserProfiles friends() const override { return {}; }
    bool underage() const override { return false; }

    std::string userName() const override;
    std::string id() const override;
    bool isFriend() const override { return false; }
    engine::social::UserState state() const override { return engine::social::UserState::Online; }
    std::shared_ptr<const engine::Texture> image() const override { return nullptr; }
    std::string Email() const;

private:
    PlayGamesPlatform& platform;
};

// Stand-in for the Google Play Games sign-in plug-in. Sign-in results run on the main thread
// at the next drain of engine::MainThread.
class PlayGamesPlatform {
public:
    static PlayGamesPlatform& Instance();

    static void InitializeInstance(const PlayGamesClientConfiguration& configuration);
    static void SetDebugLogEnabled(bool enabled);
    static bool DebugLogEnabled();
    // Makes the plug-in the active social platform.
    static PlayGamesPlatform& Activate();
    static bool IsActivated();

    void Authenticate(std::function<void(bool success, std::string error)> callback, bool silent = false);
    bool IsAuthenticated() const;
    void SignOut();
    // Empty unless signed in; the id token also needs the configuration's id-token request.
    std::string GetIdToken() const;
    std::string GetUserEmail() const;
    std::string GetUserId() const;
    std::string GetUserDisplayName() const;
    PlayGamesLocalUser& localUser() { return user; }

    // Test control.
    std::optional<PlayGamesClientConfiguration> Configuration() const;
    void Script(const std::function<void(PlayGamesScript&)>& edit);
    bool FinishAuthentication(bool succeed, const std::string& error = "");
    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    PlayGamesPlatform() : user(*this) {}
    void Answer(bool succeed, const std::string& error, std::function<void(bool, std::string)> callback);

    mutable std::mutex mutex;
    PlayGamesScript script;
    std::optional<PlayGamesClientConfiguration> configuration;
    bool debugLog = false;
    bool activated = false;
    std::optional<PlayGamesAccount> signedIn;
    std::function<void(bool, std::string)> held;
    PlayGamesLocalUser user;
    sdk::CallLog calls;
};

}  // namespace platform::gpg
