/*
 * Answers Facebook calls from a script kept in one shared object: the outcome is picked under the
 * mutex, and the callback is posted to engine::MainThread instead of being called inline. Init and
 * login can both stay open, and CompleteInit and FinishLogin then finish them through the same
 * AnswerInit and AnswerLogin that the immediate path uses. A login changes the token and login
 * state at once, ahead of its callback, while initialized flips only when the posted task runs.
 * The mutex is not recursive, so it is released before AnswerLogin, which locks it again.
 */
#include "platform/facebook/FacebookSdk.h"

#include <algorithm>

#include "engine/async/MainThread.h"

namespace platform::facebook {

FacebookSdk& FacebookSdk::Get() {
    static FacebookSdk instance;
    return instance;
}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/,
                       const std::string& /*authResponse*/) {
    calls.Add("Init()");
    bool answer;
    {
        std::lock_guard lock(mutex);
        if (initialized) {
            // A second Init answers at once, as the SDK is ready.
            if (onInitComplete) engine::MainThread::Post(std::move(onInitComplete));
            return;
        }
        // There is one slot, so an Init repeated before completion replaces the waiting callback.
        onInit = std::move(onInitComplete);
        initStarted = true;
        answer = script.answerInit;
    }
    if (answer) AnswerInit();
}

void FacebookSdk::CompleteInit() {
    {
        std::lock_guard lock(mutex);
        // Does nothing before the first Init or once initialisation is complete.
        if (!initStarted || initialized) return;
    }
    AnswerInit();
}

void FacebookSdk::AnswerInit() {
    engine::MainThread::Post([this] {
        std::function<void()> done;
        {
            std::lock_guard lock(mutex);
            // Init and CompleteInit may both have posted a task before the drain; the first to run
            // completes the start and later ones stop here, so the callback runs once.
            if (initialized) return;
            initialized = true;
            done = std::move(onInit);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            onInit = nullptr;
        }
        // Runs after the lock is released, so the callback may call IsInitialized or start a login
        // without deadlocking.
        if (done) done();
    });
}

bool FacebookSdk::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

void FacebookSdk::ActivateApp() {
    calls.Add("ActivateApp()");
    std::lock_guard lock(mutex);
    ++activations;
}

bool FacebookSdk::IsLoggedIn() const {
    std::lock_guard lock(mutex);
    return loggedIn;
}

std::shared_ptr<const AccessToken> FacebookSdk::CurrentAccessToken() const {
    std::lock_guard lock(mutex);
    return token;
}

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& perms,
                                           std::function<void(std::shared_ptr<const LoginResult>)> callback) {
    std::string joined;
    // The separator goes in once there is text, so {"email", "user_friends"} is logged as
    // "email,user_friends".
    for (const auto& p : perms) joined += (joined.empty() ? "" : ",") + p;
    calls.Add("LogInWithReadPermissions(" + joined + ")");
    LoginAnswer answer;
    {
        std::lock_guard lock(mutex);
        // Kept for AnswerLogin, which may run much later when the login is held.
        permissions = perms;
        answer = script.login;
        if (answer == LoginAnswer::Hold) {
            heldLogin = std::move(callback);
            return;
        }
    }
    AnswerLogin(answer, std::move(callback));
}

bool FacebookSdk::FinishLogin(LoginAnswer answer) {
    std::function<void(std::shared_ptr<const LoginResult>)> callback;
    {
        std::lock_guard lock(mutex);
        // Also false when the held login came with an empty callback, as the callback itself marks
        // a login as waiting.
        if (!heldLogin) return false;
        callback = std::move(heldLogin);
        heldLogin = nullptr;
    }
    // Hold cannot finish a login, so it counts as Succeed.
    AnswerLogin(answer == LoginAnswer::Hold ? LoginAnswer::Succeed : answer, std::move(callback));
    return true;
}

void FacebookSdk::AnswerLogin(LoginAnswer answer, std::function<void(std::shared_ptr<const LoginResult>)> callback) {
    std::shared_ptr<LoginResult> result;
    {
        std::lock_guard lock(mutex);
        // Cancel, Fail, NullResult and NoToken build only the result; a user who was already
        // logged in stays so.
        switch (answer) {
            case LoginAnswer::NullResult:
                break;
            case LoginAnswer::Cancel:
                result = std::make_shared<LoginResult>();
                result->Cancelled = true;
                result->RawResult = R"({"cancelled":true})";
                break;
            case LoginAnswer::Fail:
                result = std::make_shared<LoginResult>();
                result->Error = script.loginError;
                result->RawResult = nlohmann::json{{"error", script.loginError}}.dump();
                break;
            case LoginAnswer::NoToken:
                result = std::make_shared<LoginResult>();
                result->RawResult = "{}";
                break;
            case LoginAnswer::Succeed:
            case LoginAnswer::TokenWithoutLogin:
            case LoginAnswer::Hold: {
                auto t = std::make_shared<AccessToken>(script.token);
                // The requested permissions replace those in the scripted token; the script keeps
                // its own copy.
                t->Permissions = permissions;
                result = std::make_shared<LoginResult>();
                result->AccessToken = t;
                result->RawResult = nlohmann::json{{"access_token", t->TokenString}, {"user_id", t->UserId}}.dump();
                // TokenWithoutLogin hands out a token but leaves the stored token and login state
                // as they were.
                if (answer != LoginAnswer::TokenWithoutLogin) {
                    token = t;
                    loggedIn = true;
                }
                break;
            }
        }
    }
    if (!callback) return;
    engine::MainThread::Post([callback = std::move(callback), result] { callback(result); });
}

void FacebookSdk::LogOut() {
    calls.Add("LogOut()");
    std::lock_guard lock(mutex);
    loggedIn = false;
    // Drops just this reference; a caller still holding the pointer from CurrentAccessToken keeps
    // a valid token.
    token.reset();
}

void FacebookSdk::API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> callback) {
    const char* verb = method == HttpMethod::GET ? "GET" : method == HttpMethod::POST ? "POST" : "DELETE";
    calls.Add("API(" + query + "," + verb + ")");
    GraphResult result;
    {
        std::lock_guard lock(mutex);
        // Recorded before the login check, so refused queries and those without a callback are
        // listed too.
        queries.push_back(query);
        if (!loggedIn) {
            result.Error = "An active access token must be used to query information about the current user.";
        } else if (auto it = script.graph.find(query); it != script.graph.end()) {
            result = it->second;
        } else {
            result.RawResult = R"({"data":[]})";
        }
    }
    if (!callback) return;
    // The task owns a copy of the result, and the reference given to the callback is good only
    // during that call.
    engine::MainThread::Post([callback = std::move(callback), result] { callback(result); });
}

void FacebookSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    calls.Add(std::string("SetAdvertiserTrackingEnabled(") + (enabled ? "True" : "False") + ")");
    std::lock_guard lock(mutex);
    advertiserTracking = enabled;
}

std::optional<bool> FacebookSdk::AdvertiserTrackingEnabled() const {
    std::lock_guard lock(mutex);
    return advertiserTracking;
}

void FacebookSdk::SetAppId(const std::string& id) {
    std::lock_guard lock(mutex);
    appId = id;
}

std::string FacebookSdk::AppId() const {
    std::lock_guard lock(mutex);
    return appId;
}

bool FacebookSdk::IsValidAppId() const {
    std::lock_guard lock(mutex);
    // all_of is true for an empty range, so empty text has to be refused first.
    if (appId.empty()) return false;
    if (!std::all_of(appId.begin(), appId.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // "000" holds nothing but zeros and is refused; "0012" has a '1' at index 2 and passes.
    return appId.find_first_not_of('0') != std::string::npos;
}

void FacebookSdk::Script(const std::function<void(FacebookScript&)>& edit) {
    std::lock_guard lock(mutex);
    // The edit runs with the mutex held, so it must not call back into methods that lock it.
    edit(script);
}

void FacebookSdk::SetLoggedInUser(const AccessToken& t) {
    std::lock_guard lock(mutex);
    // Stores a copy, so later changes to the caller's token have no effect here.
    token = std::make_shared<AccessToken>(t);
    loggedIn = true;
}

std::vector<std::string> FacebookSdk::RequestedPermissions() const {
    std::lock_guard lock(mutex);
    return permissions;
}

std::vector<std::string> FacebookSdk::GraphQueries() const {
    std::lock_guard lock(mutex);
    return queries;
}

int FacebookSdk::ActivateAppCount() const {
    std::lock_guard lock(mutex);
    return activations;
}

void FacebookSdk::ResetForTests() {
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    s.script = FacebookScript{};
    s.initStarted = false;
    s.initialized = false;
    s.onInit = nullptr;
    s.loggedIn = false;
    s.token.reset();
    s.permissions.clear();
    s.heldLogin = nullptr;
    s.queries.clear();
    s.advertiserTracking.reset();
    s.appId.clear();
    s.activations = 0;
    s.calls.Clear();
}

namespace Json {

std::optional<nlohmann::json> Deserialize(const std::string& text) {
    auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // The text "null" is valid JSON and returns a JSON null value, which differs from the empty
    // optional for text that fails to parse.
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace Json

}  // namespace platform::facebook
