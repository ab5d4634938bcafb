#include "Runtime/Core/Account/Recovery/Providers/FacebookProvider.h"

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"

namespace Orvane::Platform::Account {

namespace {

using platform::facebook::FacebookSdk;
using TrackingTransparency::TrackingTransparencyStatus;

constexpr const char* kClassName = "FacebookProvider";
constexpr const char* kNullLoginResult = "The Facebook login result (ILoginResult) was null";
constexpr const char* kNullAccessToken = "The Facebook access token (AccessToken) was null";
constexpr const char* kTokenWithoutUser = "The Facebook login returned an access token but no logged-in user";

}  // namespace

const std::vector<std::string>& FacebookProvider::DefaultPermissions() {
    static const std::vector<std::string> permissions{"public_profile", "email", "user_friends"};
    return permissions;
}

FacebookProvider::FacebookProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                                   std::function<void()> initializationCallback)
    : FacebookProvider(std::move(logger), nullptr, DefaultPermissions(), std::move(initializationCallback)) {}

FacebookProvider::FacebookProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                                   std::shared_ptr<TrackingTransparency::ITrackingTransparency> consent,
                                   std::vector<std::string> permissions, std::function<void()> initializationCallback)
    : logger(std::move(logger)),
      trackingTransparency(std::move(consent)),
      permissions(std::move(permissions)),
      initializationCallback(std::move(initializationCallback)) {
    auto& sdk = FacebookSdk::Get();
    if (sdk.IsInitialized()) {
        OnInitialized();
    } else {
        std::weak_ptr<bool> weak = alive;
        sdk.Init([this, weak] {
            if (!weak.expired()) OnInitialized();
        }, [](bool) {});
    }
}

FacebookProvider::~FacebookProvider() { *alive = false; }

void FacebookProvider::OnInitialized() {
    FacebookSdk::Get().ActivateApp();
    if (consentArrivedEarly) SubscribeToConsent();
    if (initializationCallback) initializationCallback();
}

void FacebookProvider::SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> service) {
    trackingTransparency = std::move(service);
    SubscribeToConsent();
}

void FacebookProvider::SubscribeToConsent() {
    if (!trackingTransparency) return;
    std::weak_ptr<bool> weak = alive;
    consentSubscription = trackingTransparency->OnStatusResolved([this, weak](TrackingTransparencyStatus status) {
        if (weak.expired()) return;
        auto& sdk = FacebookSdk::Get();
        if (!sdk.IsInitialized()) {
            consentArrivedEarly = true;
            return;
        }
        sdk.SetAdvertiserTrackingEnabled(status == TrackingTransparencyStatus::Granted);
    });
}

void FacebookProvider::Login(SuccessCallback success, FailureCallback failure) {
    auto& sdk = FacebookSdk::Get();
    if (sdk.IsLoggedIn()) {
        if (auto token = sdk.CurrentAccessToken()) {
            if (!playerInfo) playerInfo.emplace(token);
            if (success) success(*playerInfo);
            return;
        }
    }
    waitingLoginResponse = true;
    std::weak_ptr<bool> weak = alive;
    sdk.LogInWithReadPermissions(
        permissions, [this, weak, success = std::move(success), failure = std::move(failure)](
                         std::shared_ptr<const platform::facebook::LoginResult> result) {
            if (weak.expired()) return;
            waitingLoginResponse = false;
            const auto fail = [&](const std::string& text) {
                if (failure) failure(text);
            };
            if (!result) {
                if (logger) logger->LogError(std::string(kClassName) + ": Failed to login on Facebook. Error message: " +
                                             kNullLoginResult);
                fail(kNullLoginResult);
                return;
            }
            if (!result->Error.empty()) {
                if (logger) {
                    logger->LogError(std::string(kClassName) + ": Failed to login on Facebook. Error message: " +
                                     result->Error);
                }
                fail(result->Error);
                return;
            }
            if (result->Cancelled || result->RawResult.empty()) {
                if (logger) logger->LogDebug("Login process was cancelled");
                fail("Cancelled");
                return;
            }
            if (result->AccessToken) {
                if (FacebookSdk::Get().IsLoggedIn()) {
                    if (logger) logger->LogDebug(std::string(kClassName) + ": Successfully logged to Facebook");
                    playerInfo.emplace(result->AccessToken);
                    if (success) success(*playerInfo);
                    return;
                }
                // Left unanswered the caller would wait for ever: a login without a user is a failure.
                if (logger) logger->LogError(std::string(kClassName) + ": " + kTokenWithoutUser);
                fail(kTokenWithoutUser);
                return;
            }
            if (logger) {
                logger->LogError(std::string(kClassName) + ": Failed to login on Facebook: Error message: " +
                                 kNullAccessToken);
            }
            fail(kNullAccessToken);
        });
}

bool FacebookProvider::Logout() {
    FacebookSdk::Get().LogOut();
    return true;
}

bool FacebookProvider::IsLogged() { return FacebookSdk::Get().IsLoggedIn(); }

std::optional<std::string> FacebookProvider::GetUserId() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Id();
}

std::optional<std::string> FacebookProvider::GetUserToken() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Token();
}

}  // namespace Orvane::Platform::Account
