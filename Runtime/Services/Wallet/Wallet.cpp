/*
 * Checks each call of the game, wraps its callbacks and hands the work to a provider that shares
 * one cache with the calculator, the converter and the store adapters. `Initialize` builds these
 * parts and sends the start-up request; its reply flips the two state flags that gate every other
 * operation. Operations on the wallet then follow one path: refuse if not initialized, guard the
 * callbacks, delegate. Depending on the operation, an answer comes from the cache within the call,
 * as a return value, or through a callback given to the provider.
 */
#include "Runtime/Services/Wallet/Wallet.h"

#include <utility>

#include "Runtime/Services/Wallet/Adapters/CurrencyCharger.h"
#include "Runtime/Services/Wallet/Adapters/CurrencyConverter.h"
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/WalletCache.h"
#include "Runtime/Services/Wallet/ConversionCalculator.h"
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"
#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/Handlers/WalletCheatsHandler.h"
#include "Runtime/Services/Wallet/Handlers/WalletHandler.h"
#include "Runtime/Services/Wallet/Providers/WalletCheatsProvider.h"
#include "Runtime/Services/Wallet/Providers/WalletProvider.h"
#include "Runtime/Services/Wallet/WalletCurrencyConverter.h"

namespace Orvane::Platform::Wallet::Client::Internal {

Wallet::Wallet(std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger)
    : threading(std::move(threading)), logger(std::move(logger)) {}

Wallet::~Wallet() = default;

// Turns an empty callback into an empty function, so callers can still test the result before
// calling it. The wrapper captures its own copy of the logger rather than `this`, so it stays
// usable after the facade is gone.
template <class... A>
std::function<void(A...)> Wallet::Guard(std::function<void(A...)> callback) const {
    if (!callback) return {};
    return [callback = std::move(callback), logger = logger](A... args) {
        try {
            callback(args...);
        } catch (const std::exception& e) {
            // Nothing is rethrown: an exception from the game's code must not unwind into the
            // wallet or whichever service delivered the reply.
            logger->LogError(e, "A wallet callback failed.");
        } catch (...) {
            logger->LogError("A wallet callback failed.");
        }
    };
}

// Never returns an empty function, unlike `Guard`, so its result can be called without a test.
WalletFailureCallback Wallet::GuardFailure(WalletFailureCallback failure) const {
    if (failure) return Guard(std::move(failure));
    return [logger = logger](const WalletError& error) { logger->LogError("{0}", error.ToString()); };
}

// Runs the callback before returning. The error is also returned because `AddFunds` has to place
// it in its own result; the other callers drop it.
WalletError Wallet::NotInitialized(const WalletFailureCallback& failure, const char* reason) const {
    WalletError error(WalletErrorType::NotInitialized, reason);
    GuardFailure(failure)(error);
    return error;
}

void Wallet::Initialize(const WalletOptions& walletOptions, std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                        std::shared_ptr<IPlatformIdentification> /*identification*/,
                        std::shared_ptr<IPlatformNetworking> networking) {
    // Both flags are needed: `initializing` covers the time between the request and its reply,
    // `isInitialized` the time after a success. A failed start clears the first and never sets the
    // second, which is what lets a retry through.
    if (isInitialized || initializing) {
        logger->LogError("Ignoring request to initialize Wallet because it was already requested before");
        return;
    }
    initializing = true;

    auto analyticsSender = std::make_shared<Platform::Wallet::Analytics::AnalyticsSender>(std::move(analytics), threading);
    // This one cache goes to the calculator, the converter, both providers and both adapters, so a
    // balance changed by one of them is what the others read. A separate instance for any of them
    // would split the balances.
    auto cache = std::make_shared<Cache::WalletCache>();
    auto handler = std::make_shared<Handlers::WalletHandler>(networking);
    auto encoder = std::make_shared<Encoders::WalletEncoder>();
    auto calculator = std::make_shared<ConversionCalculator>(cache);
    auto converter = std::make_shared<WalletCurrencyConverter>(cache, calculator);
    auto provider = std::make_shared<Providers::WalletProvider>(handler, cache, analyticsSender, logger, encoder,
                                                                calculator, converter);
    auto cheatsHandler = std::make_shared<Handlers::WalletCheatsHandler>(networking);
    walletCheatsProvider =
        std::make_shared<Providers::WalletCheatsProvider>(cache, cheatsHandler, analyticsSender, logger, encoder);
    // The members are set before the request goes out, since the reply may use the facade at once.
    // A retry after a failure replaces them all with new parts, so an adapter fetched before it
    // still works on the earlier cache.
    walletCache = cache;
    walletProvider = provider;
    currencyCharger = std::make_shared<Adapters::CurrencyCharger>(cache, analyticsSender);
    currencyConverter =
        std::make_shared<Adapters::CurrencyConverter>(cache, provider, walletOptions.CurrencyConversionSource);

    const auto initialized = Guard(walletOptions.Initialized);
    // The callbacks hold a weak pointer because the facade owns the provider; a strong one kept
    // there would form a cycle and neither would be freed.
    const std::weak_ptr<Wallet> weak = weak_from_this();
    provider->Initialize(
        [weak, initialized](const std::shared_ptr<IWalletBalance>&) {
            // The locked pointer also keeps the facade alive until the game's callback has
            // returned, even if the game releases its own reference inside it.
            const auto self = weak.lock();
            if (!self) return;
            // Set before the game is told, so that its callback can already call wallet operations
            // without getting `NotInitialized`.
            self->isInitialized = true;
            self->initializing = false;
            self->logger->LogInfo("Wallet service was successfully initialized");
            if (initialized) initialized(self, std::nullopt);
        },
        [weak, initialized](const WalletError& error) {
            const auto self = weak.lock();
            if (!self) return;
            // Cleared before the game is told, so that its callback may call `Initialize` again
            // right away.
            self->initializing = false;
            self->logger->LogError("Failed to initialize the Wallet service because the Wallet content could not be fetched: {0}",
                                   error.ToString());
            // The game receives either a wallet without an error or, as here, a null wallet with
            // one.
            if (initialized) initialized(nullptr, error);
        });
}

void Wallet::GetWalletBalance(WalletBalanceCallback success, WalletFailureCallback failure, bool useCacheIfAvailable) {
    if (!isInitialized) {
        NotInitialized(failure, "failed getting wallet balance because wallet SDK has not been initialized yet.");
        return;
    }
    // The cached answer arrives before this method returns and no request is made; the failure
    // callback is not used on this path.
    if (useCacheIfAvailable) {
        if (auto guarded = Guard(std::move(success))) guarded(walletProvider->GetWalletBalance().first);
        return;
    }
    walletProvider->RequestWalletBalance(Guard(std::move(success)), GuardFailure(std::move(failure)));
}

void Wallet::GetConversionRates(ConversionChartCallback success, WalletFailureCallback failure,
                                bool useCacheIfAvailable) {
    if (!isInitialized) {
        NotInitialized(failure,
                       "failed getting wallet currency conversion rates because wallet SDK has not been initialized yet.");
        return;
    }
    auto guarded = Guard(std::move(success));
    if (useCacheIfAvailable) {
        if (guarded) guarded(walletCache->Conversions());
        return;
    }
    // The request is sent even without a success callback. Its reply is a plain list of rates,
    // wrapped here in a new chart so that the game gets the same kind of object as from the cache.
    walletProvider->RequestCurrencyRates(
        [guarded](const ConversionRateList& rates) {
            if (guarded) guarded(std::make_shared<Entities::CurrencyConversionChart>(rates));
        },
        GuardFailure(std::move(failure)));
}

WalletBalanceResult Wallet::AddFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                                     WalletFailureCallback failure) {
    if (!isInitialized) {
        return {nullptr, NotInitialized(failure, "failed adding funds to wallet because wallet has not been initialized yet.")};
    }
    // The outcome is known at once and reported twice: through one of the two callbacks, which
    // runs before this method returns, and as the returned pair. A caller that handles both will
    // see the same error or balance two times.
    auto result = walletProvider->AddFunds(transaction);
    if (result.second) {
        GuardFailure(std::move(failure))(*result.second);
    } else if (auto guarded = Guard(std::move(success))) {
        guarded(result.first);
    }
    return result;
}

void Wallet::DeductFunds(const TransactionParams& transaction, WalletBalanceCallback success,
                         WalletFailureCallback failure, WalletUpdatePolicy policy) {
    if (!isInitialized) {
        NotInitialized(failure, "failed deducting funds from wallet because wallet has not been initialized yet.");
        return;
    }
    walletProvider->DeductFunds(transaction, Guard(std::move(success)), GuardFailure(std::move(failure)), policy);
}

// Has no callbacks, so an error is only returned; unlike the other operations, the facade logs
// nothing here.
ConversionCostsResult Wallet::GetConversionCosts(const std::string& destinationType, std::int64_t destinationAmount) {
    if (!isInitialized) {
        return {std::nullopt,
                WalletError(WalletErrorType::NotInitialized,
                            "failed getting wallet conversion costs because wallet SDK has not been initialized yet.")};
    }
    return walletProvider->GetConversionCosts(destinationType, destinationAmount);
}

void Wallet::ConvertFunds(const std::string& sourceType, const std::string& destinationType,
                          std::int64_t destinationAmount, const std::string& reason, WalletBalanceCallback success,
                          WalletFailureCallback failure, WalletUpdatePolicy policy) {
    if (!isInitialized) {
        NotInitialized(failure, "failed converting wallet funds because wallet SDK has not been initialized yet.");
        return;
    }
    // Caught before the provider is involved, so nothing is spent or sent. The comparison is
    // exact: "gold" to "gold" stops here, while "Gold" to "gold" goes on to the provider.
    if (sourceType == destinationType) {
        GuardFailure(std::move(failure))(WalletError(
            WalletErrorType::UnknownConversionRate,
            "failed converting wallet funds because the source and destination currency types are equal and must be "
            "different."));
        return;
    }
    walletProvider->ConvertFunds(sourceType, destinationType, destinationAmount, reason, Guard(std::move(success)),
                                 GuardFailure(std::move(failure)), policy);
}

}  // namespace Orvane::Platform::Wallet::Client::Internal
