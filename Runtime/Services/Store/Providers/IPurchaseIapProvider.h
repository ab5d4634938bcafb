#pragma once

namespace Orvane::Platform::Store::Providers {

// Buys a real-money product through the platform's store.
class IPurchaseIapProvider {
public:
    virtual ~IPurchaseIapProvider() = default;
};

}  // namespace Orvane::Platform::Store::Providers
