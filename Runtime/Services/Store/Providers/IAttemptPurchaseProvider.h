#pragma once

namespace Orvane::Platform::Store::Providers {

// Runs one purchase attempt: can the player pay, and with what.
class IAttemptPurchaseProvider {
public:
    virtual ~IAttemptPurchaseProvider() = default;
};

}  // namespace Orvane::Platform::Store::Providers
