#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/ProviderUserInfo.h"

namespace Orvane::Platform::Analytics {
class IAnalytics;
}
namespace Orvane::Platform::TrackingTransparency {
class ITrackingTransparency;
}

namespace Orvane::Platform::Account {

// Adapts one identity service (Facebook, Play Games, a development e-mail …) for the login
// controller: logs the user in and gives the id and token the account backend links accounts by.
// Main thread only.
class ILoginProvider {
public:
    using SuccessCallback = std::function<void(const PlayerInfoFromProvider&)>;
    using FailureCallback = std::function<void(const std::string&)>;

    virtual ~ILoginProvider() = default;

    // Either callback may be empty.
    virtual void Login(SuccessCallback success, FailureCallback failure) = 0;
    // True when the user is logged out.
    virtual bool Logout() = 0;
    virtual bool IsLogged() = 0;
    // Whether the backend links this provider with the account; written only by the controller.
    virtual bool IsAssociated() const { return isAssociated; }
    virtual void SetIsAssociated(bool value) { isAssociated = value; }
    virtual bool IsWaitingLoginResponse() = 0;
    virtual bool IsEnabled() = 0;
    virtual std::optional<std::string> GetUserId() = 0;
    virtual std::optional<std::string> GetUserToken() = 0;
    virtual std::optional<std::string> GetProviderName() = 0;
    virtual void SetupAnalytics(std::shared_ptr<Analytics::IAnalytics> /*analytics*/) {}
    virtual void SetupTrackingTransparency(std::shared_ptr<TrackingTransparency::ITrackingTransparency> /*service*/) {}

private:
    bool isAssociated = false;
};

}  // namespace Orvane::Platform::Account
