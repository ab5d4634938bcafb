#include "Core/Runtime/Social/AppleIdLocalUser.h"

#include <algorithm>
#include <optional>

#include "Core/Runtime/Social/AppleIdSocialPlatform.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Security/TokenProtector.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

using Orvane::Platform::PlatformEnvironment;
using Orvane::Platform::PlatformEnvironmentExtension;
using Orvane::Platform::Security::TokenProtector;

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The SDK's own key, in its folder: the one that protects the account file's token.
TokenProtector Protector() {
    return TokenProtector(engine::PathCombine(engine::Folders::PersistentDataPath(),
                                              PlatformEnvironmentExtension::StorageFolderName(PlatformEnvironment::Production)));
}

// Writes the token protected; one that cannot be protected is not kept at all.
void StoreToken(const std::string& token) {
    if (token.empty()) {
        engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, "");
        return;
    }
    if (const auto sealed = Protector().Protect(token)) {
        engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, *sealed);
    } else {
        engine::Prefs::DeleteKey(AppleIdLocalUser::appleIdTokenKey);
    }
}

// The stored token in the clear. A plain value is rewritten protected; one that cannot be
// opened (altered, or made with a lost key) is discarded.
std::optional<std::string> ReadStoredToken() {
    if (!engine::Prefs::HasKey(AppleIdLocalUser::appleIdTokenKey)) return std::nullopt;
    const std::string stored = engine::Prefs::GetString(AppleIdLocalUser::appleIdTokenKey);
    if (!TokenProtector::IsProtected(stored)) {
        StoreToken(stored);
        return stored;
    }
    auto token = Protector().Unprotect(stored);
    if (!token) {
        engine::Log::Warning("The stored Apple ID token could not be opened and was discarded.");
        engine::Prefs::DeleteKey(AppleIdLocalUser::appleIdTokenKey);
    }
    return token;
}

// Runs the callback after a failed authentication has deleted the stored token.
template <class... Rest>
auto ForgetTokenOnFailure(std::function<void(bool, Rest...)> callback) {
    return [callback = std::move(callback)](bool success, Rest... rest) {
        if (!success) engine::Prefs::DeleteKey(AppleIdLocalUser::appleIdTokenKey);
        if (callback) callback(success, std::move(rest)...);
    };
}

}  // namespace

bool AppleIdLocalUser::authenticated() const { return !IsBlank(_id); }

std::string AppleIdLocalUser::Token() {
    if (authenticated() && IsBlank(_token)) {
        if (auto stored = ReadStoredToken()) _token = std::move(*stored);
    }
    return _token;
}

void AppleIdLocalUser::SetToken(std::string token) {
    _token = std::move(token);
    StoreToken(_token);
}

void AppleIdLocalUser::SignOut() {
    _id.clear();
    _userName.clear();
    _token.clear();
    engine::Prefs::DeleteKey(appleIdTokenKey);
}

void AppleIdLocalUser::Authenticate(std::function<void(bool)> callback) {
    _socialPlatform.Authenticate(*this, ForgetTokenOnFailure(std::move(callback)));
}

void AppleIdLocalUser::Authenticate(std::function<void(bool, std::string)> callback) {
    _socialPlatform.InternalAuthenticate(ForgetTokenOnFailure(std::move(callback)));
}

void AppleIdLocalUser::LoadFriends(std::function<void(bool)> callback) {
    if (callback) callback(false);
}
