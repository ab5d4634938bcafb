#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/CallLog.h"

namespace platform::facebook {

struct AccessToken {
    std::string TokenString;
    std::string UserId;
    int64_t ExpirationTime = 0;  // Unix seconds
    std::vector<std::string> Permissions;
};

// What a login reports. A login may also report no result at all (a null pointer).
struct LoginResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
    std::shared_ptr<const facebook::AccessToken> AccessToken;  // null when the login gave none
};

struct GraphResult {
    std::string Error;
    std::string RawResult;
};

enum class HttpMethod { GET, POST, DELETE };

// How the next login goes.
enum class LoginAnswer {
    Succeed,            // token and logged-in user
    Cancel,             // the player closed the dialog
    Fail,               // error text `loginError`
    NullResult,         // the callback gets no result
    NoToken,            // neither error nor cancel, but no token and nobody logged in
    TokenWithoutLogin,  // a token in the result, yet the SDK reports nobody logged in
    Hold,               // no answer until FinishLogin
};

struct FacebookScript {
    // false: Init stays open until CompleteInit.
    bool answerInit = true;
    LoginAnswer login = LoginAnswer::Succeed;
    std::string loginError = "Login failed: network error";
    // The token a successful login hands out (its permissions become the requested ones).
    AccessToken token{"EAAGtesttokenabc123", "100000000000001", 1893456000, {}};
    // Graph answers by query; an unknown query answers an empty "data" list.
    std::map<std::string, GraphResult> graph;
};

// Stand-in for the Facebook SDK: initialisation, app activation, login with read permissions,
// log-out, the current access token, Graph API requests and its settings. Every callback runs
// on the main thread at the next drain of engine::MainThread, as the real SDK delivers them.
class FacebookSdk {
public:
    static FacebookSdk& Get();

    // `onInitComplete` runs once initialised; `onHideUnity` is kept and never called here.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity = nullptr,
              const std::string& authResponse = "");
    bool IsInitialized() const;
    void ActivateApp();

    bool IsLoggedIn() const;
    std::shared_ptr<const AccessToken> CurrentAccessToken() const;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(std::shared_ptr<const LoginResult>)> callback);
    void LogOut();

    void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> callback);

    // The mobile part's advertiser-tracking switch; none until set.
    void SetAdvertiserTrackingEnabled(bool enabled);
    std::optional<bool> AdvertiserTrackingEnabled() const;

    // Settings: the app id read from the SDK's settings asset.
    void SetAppId(const std::string& appId);
    std::string AppId() const;
    // A valid app id is a non-zero number.
    bool IsValidAppId() const;

    // Test control.
    void Script(const std::function<void(FacebookScript&)>& edit);
    void CompleteInit();
    // A user already logged in (as after a previous session) with this token.
    void SetLoggedInUser(const AccessToken& token);
    bool FinishLogin(LoginAnswer answer);
    std::vector<std::string> RequestedPermissions() const;
    std::vector<std::string> GraphQueries() const;
    int ActivateAppCount() const;

    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    void AnswerInit();
    void AnswerLogin(LoginAnswer answer, std::function<void(std::shared_ptr<const LoginResult>)> callback);

    mutable std::mutex mutex;
    FacebookScript script;
    bool initStarted = false;
    bool initialized = false;
    std::function<void()> onInit;
    bool loggedIn = false;
    std::shared_ptr<const AccessToken> token;
    std::vector<std::string> permissions;
    std::function<void(std::shared_ptr<const LoginResult>)> heldLogin;
    std::vector<std::string> queries;
    std::optional<bool> advertiserTracking;
    std::string appId;
    int activations = 0;
    sdk::CallLog calls;
};

// The SDK's JSON parser: the parsed value, or none when the text is not JSON.
namespace Json {
std::optional<nlohmann::json> Deserialize(const std::string& text);
}

}  // namespace platform::facebook
