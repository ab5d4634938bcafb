/*
 * Names the update policies from a table whose order must follow the enum's values, so 1 gives
 * "CacheOnly".
 */
#include "Runtime/Services/Wallet/WalletUpdatePolicy.h"

#include <array>
#include <string_view>

#include "Runtime/Core/Utilities/EnumNames.h"

namespace Orvane::Platform::Wallet {

std::string ToString(WalletUpdatePolicy policy) {
    static constexpr std::array<std::string_view, 2> kNames{"SyncCacheWithService", "CacheOnly"};
    return Utilities::EnumName(kNames, policy);
}

}  // namespace Orvane::Platform::Wallet
