#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Runtime/Services/Wallet/WalletError.h"

namespace Orvane::Platform::Wallet {

class IWallet;

// Switches the wallet on; the callback gets no error on success.
class WalletOptions {
public:
    using InitializedCallback = std::function<void(const std::shared_ptr<IWallet>&, const std::optional<WalletError>&)>;

    explicit WalletOptions(InitializedCallback walletInitialized) : Initialized(std::move(walletInitialized)) {}

    InitializedCallback Initialized;
};

}  // namespace Orvane::Platform::Wallet
