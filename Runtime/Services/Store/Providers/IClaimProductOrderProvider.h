#pragma once

#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"

namespace Orvane::Platform::Store::Providers {

// Claims one real-money order at the store backend.
class IClaimProductOrderProvider {
public:
    virtual ~IClaimProductOrderProvider() = default;

    // Returns at once; exactly one callback runs later, on the main thread. With `deliverContent`
    // the content the backend answers with is also given to the player.
    virtual void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order, bool deliverContent,
                                   Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

}  // namespace Orvane::Platform::Store::Providers
