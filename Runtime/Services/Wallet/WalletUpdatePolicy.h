#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Wallet {

// Whether a change of the wallet also goes to the backend or stays in the local cache.
enum class WalletUpdatePolicy : std::int32_t {
    SyncCacheWithService = 0,
    CacheOnly = 1,
};

// The value's name; a value outside the enumeration prints as its number.
std::string ToString(WalletUpdatePolicy policy);

}  // namespace Orvane::Platform::Wallet
