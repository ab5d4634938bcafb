#pragma once

namespace Orvane::Platform::Store::Providers {

// Buys a product with game currencies at the store backend.
class IPurchaseUsingCurrencyProvider {
public:
    virtual ~IPurchaseUsingCurrencyProvider() = default;
};

}  // namespace Orvane::Platform::Store::Providers
