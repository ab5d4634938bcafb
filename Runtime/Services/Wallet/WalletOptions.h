#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Services/Wallet/WalletError.h"

namespace Orvane::Platform::Wallet {

class IWallet;

// Switches the wallet on; the callback gets no error on success. `CurrencyConversionSource` names
// the one currency that pays for the store's currency conversions; it needs direct rates into
// every currency a price may lack. Left empty, the store converts nothing through the wallet.
class WalletOptions {
public:
    using InitializedCallback = std::function<void(const std::shared_ptr<IWallet>&, const std::optional<WalletError>&)>;

    explicit WalletOptions(InitializedCallback walletInitialized) : Initialized(std::move(walletInitialized)) {}

    InitializedCallback Initialized;
    std::string CurrencyConversionSource;
};

}  // namespace Orvane::Platform::Wallet
