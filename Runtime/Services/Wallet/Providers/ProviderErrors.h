#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Wallet/IWallet.h"

// How both providers end an operation: through the caller's callback, skipped when absent.
namespace Orvane::Platform::Wallet::Providers {

inline void Fail(const WalletFailureCallback& failure, WalletErrorType type, std::string reason) {
    if (failure) failure(WalletError(type, std::move(reason)));
}

// A backend failure: the type named by the error's code, the reason the prefix and its message.
inline WalletError FromBackend(const Utilities::Error& error, const std::string& prefix) {
    return WalletError(error.Code(), prefix + error.Message());
}

inline void Succeed(const WalletBalanceCallback& success, std::shared_ptr<IWalletBalance> balance) {
    if (success) success(balance);
}

}  // namespace Orvane::Platform::Wallet::Providers
