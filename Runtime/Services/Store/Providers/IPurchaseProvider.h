#pragma once

namespace Orvane::Platform::Store::Providers {

// Carries out a purchase once the attempt has decided to buy.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;
};

}  // namespace Orvane::Platform::Store::Providers
