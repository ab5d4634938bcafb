#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/Core/Account/AccountErrors.h"
#include "Runtime/Core/Account/IPlayerAccount.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Account {

enum class AuthenticationStatus : std::int32_t { Unauthenticated = 0, Authenticating = 1, Authenticated = 2 };

// The account manager as the SDK's own services see it. Handlers may be added and removed from
// any thread; everything else runs on the main thread.
class IPlatformAccountManagerInternal {
public:
    virtual ~IPlatformAccountManagerInternal() = default;
    // Raised after a successful create or authenticate; the manager's own handler has set the
    // status to Authenticated before any other runs.
    virtual engine::Event<>& OnAuthenticated() { return noAuthenticated; }
    // Raised after a failed create or authenticate (status back to Unauthenticated first).
    virtual engine::Event<std::shared_ptr<IPlatformAccountError>>& OnFailedToAuthenticate() { return noFailure; }
    // Raised on the main thread with the fresh account after each successful create or
    // authenticate, before the result reaches its caller.
    virtual engine::Event<const IPlayerAccount&>& OnPlayerAccountDataReceived() = 0;
    virtual AuthenticationStatus GetAuthenticationStatus() const { return AuthenticationStatus::Unauthenticated; }
    // The account in use; null until the first success.
    virtual std::shared_ptr<IPlayerAccount> Account() const { return nullptr; }

private:
    engine::Event<> noAuthenticated;
    engine::Event<std::shared_ptr<IPlatformAccountError>> noFailure;
};

}  // namespace Orvane::Platform::Account
