#pragma once

namespace Orvane::Platform::Store::Providers {

// Claims one real-money order at the store backend.
class IClaimProductOrderProvider {
public:
    virtual ~IClaimProductOrderProvider() = default;
};

}  // namespace Orvane::Platform::Store::Providers
