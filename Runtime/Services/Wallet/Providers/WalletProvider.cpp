/*
 * Checks wallet requests against the local cache, passes them to the backend handler where needed,
 * and writes the replies back over the cache. Start-up fills the balances and the chart that later
 * affordability and price checks read. A successful reply is decoded, stored in the cache and then
 * handed to the caller, so a callback that reads the wallet sees the new state. Deductions spend
 * locally before the backend is asked, whereas a backend conversion leaves the balances alone
 * until its reply. Success handlers hold a shared pointer to the provider, which keeps it alive
 * while a request is pending.
 */
#include "Runtime/Services/Wallet/Providers/WalletProvider.h"

#include <utility>

#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/Entities/WalletCurrency.h"
#include "Runtime/Services/Wallet/Providers/ProviderErrors.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Wallet::Providers {

namespace {

constexpr std::int64_t NotFoundStatus = 404;

// The hint of a failed start-up: a game the backend does not know, or anything else.
std::string StartupHint(const Utilities::Error& error) {
    const auto status = error.Metadata().find("statusCode");
    // Stays null when the error carries no `statusCode`, which then gets the connection hint like
    // any status other than 404.
    const std::int64_t* code = status != error.Metadata().end() ? status->second.Get<std::int64_t>() : nullptr;
    if (code != nullptr && *code == NotFoundStatus) {
        return "Please configure your game in the wallet service (backend) because a wallet config could not be "
               "found for your game";
    }
    return "Please, check your internet connection, required for initializing the Wallet";
}

// A currency's amount in a decoded balance; 0 when the balance does not list it.
std::int64_t AmountIn(const IWalletBalance& balance, const std::string& type) {
    // A listed type whose pointer is null also counts as 0, so analytics code can use the result
    // without further checks.
    const auto it = balance.Currencies().find(type);
    return it != balance.Currencies().end() && it->second ? it->second->Amount() : 0;
}

}  // namespace

WalletProvider::WalletProvider(std::shared_ptr<Handlers::IWalletHandler> handler,
                               std::shared_ptr<Cache::IWalletCache> cache,
                               std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                               std::shared_ptr<Logging::IPlatformLogger> logger,
                               std::shared_ptr<Encoders::IWalletEncoder> encoder,
                               std::shared_ptr<IConversionCalculator> conversionCalculator,
                               std::shared_ptr<IWalletCurrencyConverter> currencyConverter)
    : handler(std::move(handler)),
      cache(std::move(cache)),
      analyticsSender(std::move(analyticsSender)),
      logger(std::move(logger)),
      encoder(std::move(encoder)),
      conversionCalculator(std::move(conversionCalculator)),
      currencyConverter(std::move(currencyConverter)) {
    // `this->` is needed: the plain name means the constructor parameter, which has already been
    // moved from and would test as null even for a valid cache.
    if (!this->cache) throw SystemException("Wallet provider constructor does not accept null wallet cache");
}

// Asks the cache for its current map on each call, because a backend reply may have replaced the
// balances since the last one.
std::shared_ptr<IWalletBalance> WalletProvider::CacheBalance() const {
    return std::make_shared<Entities::WalletBalance>(cache->Currencies());
}

// On success the configuration, the balances and the chart are all in place before the callback
// runs, so the callback may price or spend at once. On failure the cache and the stored
// configuration are left as they were.
void WalletProvider::Initialize(WalletBalanceCallback success, WalletFailureCallback failure) {
    logger->LogDebug("Initializing wallet from the backend service");
    auto self = shared_from_this();
    handler->Initialize(
        [self, success](const API::Models::WalletInitializationData& data) {
            self->walletConfig = data.walletConfig;
            auto balance = self->encoder->ToEntity(data.walletBalance);
            // The same decoded balance supplies the cache's map and goes to the caller below,
            // unlike the plain balance request, which decodes the reply twice.
            self->cache->Currencies(balance->SharedCurrencies());
            // A configuration without conversion rates is treated as an empty list. The cache
            // still gets a new chart, so rates from an earlier start-up do not linger.
            const auto rates = self->encoder->ToEntity(data.walletConfig.ConversionRates.value_or(
                std::vector<API::Models::WalletConversionDefinition>{}));
            self->cache->Conversions(std::make_shared<Entities::CurrencyConversionChart>(rates));
            Succeed(success, std::move(balance));
        },
        [failure](const Utilities::Error& error) {
            if (!failure) return;
            // The backend's message comes last, after the hint: "failed initializing wallet from
            // backend service. ", the hint, ": ", then the message.
            failure(FromBackend(error, "failed initializing wallet from backend service. " + StartupHint(error) + ": "));
        });
}

WalletBalanceResult WalletProvider::GetWalletBalance() { return {CacheBalance(), std::nullopt}; }

// Replaces the cached balances with the backend's. A local change the backend does not know about,
// such as funds added on the client, is therefore lost when the reply arrives.
void WalletProvider::RequestWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure) {
    auto self = shared_from_this();
    handler->GetWalletBalance(
        [self, success](const API::Models::WalletBalance& balance) {
            self->cache->Currencies(self->encoder->ToEntity(balance)->SharedCurrencies());
            Succeed(success, self->encoder->ToEntity(balance));
        },
        [failure](const Utilities::Error& error) {
            if (failure) failure(FromBackend(error, "failed requesting the wallet balance: "));
        });
}

// Refreshes the chart without touching the balances. The caller receives the flat list of rates,
// while the cache gets a chart built from that same list, stored before the callback runs.
void WalletProvider::RequestCurrencyRates(ConversionRatesCallback success, WalletFailureCallback failure) {
    auto self = shared_from_this();
    handler->GetConversionRates(
        [self, success](const std::vector<API::Models::WalletConversionDefinition>& definitions) {
            const ConversionRateList rates = self->encoder->ToEntity(definitions);
            self->cache->Conversions(std::make_shared<Entities::CurrencyConversionChart>(rates));
            if (success) success(rates);
        },
        [failure](const Utilities::Error& error) {
            if (failure) failure(FromBackend(error, "failed requesting the currency rates: "));
        });
}

// Works backwards from the destination: it scans the rates of all sources and prices the amount
// for those that lead into it. With gold to gems and silver to gems configured, asking for 10 gems
// gives one price in gold and one in silver. The unknown-currency check comes first, so an unknown
// type with a negative amount reports the type. An amount of 0 passes the range check.
ConversionCostsResult WalletProvider::GetConversionCosts(const std::string& destinationType,
                                                         std::int64_t destinationAmount) {
    // The messages below extend this text, for example "failed get conversion cost for currency
    // gems (invalid amount)".
    const std::string prefix = "failed get conversion cost for currency " + destinationType;
    try {
        // Called for its exception alone; the returned currency is not used.
        cache->Currency(destinationType);
    } catch (const NonExistingCurrencyException& e) {
        return {std::nullopt, WalletError(WalletErrorType::UnknownCurrencyType, prefix + " (unknown currency): " + e.Message())};
    }
    if (destinationAmount < 0) {
        return {std::nullopt, WalletError(WalletErrorType::InvalidCurrencyAmount, prefix + " (invalid amount)")};
    }
    bool anyRate = false;
    CurrencyAmounts costs;
    for (const auto& [source, rates] : cache->Conversions()->Rates()) {
        for (const auto& rate : rates) {
            if (!rate || rate->DestinationCurrency() != destinationType) continue;
            // Set before pricing, so it records that a rate exists, not that it worked. If all
            // matching rates fail to price the amount, the result is an empty map without an
            // error, while no matching rate at all gives `UnknownConversionRate`.
            anyRate = true;
            // A source listed twice (both directions configured) keeps its first price; one
            // whose rates cannot price the amount is left out.
            if (costs.find(rate->SourceCurrency()) != costs.end()) continue;
            try {
                costs.emplace(rate->SourceCurrency(),
                              conversionCalculator->GetPriceForAmount(rate->SourceCurrency(), destinationType,
                                                                      destinationAmount));
            } catch (const SystemException&) {
            }
        }
    }
    if (!anyRate) {
        return {std::nullopt, WalletError(WalletErrorType::UnknownConversionRate, prefix + ": unknown conversion rate")};
    }
    return {std::move(costs), std::nullopt};
}

// Credits the cache in two passes. The first looks up each type, so an unknown one anywhere in the
// transaction fails it with no balance changed; the second adds the amounts. On failure the
// balance in the pair is null and the error is set; on success it is the other way round.
WalletBalanceResult WalletProvider::AddFunds(const TransactionParams& transaction) {
    logger->LogDebug("Adding currency funds (client only).");
    const auto failed = [](WalletErrorType type, const std::string& currency, const std::string& what,
                           const SystemException& e) -> WalletBalanceResult {
        return {nullptr, WalletError(type, "failed adding funds for currency " + currency + " (" + what + "): " + e.Message())};
    };
    for (const auto& [type, amount] : transaction.Currencies()) {
        try {
            cache->Currency(type);
        } catch (const NonExistingCurrencyException& e) {
            return failed(WalletErrorType::UnknownCurrencyType, type, "unknown currency", e);
        }
    }
    for (const auto& [type, amount] : transaction.Currencies()) {
        // A negative amount stops here; the currencies before it stay added.
        try {
            cache->EarnCurrency(type, amount);
        } catch (const SystemException& e) {
            // Any exception from the credit is reported as an invalid amount, since the types were
            // already found in the first pass.
            return failed(WalletErrorType::InvalidCurrencyAmount, type, "invalid currency amount", e);
        }
    }
    return {CacheBalance(), std::nullopt};
}

// Checks first and spends afterwards, so a refusal changes nothing. With 100 gold and 5 gems,
// deducting 30 gold and 10 gems stops at the gems with `InsufficientFunds`, and the gold stays at
// 100. The first currency that fails decides the error, even if later ones would fail too.
void WalletProvider::DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                                 WalletFailureCallback failure, WalletUpdatePolicy policy) {
    logger->LogDebug("Deducting currency funds with update policy {0}.", ToString(policy));
    const std::string prefix = "failed deducting funds for currency ";
    for (const auto& [type, amount] : transaction.Currencies()) {
        bool affordable = false;
        try {
            cache->Currency(type);
        } catch (const NonExistingCurrencyException& e) {
            return Fail(failure, WalletErrorType::UnknownCurrencyType, prefix + type + " (unknown currency): " + e.Message());
        }
        try {
            // An amount the cache rejects as invalid raises an exception, which is kept apart from
            // a plain false, meaning that the balance is too small.
            affordable = cache->CanSpendCurrency(type, amount);
        } catch (const InvalidCurrencyAmountException& e) {
            return Fail(failure, WalletErrorType::InvalidCurrencyAmount,
                        prefix + type + " (invalid currency amount): " + e.Message());
        }
        if (!affordable) {
            return Fail(failure, WalletErrorType::InsufficientFunds,
                        engine::Format("failed deducting funds for currency ({0}, {1}): insufficient funds (cache)",
                                       type, amount));
        }
    }
    // Reached once the loop above has accepted the whole transaction. It runs before the policy is
    // looked at, so the spend shows locally without waiting for the backend.
    for (const auto& [type, amount] : transaction.Currencies()) cache->SpendCurrency(type, amount);

    if (policy == WalletUpdatePolicy::SyncCacheWithService) {
        DeductOnService(transaction, std::move(success), std::move(failure));
    } else {
        // This path ends before the call returns and sends no analytics.
        Succeed(success, CacheBalance());
    }
}

// Expects the local spend to be done already. The reply's balances overwrite the cache, which
// replaces that spend with the backend's own result; a backend error leaves the cache untouched.
void WalletProvider::DeductOnService(const TransactionParams& transaction, WalletBalanceCallback success,
                                     WalletFailureCallback failure) {
    auto self = shared_from_this();
    // The handler's callback takes its own copy of the transaction, because the caller's reference
    // may be gone by the time the reply arrives.
    handler->DeductFunds(
        transaction,
        [self, transaction, success](const API::Models::WalletBalance& reply) {
            const auto stored = self->encoder->ToEntity(reply);
            self->cache->Currencies(stored->SharedCurrencies());
            for (const auto& [type, amount] : transaction.Currencies()) {
                // One event per currency, with the balance taken from the reply. If 30 gold is
                // spent and the reply lists 70, the event carries 30 and 70; a currency missing
                // from the reply is sent with 0.
                self->analyticsSender->SpendCurrency(type, amount, AmountIn(*stored, type),
                                                     transaction.TransactionLocation());
            }
            Succeed(success, self->encoder->ToEntity(reply));
        },
        [failure](const Utilities::Error& error) {
            if (failure) failure(FromBackend(error, "failed deducting funds: "));
        });
}

// Runs the same checks for both policies: the types differ, both are known, a direct rate prices
// the amount, and the cache can pay that price. The policy then picks where the conversion
// happens. `destinationAmount` is what the player receives; `price` is what it costs in the source
// currency.
void WalletProvider::ConvertFunds(const std::string& sourceType, const std::string& destinationType,
                                  std::int64_t destinationAmount, const std::string& reason,
                                  WalletBalanceCallback success, WalletFailureCallback failure,
                                  WalletUpdatePolicy policy) {
    // The bracket is left open on purpose for the branches below to close, giving for example
    // "failed converting funds for currency (gold, gems): insufficient funds (cache)".
    const std::string prefix = "failed converting funds for currency (" + sourceType + ", " + destinationType;
    if (sourceType == destinationType) {
        return Fail(failure, WalletErrorType::UnknownConversionRate,
                    prefix + "): source and destination currency types must be different");
    }
    std::int64_t price = 0;
    try {
        // Both lookups matter for their exception. Running them before the pricing lets an unknown
        // currency be reported as such and not as a missing rate.
        cache->Currency(sourceType);
        cache->Currency(destinationType);
        price = conversionCalculator->GetPriceForAmount(sourceType, destinationType, destinationAmount);
        if (!cache->CanSpendCurrency(sourceType, price)) {
            return Fail(failure, WalletErrorType::InsufficientFunds, prefix + "): insufficient funds (cache)");
        }
    } catch (const NonExistingCurrencyException& e) {
        // Handlers are tried in order, so these specific ones must stay above the general
        // `SystemException` one, which turns whatever is left into `UnknownConversionRate`.
        return Fail(failure, WalletErrorType::UnknownCurrencyType, prefix + "): " + e.Message());
    } catch (const InvalidCurrencyAmountException& e) {
        return Fail(failure, WalletErrorType::InvalidCurrencyAmount, prefix + ") (invalid currency amount): " + e.Message());
    } catch (const OverflowException& e) {
        return Fail(failure, WalletErrorType::InvalidCurrencyAmount, prefix + ") (invalid currency amount): " + e.Message());
    } catch (const SystemException& e) {
        // No usable direct rate between two known currencies.
        return Fail(failure, WalletErrorType::UnknownConversionRate, prefix + "): " + e.Message());
    }

    switch (policy) {
        case WalletUpdatePolicy::SyncCacheWithService:
            // The checked price travels along as the fallback for analytics. Nothing has been
            // spent in the cache at this point.
            return ConvertOnService(sourceType, destinationType, destinationAmount, price, reason, std::move(success),
                                    std::move(failure));
        case WalletUpdatePolicy::CacheOnly:
            return ConvertInCache(sourceType, destinationType, destinationAmount, std::move(success), std::move(failure));
    }
    // A policy matching neither case above ends here, so the caller still gets its callback.
    Fail(failure, WalletErrorType::InvalidCurrencyAmount,
         "failed converting funds: the requested wallet update policy is not supported");
}

// Leaves the cached balances alone until the reply, so a backend error needs nothing undone. In
// the reply handler the order matters: price, old balances and analytics come first, then the
// cache is overwritten, then the caller is told.
void WalletProvider::ConvertOnService(const std::string& sourceType, const std::string& destinationType,
                                      std::int64_t destinationAmount, std::int64_t price, const std::string& reason,
                                      WalletBalanceCallback success, WalletFailureCallback failure) {
    logger->LogDebug("Converting {0} currencies to get {1} {2} on server.", sourceType, destinationAmount,
                     destinationType);
    auto self = shared_from_this();
    handler->ConvertFunds(
        sourceType, destinationType, destinationAmount, reason,
        [self, sourceType, destinationType, destinationAmount, price, reason, success](
            const API::Models::WalletBalance& reply) {
            // Priced again on the chart of now; the price checked before the call stands in
            // when the chart no longer prices it. The balances are those before the reply.
            std::int64_t paid = price;
            // The chart may have been replaced while the request was pending. If pricing throws,
            // the assignment does not happen and `paid` keeps the earlier price.
            try {
                paid = self->conversionCalculator->GetPriceForAmount(sourceType, destinationType, destinationAmount);
            } catch (const SystemException&) {
            }
            // Must be read before the reply is stored below. Buying 10 gems for 50 gold with 100
            // gold and 5 gems held sends 50, 10, 100 and 5; after the store, the last two would be
            // the reply's figures.
            const auto before = self->CacheBalance();
            self->analyticsSender->ConvertCurrency(sourceType, destinationType, paid, destinationAmount,
                                                   AmountIn(*before, sourceType), AmountIn(*before, destinationType),
                                                   reason);
            self->logger->LogDebug("Currencies converted successfully on server.");
            auto balance = self->encoder->ToEntity(reply);
            self->cache->Currencies(balance->SharedCurrencies());
            Succeed(success, std::move(balance));
        },
        [failure](const Utilities::Error& error) {
            if (failure) failure(FromBackend(error, "failed converting funds: "));
        });
}

// Leaves both the pricing and the balance changes to the converter, which is why the price found
// earlier is not passed in. No analytics are sent, and a callback runs before the call returns.
void WalletProvider::ConvertInCache(const std::string& sourceType, const std::string& destinationType,
                                    std::int64_t destinationAmount, WalletBalanceCallback success,
                                    WalletFailureCallback failure) {
    bool converted = false;
    try {
        // The amount comes first and is in the destination currency. False means the source
        // balance cannot cover the price, while an exception of any kind is reported as an unknown
        // rate.
        converted = currencyConverter->ConvertTo(destinationAmount, sourceType, destinationType);
    } catch (const SystemException&) {
        return Fail(failure, WalletErrorType::UnknownConversionRate,
                    "failed converting funds for currency " + destinationType + " due to unknown conversion rate");
    }
    if (!converted) {
        return Fail(failure, WalletErrorType::InsufficientFunds,
                    "failed converting funds for currency " + destinationType + " due to insufficient funds");
    }
    // The balance is taken after the conversion, so it includes both changed currencies.
    Succeed(success, CacheBalance());
}

}  // namespace Orvane::Platform::Wallet::Providers
