/*
 * Signs a scripted account in and out of one shared platform object. The local user's sign-in
 * forms all lead to PlayGamesPlatform::Authenticate, which either holds the callback for
 * FinishAuthentication or passes the scripted outcome to Answer. Answer updates signedIn first and
 * then posts the callback to engine::MainThread, so the getters already show the outcome when the
 * callback runs. The configuration from InitializeInstance decides whether the id token and e-mail
 * are readable. The mutex is released before Answer, which takes it again.
 */
#include "platform/gpg/PlayGames.h"

#include <algorithm>

#include "engine/async/MainThread.h"

namespace platform::gpg {

bool PlayGamesClientConfiguration::GrantsEmail() const {
    // The scope has to match exactly, including case.
    return requestEmail || std::find(scopes.begin(), scopes.end(), "email") != scopes.end();
}

// Each step changes the builder's own configuration and returns the builder for chaining; Build
// copies it out, so later steps do not alter a configuration already built.
PlayGamesClientConfiguration::Builder& PlayGamesClientConfiguration::Builder::RequestServerAuthCode(bool refresh) {
    config.requestServerAuthCode = true;
    config.forceRefresh = refresh;
    return *this;
}

PlayGamesClientConfiguration::Builder& PlayGamesClientConfiguration::Builder::RequestIdToken() {
    config.requestIdToken = true;
    return *this;
}

PlayGamesClientConfiguration::Builder& PlayGamesClientConfiguration::Builder::RequestEmail() {
    config.requestEmail = true;
    return *this;
}

PlayGamesClientConfiguration::Builder& PlayGamesClientConfiguration::Builder::AddOauthScope(std::string scope) {
    config.scopes.push_back(std::move(scope));
    return *this;
}

void PlayGamesLocalUser::Authenticate(std::function<void(bool)> callback) {
    platform.Authenticate([callback = std::move(callback)](bool success, const std::string&) {
        // The wrapper itself is never empty, so the platform's own check cannot catch an empty
        // callback and it is tested here.
        if (callback) callback(success);
    });
}

void PlayGamesLocalUser::Authenticate(std::function<void(bool, std::string)> callback) {
    platform.Authenticate(std::move(callback), false);
}

void PlayGamesLocalUser::Authenticate(std::function<void(bool, std::string)> callback, bool silent) {
    platform.Authenticate(std::move(callback), silent);
}

void PlayGamesLocalUser::LoadFriends(std::function<void(bool)> callback) {
    // Reports failure through the main-thread queue, so the callback does not run inside this
    // call.
    if (callback) engine::MainThread::Post([callback = std::move(callback)] { callback(false); });
}

bool PlayGamesLocalUser::authenticated() const { return platform.IsAuthenticated(); }
std::string PlayGamesLocalUser::id() const { return platform.GetUserId(); }
std::string PlayGamesLocalUser::userName() const { return platform.GetUserDisplayName(); }
std::string PlayGamesLocalUser::Email() const { return platform.GetUserEmail(); }

PlayGamesPlatform& PlayGamesPlatform::Instance() {
    static PlayGamesPlatform instance;
    return instance;
}

void PlayGamesPlatform::InitializeInstance(const PlayGamesClientConfiguration& c) {
    auto& p = Instance();
    std::string scopes;
    for (const auto& s : c.scopes) scopes += (scopes.empty() ? "" : ",") + s;
    // Logs the direct e-mail request alone: with just the "email" scope added, the entry reads
    // "email=False,scopes=email" although GrantsEmail is true.
    p.calls.Add(std::string("InitializeInstance(idToken=") + (c.requestIdToken ? "True" : "False") +
                ",email=" + (c.requestEmail ? "True" : "False") + ",scopes=" + scopes + ")");
    std::lock_guard lock(p.mutex);
    // Replaces the whole configuration. The getters read it at each call, so it also applies to an
    // account already signed in.
    p.configuration = c;
}

void PlayGamesPlatform::SetDebugLogEnabled(bool enabled) {
    auto& p = Instance();
    std::lock_guard lock(p.mutex);
    p.debugLog = enabled;
}

bool PlayGamesPlatform::DebugLogEnabled() {
    auto& p = Instance();
    std::lock_guard lock(p.mutex);
    return p.debugLog;
}

PlayGamesPlatform& PlayGamesPlatform::Activate() {
    auto& p = Instance();
    p.calls.Add("Activate()");
    std::lock_guard lock(p.mutex);
    p.activated = true;
    return p;
}

bool PlayGamesPlatform::IsActivated() {
    auto& p = Instance();
    std::lock_guard lock(p.mutex);
    return p.activated;
}

void PlayGamesPlatform::Authenticate(std::function<void(bool, std::string)> callback, bool silent) {
    // The silent flag affects this log entry only; both forms follow the same script.
    calls.Add(std::string("Authenticate(") + (silent ? "silent" : "interactive") + ")");
    bool succeed;
    std::string error;
    {
        std::lock_guard lock(mutex);
        if (script.hold) {
            // One slot: a second held sign-in replaces the first callback.
            held = std::move(callback);
            return;
        }
        succeed = script.succeed;
        error = script.error;
    }
    Answer(succeed, error, std::move(callback));
}

bool PlayGamesPlatform::FinishAuthentication(bool succeed, const std::string& error) {
    std::function<void(bool, std::string)> callback;
    {
        std::lock_guard lock(mutex);
        // An empty callback leaves nothing to finish, so a sign-in held with one also returns
        // false.
        if (!held) return false;
        callback = std::move(held);
        held = nullptr;
    }
    Answer(succeed, error, std::move(callback));
    return true;
}

void PlayGamesPlatform::Answer(bool succeed, const std::string& error, std::function<void(bool, std::string)> callback) {
    {
        std::lock_guard lock(mutex);
        if (succeed) {
            signedIn = script.account;
        } else {
            // A failed attempt also signs out an account from an earlier success.
            signedIn.reset();
        }
    }
    if (!callback) return;
    // Success reports an empty message, even when the script has an error text set.
    const std::string message = succeed ? std::string() : error;
    engine::MainThread::Post([callback = std::move(callback), succeed, message] { callback(succeed, message); });
}

bool PlayGamesPlatform::IsAuthenticated() const {
    std::lock_guard lock(mutex);
    return signedIn.has_value();
}

void PlayGamesPlatform::SignOut() {
    calls.Add("SignOut()");
    std::lock_guard lock(mutex);
    signedIn.reset();
}

std::string PlayGamesPlatform::GetIdToken() const {
    std::lock_guard lock(mutex);
    // Needs a signed-in account, a configuration and its id-token request; lacking any of them
    // gives empty text, not an error.
    if (!signedIn || !configuration || !configuration->requestIdToken) return "";
    return signedIn->idToken;
}

std::string PlayGamesPlatform::GetUserEmail() const {
    std::lock_guard lock(mutex);
    if (!signedIn || !configuration || !configuration->GrantsEmail()) return "";
    return signedIn->email;
}

std::string PlayGamesPlatform::GetUserId() const {
    std::lock_guard lock(mutex);
    return signedIn ? signedIn->id : "";
}

std::string PlayGamesPlatform::GetUserDisplayName() const {
    std::lock_guard lock(mutex);
    return signedIn ? signedIn->userName : "";
}

std::optional<PlayGamesClientConfiguration> PlayGamesPlatform::Configuration() const {
    std::lock_guard lock(mutex);
    return configuration;
}

void PlayGamesPlatform::Script(const std::function<void(PlayGamesScript&)>& edit) {
    std::lock_guard lock(mutex);
    // Runs under the mutex, so the edit must not call locking methods. A changed account shows
    // only after the next successful sign-in, as Answer copies it.
    edit(script);
}

void PlayGamesPlatform::ResetForTests() {
    auto& p = Instance();
    std::lock_guard lock(p.mutex);
    // The fields are cleared in place, so references from Instance and localUser stay valid.
    p.script = PlayGamesScript{};
    p.configuration.reset();
    p.debugLog = false;
    p.activated = false;
    p.signedIn.reset();
    p.held = nullptr;
    p.calls.Clear();
}

}  // namespace platform::gpg
