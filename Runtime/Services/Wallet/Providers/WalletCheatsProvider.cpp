/*
 * Credits a transaction's currencies to the shared wallet cache and, when the policy asks for it,
 * repeats the credit on the backend, whose reply then replaces the cached balances. Failures in
 * the local steps end the call before the backend is contacted.
 */
#include "Runtime/Services/Wallet/Providers/WalletCheatsProvider.h"

#include <utility>

#include "Runtime/Services/Wallet/Entities/WalletCurrency.h"
#include "Runtime/Services/Wallet/Providers/ProviderErrors.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"

namespace Orvane::Platform::Wallet::Providers {

void WalletCheatsProvider::AddFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                                    WalletFailureCallback failure, WalletUpdatePolicy policy) {
    logger->LogDebug("Adding currency funds with update policy {0}.", ToString(policy));
    const auto reason = [](const std::string& type, const char* what, const SystemException& e) {
        return "failed adding funds for currency " + type + " (" + what + "): " + e.Message();
    };
    // A first pass that changes nothing: one unknown type rejects the whole transaction before any
    // currency is credited.
    for (const auto& [type, amount] : transaction.Currencies()) {
        try {
            cache->Currency(type);
        } catch (const NonExistingCurrencyException& e) {
            return Fail(failure, WalletErrorType::UnknownCurrencyType, reason(type, "unknown currency", e));
        }
    }
    auto added = std::make_shared<CurrencyMap>();
    for (const auto& [type, amount] : transaction.Currencies()) {
        try {
            cache->EarnCurrency(type, amount);
        } catch (const SystemException& e) {
            return Fail(failure, WalletErrorType::InvalidCurrencyAmount, reason(type, "invalid currency amount", e));
        }
        // Shares the cache's currency object instead of copying it, so the entry shows the new
        // total: 100 held plus 5 added reads 105, not 5.
        added->emplace(type, std::shared_ptr<IWalletCurrency>(cache->Currencies()->at(type)));
    }

    if (policy != WalletUpdatePolicy::SyncCacheWithService) {
        return Succeed(success, std::make_shared<Entities::WalletBalance>(std::move(added)));
    }
    // Captured by the success handler so the provider is still alive when the reply arrives.
    auto self = shared_from_this();
    handler->AddFunds(
        transaction,
        [self, success](const API::Models::WalletBalance& reply) {
            // The reply is decoded once for the cache and again for the caller.
            self->cache->Currencies(self->encoder->ToEntity(reply)->SharedCurrencies());
            Succeed(success, self->encoder->ToEntity(reply));
        },
        [failure](const Utilities::Error& error) {
            if (failure) failure(FromBackend(error, "failed adding funds: "));
        });
}

}  // namespace Orvane::Platform::Wallet::Providers
