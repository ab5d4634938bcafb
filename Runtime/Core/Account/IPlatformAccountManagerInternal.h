#pragma once

#include "Runtime/Core/Account/IPlayerAccount.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Account {

// The account manager as the SDK's own services see it.
class IPlatformAccountManagerInternal {
public:
    virtual ~IPlatformAccountManagerInternal() = default;
    // Raised on the main thread with the fresh account after each successful create or
    // authenticate, before the result reaches its caller.
    virtual engine::Event<const IPlayerAccount&>& OnPlayerAccountDataReceived() = 0;
};

}  // namespace Orvane::Platform::Account
