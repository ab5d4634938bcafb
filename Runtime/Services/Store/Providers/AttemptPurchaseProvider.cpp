/*
 * Runs a purchase as a chain of callbacks: it checks whether the price can be paid, tries to bring
 * in missing currencies, and then hands the product to the purchase provider. `BuyProduct`
 * resolves the product and creates an `Attempt`, which holds the state of that one run and is kept
 * alive by the callbacks it hands out. Each call that answers later has its own `Slot`, so a
 * second answer to it is dropped, and the answer continues inside `Step`, which turns an escaped
 * exception into a failure. The `finished` flag lets just one result reach the caller.
 */
#include "Runtime/Services/Store/Providers/AttemptPurchaseProvider.h"

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/Adapters/NullAdapters.h"
#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Store/Exceptions/ProductNotFound.h"
#include "Runtime/Services/Store/Providers/Utils/PurchaseInfoEvent.h"
#include "Runtime/Services/Store/Providers/Utils/PurchaseProductValidator.h"

namespace Orvane::Platform::Store::Providers {

using Entities::CurrencyAmounts;
using Utilities::Error;
using MaybeError = std::optional<Error>;
using Parts = AttemptPurchaseProvider::Parts;

namespace {

const Threading::DispatchOptions kMain(Threading::ThreadType::Main, false);

// The answer slot of one awaited step: only its first answer counts, from whichever thread.
class Slot {
public:
    // `exchange` sets the flag and returns its old value in one atomic step, so of two threads
    // answering together just one gets true; a separate load and store could let both through.
    bool TryAnswer() { return !answered.exchange(true); }

private:
    std::atomic<bool> answered{false};
};

CurrencyAmounts PriceOf(const Entities::IReadOnlyProduct& product) {
    return product.Price && product.Price->Currencies ? *product.Price->Currencies : CurrencyAmounts{};
}

std::vector<std::string> TypesOf(const CurrencyAmounts& amounts) {
    std::vector<std::string> types;
    types.reserve(amounts.size());
    for (const auto& [type, amount] : amounts) types.push_back(type);
    return types;
}

// Runs a caller's callback; what it throws is logged and goes no further.
template <class C, class A>
void Answer(Logging::IPlatformLogger& logger, const C& callback, const A& argument) {
    // An empty callback is skipped here, so leaving one out is not logged as a callback that
    // failed.
    if (!callback) return;
    try {
        callback(argument);
    } catch (...) {
        logger.LogError(std::current_exception(), "A store purchase callback failed.");
    }
}

// The state of one attempt, alive until its last callback has run.
class Attempt : public std::enable_shared_from_this<Attempt> {
public:
    using ConversionDone = std::function<void(bool converted, const MaybeError& error)>;
    using BundleDone = std::function<void(const std::string& productId, const MaybeError& error)>;

    Attempt(std::shared_ptr<const Parts> parts, std::shared_ptr<Entities::IReadOnlyProduct> product,
            PurchaseParams params, Handlers::ContentCallback success, Handlers::ErrorCallback failure)
        : parts(std::move(parts)),
          product(std::move(product)),
          params(std::move(params)),
          success(std::move(success)),
          failure(std::move(failure)) {}

    void Start() {
        // Capturing plain `this` is enough: `Step` runs the lambda before it returns, while the
        // `shared_ptr` in `BuyProduct` still holds the attempt.
        Step([this] {
            purchaseId = parts->idGenerator->GenerateId();
            parts->analyticsSender->BuyProductAttempted(product->Id, purchaseId, params.AnalyticsPlacement);
            const MaybeError error = CheckAffordability();
            if (!error) return Purchase();
            // Only a shortage of currency leads to the conversion stage; another error, such as
            // one from the product validator, ends the attempt at once.
            if (*error != Errors::InsufficientCurrencies) return Fail(*error);
            RunConversionStage();
        });
    }

private:
    // Runs one step; an exception that escapes it ends the attempt.
    template <class F>
    void Step(F&& step) {
        try {
            step();
        } catch (...) {
            Abort(std::current_exception());
        }
    }

    // Starts work that answers through the slot. An exception before the answer ends the attempt;
    // one after it cannot undo what the answer started, so it is only logged.
    template <class F>
    void Call(Slot& slot, F&& call) {
        try {
            call();
        } catch (...) {
            // Winning the slot also shuts out a later answer: a callee that threw but kept its
            // callback can no longer move the ended attempt on.
            if (slot.TryAnswer()) {
                Abort(std::current_exception());
            } else {
                parts->logger->LogError(std::current_exception(), "The purchase of product {0} went on after an exception.",
                                        product->Id);
            }
        }
    }

    void OnMain(std::function<void()> action) const { parts->threading->Dispatch(std::move(action), kMain); }

    void Abort(const std::exception_ptr& exception) {
        parts->logger->LogError(exception, "The purchase of product {0} stopped on an exception.", product->Id);
        Fail(Errors::PurchaseFailed);
    }
    void Fail(const Error& error) {
        // The flag is set before the callback runs and is shared with `Succeed`, so a late `Abort`
        // or a callback that leads back here cannot report a second result.
        if (!finished.exchange(true)) Answer(*parts->logger, failure, error);
    }
    void Succeed(const std::shared_ptr<Entities::IReadOnlyContent>& content) {
        if (!finished.exchange(true)) Answer(*parts->logger, success, content);
    }

    // None when the product can be bought as it is.
    MaybeError CheckAffordability() const {
        if (product->IsIap()) return std::nullopt;
        if (parts->charger->HasEnoughCurrency(PriceOf(*product))) return std::nullopt;
        // The validator is asked only when the currencies fall short, and its error goes before
        // the shortage, so the player is not asked to convert currency for a product it rejects.
        auto [found, error] = Utils::PurchaseProductValidator::Validate(*parts->cache, product->Id);
        if (error) return error;
        return Errors::InsufficientCurrencies;
    }

    // Tries a conversion first and falls back to a bundle for `CurrencyConversionFailed` alone. A
    // player who declines gives `CurrencyConversionDeclined`, which ends the attempt without a
    // bundle being asked for.
    void RunConversionStage() {
        auto self = shared_from_this();
        ConvertCurrencies([self](bool converted, const MaybeError& error) {
            if (error && *error == Errors::CurrencyConversionFailed) {
                self->BuyCurrencyBundle([self, converted](const std::string& productId, const MaybeError& bundleError) {
                    self->EndConversionStage(productId, converted, bundleError);
                });
                return;
            }
            self->EndConversionStage("", converted, error);
        });
    }

    // Both ways through the stage end here. The two values are stored before `Purchase` starts,
    // because `Purchased` reads them for the success event; an empty id means that no bundle was
    // bought.
    void EndConversionStage(const std::string& productId, bool converted, const MaybeError& error) {
        supplementaryIapProductId = productId;
        convertedCurrencies = converted;
        if (error) return Fail(*error);
        Purchase();
    }

    // The costs and pairs are worked out once, before the player is asked, and carried along, so
    // the pairs that are converted are the ones that were confirmed.
    void ConvertCurrencies(ConversionDone done) {
        const auto& converter = parts->currencyConverter;
        const CurrencyAmounts missing = converter->MissingCurrencies(PriceOf(*product));
        if (!converter->ExistsConversionsTo(TypesOf(missing))) return done(false, Errors::CurrencyConversionFailed);
        CurrencyAmounts costs = converter->GetConversionCosts(missing);
        ConversionPairs pairs = converter->GetConversionPairs(missing);
        auto self = shared_from_this();
        ConfirmConversion(pairs, [self, costs = std::move(costs), pairs, done](bool accepted) {
            self->Convert(accepted, costs, pairs, done);
        });
    }

    void Convert(bool accepted, const CurrencyAmounts& costs, const ConversionPairs& pairs, const ConversionDone& done) {
        if (!accepted) {
            parts->logger->LogError(Errors::CurrencyConversionDeclined.Message());
            return done(false, Errors::CurrencyConversionDeclined);
        }
        // Checked after the confirmation, since the balance may change while the question is open.
        // If the conversion costs 50 coins and the player holds 30, the accepted conversion is not
        // started, and `CurrencyConversionFailed` leads on to the bundle hook.
        if (!parts->charger->HasEnoughCurrency(costs)) {
            parts->logger->LogError(Errors::CurrencyConversionFailed.Message());
            return done(false, Errors::CurrencyConversionFailed);
        }
        auto self = shared_from_this();
        auto slot = std::make_shared<Slot>();
        // Capturing by reference works for the outer lambda, which `Call` runs before returning;
        // the inner callback may run much later and so holds its own copies.
        Call(*slot, [&] {
            parts->currencyConverter->ConvertCurrencies(pairs, [self, slot, done](const MaybeError& error) {
                if (!slot->TryAnswer()) return;
                self->Step([&] {
                    if (!error) return done(true, std::nullopt);
                    // The converter's own error is replaced: `RunConversionStage` compares with
                    // `CurrencyConversionFailed`, and a different error would end the attempt
                    // instead of trying a bundle.
                    self->parts->logger->LogError(Errors::CurrencyConversionFailed.Message());
                    done(false, Errors::CurrencyConversionFailed);
                });
            });
        });
    }

    // Asks the game on the main thread; accept answers true, reject false.
    void ConfirmConversion(const ConversionPairs& pairs, std::function<void(bool)> answered) {
        auto self = shared_from_this();
        auto slot = std::make_shared<Slot>();
        // Accept and reject share this lambda and its slot, so a hook that accepts and then
        // rejects moves the attempt on once, as accepted.
        auto answer = [self, slot, answered = std::move(answered)](bool accepted) {
            if (slot->TryAnswer()) self->Step([&] { answered(accepted); });
        };
        OnMain([self, slot, pairs, answer] {
            // The `Step` that queued this lambda may have returned by now, so without `Call` an
            // exception from the hook would reach the dispatcher and the attempt would not end.
            self->Call(*slot, [&] {
                self->parts->conversionConfirmationHook->ConversionConfirmationHook(
                    pairs, [answer] { answer(true); }, [answer] { answer(false); });
            });
        });
    }

    // Has the game name a real-money product that brings the missing currencies, and buys it.
    void BuyCurrencyBundle(BundleDone done) {
        const auto& converter = parts->currencyConverter;
        CurrencyAmounts missing = converter->MissingCurrencies(PriceOf(*product));
        // Where a conversion exists, what is asked for is the currency it would spend.
        if (converter->ExistsConversionsTo(TypesOf(missing))) {
            // Say the product is 60 gems short and the converter wants 6 coins for them: with 2
            // coins held, the hook is asked for 4 coins, not for 60 gems.
            missing = converter->MissingCurrencies(converter->GetConversionCosts(missing));
        }
        auto self = shared_from_this();
        auto slot = std::make_shared<Slot>();
        auto named = [self, slot, done](const std::string& productId) {
            if (slot->TryAnswer()) self->Step([&] { self->BuyBundle(productId, done); });
        };
        // The hook's own error is dropped; the caller gets `PurchaseDeclined` whatever the hook
        // passed.
        auto refused = [self, slot, done](const Error&) {
            if (slot->TryAnswer()) self->Step([&] { done("", Errors::PurchaseDeclined); });
        };
        OnMain([self, slot, missing, named, refused] {
            self->Call(*slot, [&] {
                self->parts->callIapToAcquireCurrencyHook->CallIapToAcquireCurrencyHook(missing, named, refused);
            });
        });
    }

    // Goes straight to the purchase provider instead of starting another `Attempt`, so this class
    // begins no conversion or further bundle for a bundle. Placement and custom metadata are those
    // of the original purchase.
    void BuyBundle(const std::string& productId, const BundleDone& done) {
        auto self = shared_from_this();
        OnMain([self, productId, done] {
            auto slot = std::make_shared<Slot>();
            const PurchaseParams bundle(productId, self->params.AnalyticsPlacement, self->params.CustomMetadata);
            self->Call(*slot, [&] {
                self->parts->purchaseProvider->Buy(
                    bundle,
                    [self, slot, productId, done](std::shared_ptr<Entities::IReadOnlyContent>) {
                        // The bundle's content is not passed on: the caller's success callback
                        // gets only the content of the product it asked for.
                        if (slot->TryAnswer()) self->Step([&] { done(productId, std::nullopt); });
                    },
                    [self, slot, productId, done](const Error& error) {
                        if (slot->TryAnswer()) self->Step([&] { done(productId, error); });
                    });
            });
        });
    }

    void Purchase() {
        auto self = shared_from_this();
        auto slot = std::make_shared<Slot>();
        Call(*slot, [&] {
            parts->purchaseProvider->Buy(
                product, params,
                [self, slot](std::shared_ptr<Entities::IReadOnlyContent> content) {
                    if (slot->TryAnswer()) self->Step([&] { self->Purchased(content); });
                },
                [self, slot](const Error& error) {
                    if (slot->TryAnswer()) self->Step([&] { self->PurchaseFailed(error); });
                });
        });
    }

    // The purchase has gone through: a failed report must not turn it into a failure.
    void Purchased(const std::shared_ptr<Entities::IReadOnlyContent>& content) {
        try {
            // Both reports share one `try`: if the first throws, the second is skipped, and
            // `Succeed` still runs.
            parts->analyticsSender->BuyProductSucceeded(convertedCurrencies, product->Id, purchaseId,
                                                        params.AnalyticsPlacement, supplementaryIapProductId);
            Utils::PurchaseInfoEvent::Send(*parts->analyticsSender, *parts->cache, *product, purchaseId, "");
        } catch (...) {
            parts->logger->LogError(std::current_exception(), "The purchase of product {0} was not reported.",
                                    product->Id);
        }
        Succeed(content);
    }

    void PurchaseFailed(const Error& error) {
        try {
            parts->analyticsSender->BuyProductFailed(product->Id, purchaseId, params.AnalyticsPlacement,
                                                     error.Message());
        } catch (...) {
            parts->logger->LogError(std::current_exception(), "The failed purchase of product {0} was not reported.",
                                    product->Id);
        }
        Fail(error);
    }

    const std::shared_ptr<const Parts> parts;
    const std::shared_ptr<Entities::IReadOnlyProduct> product;
    const PurchaseParams params;
    const Handlers::ContentCallback success;
    const Handlers::ErrorCallback failure;
    // This field and the two below it have no lock: each is written before the call whose answer
    // reads it.
    std::string purchaseId;
    bool convertedCurrencies = false;
    std::string supplementaryIapProductId;
    std::atomic<bool> finished{false};
};

}  // namespace

// The parts without a fallback, which are `analyticsSender`, `cache`, `purchaseProvider`, `logger`
// and `threading`, must not be null, because they are used without a check.
AttemptPurchaseProvider::AttemptPurchaseProvider(
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
    std::shared_ptr<IConversionConfirmationHook> conversionConfirmationHook,
    std::shared_ptr<ICallIapToAcquireCurrencyHook> callIapToAcquireCurrencyHook,
    std::shared_ptr<Cache::IStoreCache> cache, std::shared_ptr<ICharger> charger,
    std::shared_ptr<ICurrencyConverter> currencyConverter, std::shared_ptr<IPurchaseProvider> purchaseProvider,
    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Threading::IPlatformThreading> threading,
    std::shared_ptr<IIdGenerator> idGenerator) {
    // An adapter left out acts as the store's null adapter.
    if (!conversionConfirmationHook) conversionConfirmationHook = std::make_shared<Adapters::NullConversionConfirmationHook>();
    if (!callIapToAcquireCurrencyHook) {
        callIapToAcquireCurrencyHook = std::make_shared<Adapters::NullCallIapToAcquireCurrencyHook>();
    }
    // `logger` is copied here and moved only further down; building the charger after that move
    // would hand it an empty pointer.
    if (!charger) charger = std::make_shared<Adapters::NullCharger>(logger);
    if (!currencyConverter) currencyConverter = std::make_shared<Adapters::NullCurrencyConverter>();
    if (!idGenerator) idGenerator = std::make_shared<GuidGenerator>();
    // The values are matched to the fields of `Parts` by position, so their order has to follow
    // the struct's declaration.
    parts = std::make_shared<const Parts>(Parts{std::move(analyticsSender), std::move(conversionConfirmationHook),
                                                std::move(callIapToAcquireCurrencyHook), std::move(cache),
                                                std::move(charger), std::move(currencyConverter),
                                                std::move(purchaseProvider), std::move(logger), std::move(threading),
                                                std::move(idGenerator)});
}

// A `ProductNotFound` exception leaves `product` null, and the other overload turns that into the
// `ProductNotFound` error. Other exceptions are reported here as `PurchaseFailed`, before an
// attempt exists.
void AttemptPurchaseProvider::BuyProduct(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                                         Handlers::ErrorCallback failure) {
    std::shared_ptr<Entities::IReadOnlyProduct> product;
    try {
        product = parts->cache->GetProduct(purchaseParams.ProductId);
    } catch (const Exceptions::ProductNotFound&) {
    } catch (...) {
        parts->logger->LogError(std::current_exception(), "The purchase of product {0} stopped on an exception.",
                                purchaseParams.ProductId);
        Answer(*parts->logger, failure, Errors::PurchaseFailed);
        return;
    }
    BuyProduct(std::move(product), purchaseParams, std::move(success), std::move(failure));
}

void AttemptPurchaseProvider::BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product,
                                         const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                                         Handlers::ErrorCallback failure) {
    if (!product) {
        Answer(*parts->logger, failure, Errors::ProductNotFound);
        return;
    }
    // A `shared_ptr` must own the attempt before `Start`, because its steps call
    // `shared_from_this`. This temporary owner ends with the statement; from then on the pending
    // callbacks keep the attempt alive.
    std::make_shared<Attempt>(parts, std::move(product), purchaseParams, std::move(success), std::move(failure))
        ->Start();
}

}  // namespace Orvane::Platform::Store::Providers
