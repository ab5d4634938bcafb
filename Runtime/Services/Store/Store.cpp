/*
 * Runs the store service: it builds the object graph, starts it in two steps and guards the public
 * calls until it is ready. Initialize fetches the store content first, because its SKUs are what
 * the purchases service is then started with; the platform prices that service returns are merged
 * back into the content. A failed content request discards the graph and allows a new attempt,
 * while a failed purchases start still leaves the store usable. Afterwards the public methods
 * check the state and pass on to the graph, and most game callbacks run through Call, which
 * catches what they throw.
 */
#include "Runtime/Services/Store/Store.h"

#include <exception>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Store/Adapters/NullAdapters.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Store/Handlers/ClaimProductOrderHandler.h"
#include "Runtime/Services/Store/Handlers/PurchaseIapHandler.h"
#include "Runtime/Services/Store/Handlers/PurchaseUsingCurrencyHandler.h"
#include "Runtime/Services/Store/Handlers/StoreHandler.h"
#include "Runtime/Services/Store/Providers/AttemptPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/ClaimProductOrderProvider.h"
#include "Runtime/Services/Store/Providers/PurchaseIapProvider.h"
#include "Runtime/Services/Store/Providers/PurchaseProvider.h"
#include "Runtime/Services/Store/Providers/PurchaseUsingCurrencyProvider.h"
#include "Runtime/Services/Store/Providers/StoreProvider.h"

namespace Orvane::Platform::Store {

namespace {

using Utilities::Error;

// The order as the game sees it: only its id, product and claim flag.
Entities::Order PlainOrder(const Entities::IReadOnlyOrder& order) {
    Entities::Order plain;
    plain.Id = order.Id;
    plain.ProductId = order.ProductId;
    plain.IsClaimed = order.IsClaimed;
    return plain;
}

// Real-money orders come first, then metagame orders, each group in its own order.
OrderList PlainOrders(const Entities::IReadOnlyPendingOrders& pending) {
    OrderList orders;
    orders.reserve(pending.GetIapOrders().size() + pending.GetMetagameOrders().size());
    for (const auto& order : pending.GetIapOrders()) orders.push_back(PlainOrder(order));
    for (const auto& order : pending.GetMetagameOrders()) orders.push_back(PlainOrder(order));
    return orders;
}

// The game's adapter, else the null adapter in its place.
template <class Null, class I, class... A>
std::shared_ptr<I> OrNull(const std::shared_ptr<I>& given, const A&... args) {
    // The arguments are used only to build the null adapter. With no Charger in the options, for
    // example, the result is a NullCharger that holds the logger.
    if (given) return given;
    return std::make_shared<Null>(args...);
}

// Runs a callback of the game's; what it throws is logged.
template <class F, class... A>
void Call(Logging::IPlatformLogger& logger, const F& callback, const A&... args) {
    // Calling an empty std::function would throw, so a callback the game left out is skipped
    // quietly.
    if (!callback) return;
    try {
        callback(args...);
    } catch (...) {
        logger.LogError(std::current_exception(), "A store callback failed.");
    }
}

// The claims of one `ClaimPendingOrders` call. Claims may complete on any thread.
class PendingClaims {
public:
    // The full count is set before any claim starts. With 3 claims, one that completes at once
    // leaves 2, so the total cannot reach zero early.
    explicit PendingClaims(size_t count) : errors(count), remaining(count) {}

    // Records claim `index`; true for the last claim to complete.
    bool Complete(size_t index, std::optional<Entities::Order> claimed, std::optional<Error> error) {
        std::lock_guard lock(mutex);
        // Orders are kept in the order of completion, errors by claim index.
        if (claimed) orders.push_back(std::move(*claimed));
        errors[index] = std::move(error);
        // Counted down under the lock, so exactly one completion sees zero, even when two threads
        // finish together.
        return --remaining == 0;
    }
    // The first error in claim order, when any.
    std::optional<Error> FirstError() const {
        std::lock_guard lock(mutex);
        // If claim 2 fails before claim 0, the error of claim 0 is still the one returned, so the
        // result does not depend on timing.
        for (const auto& error : errors) {
            if (error) return error;
        }
        return std::nullopt;
    }
    OrderList Orders() const {
        std::lock_guard lock(mutex);
        return orders;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::optional<Error>> errors;
    OrderList orders;
    size_t remaining;
};

const Threading::DispatchOptions kMain(Threading::ThreadType::Main, false);

// The start-up's outcomes are logged under the operation that started them.
Logging::LogText InInitialize(std::string_view text, std::source_location where = std::source_location::current()) {
    // The default argument is evaluated where InInitialize is called, so the location is that of
    // the log statement; only the function name is replaced.
    Logging::CallSite site = Logging::CallSite::From(where);
    site.Caller = "Initialize";
    return Logging::LogText(text, std::move(site));
}

}  // namespace

void Store::Initialize(const StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchasesInternal> purchases,
                       std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                       std::shared_ptr<IPlatformIdentification> identification,
                       std::shared_ptr<IPlatformNetworking> networking) {
    // Passes again after a failed content request, which leaves both flags false. After a failed
    // purchases start the store counts as initialized, so a repeat is refused. A refused call is
    // logged and its StoreInitialized callback is not run.
    if (isInitialized || initializing) {
        logger->LogError("Ignoring request to initialize Store because it was already requested before");
        return;
    }
    // The flag and the graph are set before the request, since the callbacks below read and change
    // both.
    initializing = true;
    graph = Wire(storeOptions, purchases, analytics, identification, networking);

    // Needs the store to be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // answers are dropped. A store released while the request runs is not kept alive by it.
    std::weak_ptr<Store> weak = weak_from_this();
    // The success callback holds the purchases service strongly, so the service still exists when
    // the content arrives and it has to be started.
    graph.storeProvider->RequestStoreContent(
        [weak, storeOptions, purchases](std::shared_ptr<Entities::IReadOnlyStoreContent> content) {
            if (auto self = weak.lock()) self->OnStoreContentReceived(*content, storeOptions, purchases);
        },
        [weak, storeOptions](const Error& error) {
            if (auto self = weak.lock()) self->OnStoreContentFailed(storeOptions, error);
        });
}

// Builds a complete graph without touching the store's own state; Initialize puts it in place.
// Objects are made from the inside out, since each provider takes the ones it relies on in its
// constructor.
Store::Graph Store::Wire(const StoreOptions& storeOptions,
                         const std::shared_ptr<Purchases::IPurchasesInternal>& purchases,
                         const std::shared_ptr<Platform::Analytics::IAnalytics>& analytics,
                         const std::shared_ptr<IPlatformIdentification>& identification,
                         const std::shared_ptr<IPlatformNetworking>& networking) const {
    auto analyticsSender = std::make_shared<Analytics::AnalyticsSender>(analytics, threading);

    // Adapters the game did not supply are replaced here, so the providers below receive an object
    // in every case.
    const auto charger = OrNull<Adapters::NullCharger>(storeOptions.Charger, logger);
    const auto converter = OrNull<Adapters::NullCurrencyConverter>(storeOptions.CurrencyConverter);
    const auto contentGiver = OrNull<Adapters::NullContentGiver>(storeOptions.ContentGiver, logger);
    const auto confirmationHook =
        OrNull<Adapters::NullConversionConfirmationHook>(storeOptions.ConversionConfirmationHook);
    const auto iapHook = OrNull<Adapters::NullCallIapToAcquireCurrencyHook>(storeOptions.CallIapToAcquireCurrencyHook);

    // One cache, encoder and route provider are shared by the whole graph, so the content that the
    // store provider caches is the content the purchase providers look products up in.
    auto cache = std::make_shared<Cache::StoreCache>();
    auto encoder = std::make_shared<Encoders::StoreEncoder>();
    auto routes = std::make_shared<Handlers::ServiceRouteProvider>(Handlers::ServiceRouteProvider::DefaultHost(),
                                                                   Handlers::ServiceRouteProvider::DefaultPort);

    auto claimProvider = std::make_shared<Providers::ClaimProductOrderProvider>(
        std::make_shared<Handlers::ClaimProductOrderHandler>(networking, routes), contentGiver, encoder, logger,
        analyticsSender);
    auto iapProvider = std::make_shared<Providers::PurchaseIapProvider>(
        identification, analyticsSender, cache, purchases, logger,
        std::make_shared<Handlers::PurchaseIapHandler>(networking, routes), threading);
    auto currencyProvider = std::make_shared<Providers::PurchaseUsingCurrencyProvider>(
        logger, std::make_shared<Handlers::PurchaseUsingCurrencyHandler>(networking, encoder, routes));
    // Joins the claim, real-money and currency providers made above, so it has to come after them;
    // the attempt provider in turn wraps this one.
    auto purchaseProvider = std::make_shared<Providers::PurchaseProvider>(
        charger, claimProvider, contentGiver, iapProvider, currencyProvider, cache, threading, nullptr, logger);
    auto attemptProvider = std::make_shared<Providers::AttemptPurchaseProvider>(
        analyticsSender, confirmationHook, iapHook, cache, charger, converter, purchaseProvider, logger, threading);

    // Filled by position, in the order in which PurchaseProviders declares its members.
    Providers::StoreProvider::PurchaseProviders providers{attemptProvider, claimProvider, iapProvider,
                                                          purchaseProvider, currencyProvider};
    auto storeProvider = std::make_shared<Providers::StoreProvider>(
        analyticsSender, logger, cache, std::make_shared<Handlers::StoreHandler>(networking, encoder, routes),
        std::move(providers), encoder);

    Graph wired;
    wired.storeProvider = storeProvider;
    wired.cache = cache;
    wired.attemptPurchase = std::make_shared<AttemptPurchaseInternal>(storeProvider->AttemptPurchaseProvider());
    wired.claimProductOrder = std::make_shared<ClaimProductOrderInternal>(storeProvider->ClaimProductOrderProvider());
    // Kept under its concrete provider as well, so that a failed start can dispose of it.
    wired.purchaseIapProvider = iapProvider;
    return wired;
}

// The second step of the start: each SKU of the content becomes a product configuration, and the
// purchases service is started with that list.
void Store::OnStoreContentReceived(const Entities::IReadOnlyStoreContent& content, const StoreOptions& storeOptions,
                                   const std::shared_ptr<Purchases::IPurchasesInternal>& purchases) {
    std::vector<Purchases::ProductConfiguration> configurations;
    configurations.reserve(content.ProductSkus.size());
    for (const auto& [sku, entry] : content.ProductSkus) {
        // A null entry counts as consumable.
        const bool nonConsumable = entry && entry->IsNonConsumable;
        configurations.emplace_back(sku, nonConsumable ? Purchases::ProductType::NonConsumableInAppPurchase
                                                       : Purchases::ProductType::ConsumableInAppPurchase);
    }
    // Set before the service is started, because its answer may arrive inside that call; set
    // afterwards, these lines would overwrite the result.
    isInitialized = false;
    initializing = true;
    const Purchases::PurchasesOptions options(std::move(configurations), nullptr,
                                              storeOptions.StartPurchaseTimeoutInSeconds());

    // The service may answer before it returns (a second start is refused at once).
    std::weak_ptr<Store> weak = weak_from_this();
    // The callback is handed to the service itself, so a strong pointer in it would keep the
    // service alive for as long as it held the callback.
    std::weak_ptr<Purchases::IPurchasesInternal> weakPurchases = purchases;
    purchases->Initialize(
        options, {EnabledServiceName},
        [weak, weakPurchases, storeOptions] {
            // Both must still exist: the store to take the result, the service to read the
            // products from.
            auto self = weak.lock();
            auto service = weakPurchases.lock();
            if (self && service) self->OnPurchasesStarted(storeOptions, *service);
        },
        [weak, storeOptions](const Purchases::PurchaseError& error) {
            if (auto self = weak.lock()) self->OnPurchasesFailed(storeOptions, error);
        });
}

void Store::OnPurchasesStarted(const StoreOptions& storeOptions, Purchases::IPurchasesInternal& purchases) {
    // Changed before the game is told, so that its StoreInitialized callback can already use the
    // store.
    isInitialized = true;
    initializing = false;

    Cache::LocalizedPriceMap prices;
    // A missing list is treated as an empty one; the merge then gets no prices and just logs a
    // warning. value_or returns the list by value, and the loop keeps that copy alive.
    for (const auto& product : purchases.GetProductsList().value_or(std::vector<Purchases::Product>{})) {
        auto price = std::make_shared<Entities::LocalizedPrice>();
        price->Sku = product.Sku();
        price->FormattedPrice = product.Price();
        price->PriceValue = product.PriceValue();
        price->CurrencyCode = product.CurrencyCode();
        logger->LogInfo(InInitialize("Localized price " + product.Price() + " found for SKU " + product.Sku() + "."));
        // If the service lists a SKU twice, the later product's price wins.
        prices[product.Sku()] = std::move(price);
    }
    // The content was cached in the first step, so the prices reach its products before the game's
    // callback runs.
    graph.storeProvider->SetLocalizedPrices(prices);

    logger->LogInfo(InInitialize("Purchases initialization succeeded."));
    logger->LogInfo(InInitialize("Store service was successfully initialized"));
    // StoreInitialized has three outcomes: a store without an error here, a store with an error
    // when purchases could not start, and a null store with an error when the content could not be
    // fetched.
    Call(*logger, storeOptions.StoreInitialized, std::shared_ptr<IStore>(shared_from_this()), std::optional<Error>());
}

void Store::OnPurchasesFailed(const StoreOptions& storeOptions, const Purchases::PurchaseError& error) {
    // Currency purchases, the catalogue and the orders need no real money.
    isInitialized = true;
    initializing = false;
    // The prefix joined to the error's name forms the code the game receives; the reason becomes
    // the message.
    const std::string code = PurchasesInitFailurePrefix + Purchases::ToString(error.Error());
    logger->LogInfo(InInitialize("Purchases initialization failed. Error={0}"), error.ToString());
    logger->LogError(InInitialize("Failed to initialize the Store service because Purchases initialization failed."));
    // The game gets a usable store together with the error, so a non-null store alone does not
    // mean that real-money purchases work.
    Call(*logger, storeOptions.StoreInitialized, std::shared_ptr<IStore>(shared_from_this()),
         std::optional<Error>(Error(code, error.Reason())));
}

void Store::OnStoreContentFailed(const StoreOptions& storeOptions, const Error& error) {
    // isInitialized is still false here, so clearing this flag opens Initialize for another
    // attempt.
    initializing = false;
    // Nothing of this attempt is reused; its real-money provider must not keep taking the
    // purchases service's pending purchases from the next one.
    if (graph.purchaseIapProvider) graph.purchaseIapProvider->Dispose();
    // Has to follow Dispose, which reaches the provider through the graph.
    graph = Graph{};
    logger->LogError(
        InInitialize("Failed to initialize the Store service because the Store content could not be fetched: {0}"),
        error.ToString());
    Call(*logger, storeOptions.StoreInitialized, std::shared_ptr<IStore>(), std::optional<Error>(error));
}

// Reports the state and logs a refusal, but throws nothing, so callers must act on the result. The
// graph's pointers are empty before the first start, and this check is what keeps the public
// methods from using them.
bool Store::AssertInitialized() const {
    if (isInitialized) return true;
    if (initializing) {
        logger->LogError("You're trying to access a Store feature but the Store is initializing");
    } else {
        logger->LogError("You're trying to access a Store feature but the Store is not initialized yet.");
    }
    return false;
}

// Runs the failure callback at once, on the caller's thread and before the public method returns.
void Store::RefuseNotInitialized(const StoreErrorCallback& failure) const {
    Call(*logger, failure, Errors::NotInitialized);
}

void Store::RequestStoreContent(StoreContentCallback success, StoreErrorCallback failure) {
    if (!AssertInitialized()) return RefuseNotInitialized(failure);
    // The provider caches the new content and applies the known localized prices to it before
    // success runs, so GetStoreContent returns the same catalogue from then on.
    graph.storeProvider->RequestStoreContent(std::move(success), std::move(failure));
}

std::shared_ptr<Entities::IReadOnlyStoreContent> Store::GetStoreContent() {
    // Reads the cache and sends no request; null is also the answer before the store is ready.
    if (!AssertInitialized()) return nullptr;
    return graph.cache->StoreContent();
}

void Store::RequestPendingOrders(OrdersCallback success, StoreErrorCallback failure) {
    if (!AssertInitialized()) return RefuseNotInitialized(failure);
    // Holds its own logger and callback and not the store, so the answer can be delivered after
    // the store is gone.
    auto received = [logger = logger, success = std::move(success)](
                        std::shared_ptr<Entities::IReadOnlyPendingOrders> pending) {
        Call(*logger, success, PlainOrders(*pending));
    };
    graph.storeProvider->RequestPendingOrders(std::move(received), std::move(failure));
}

std::optional<OrderList> Store::GetPendingOrders() {
    // No value means the store is not ready; an empty list means there are no pending orders.
    if (!AssertInitialized()) return std::nullopt;
    return PlainOrders(*graph.cache->PendingOrders());
}

void Store::ClaimPendingOrders(OrdersCallback success, StoreErrorCallback failure) {
    if (!AssertInitialized()) return RefuseNotInitialized(failure);
    // Runs when the fresh pending orders arrive. It copies what it needs from the graph, so it
    // does not depend on the store or on a later change of the graph.
    auto claimAll = [threading = threading, logger = logger, claimer = graph.claimProductOrder, success,
                     failure](std::shared_ptr<Entities::IReadOnlyPendingOrders> pending) {
        // Only the real-money orders are claimed; metagame orders in the same answer are left
        // alone. The list is a copy, so it stays fixed while claims complete.
        const std::vector<Entities::IapOrder> orders = pending->GetIapOrders();
        auto claims = std::make_shared<PendingClaims>(orders.size());
        // Reported on the main thread, once every claim has completed.
        auto report = [threading, logger, claims, success, failure] {
            threading->Dispatch(
                [logger, claims, success, failure] {
                    // One failed claim is enough for the failure callback, even if other claims
                    // succeeded; success receives the orders only when no claim failed.
                    if (auto error = claims->FirstError()) {
                        Call(*logger, failure, *error);
                    } else {
                        Call(*logger, success, claims->Orders());
                    }
                },
                kMain);
        };
        // With no orders no claim would ever complete, so the empty result is reported here.
        if (orders.empty()) return report();
        for (size_t i = 0; i < orders.size(); ++i) {
            // Made before the claim and captured by value, since the callback may run after this
            // loop and its list are gone.
            const Entities::Order plain = PlainOrder(orders[i]);
            claimer->ClaimProductOrder(
                orders[i], true,
                [claims, i, plain, report](std::shared_ptr<Entities::IReadOnlyContent>) {
                    // True for the last completion alone, so the report goes out once, provided
                    // each claim calls exactly one of its two callbacks, once.
                    if (claims->Complete(i, plain, std::nullopt)) report();
                },
                [claims, i, report](const Error& error) {
                    if (claims->Complete(i, std::nullopt, error)) report();
                });
        }
    };
    // claimAll already holds its own copy of failure, so the original can be moved. If the orders
    // cannot be fetched, that error goes to failure and no claim is made.
    graph.storeProvider->RequestPendingOrders(std::move(claimAll), std::move(failure));
}

void Store::Buy(const PurchaseParams& purchaseParams, PurchaseContentCallback success, StoreErrorCallback failure) {
    // Checked before the graph is touched; the product itself is looked up and judged further down
    // the purchase path.
    if (!AssertInitialized()) return RefuseNotInitialized(failure);
    graph.attemptPurchase->BuyProduct(purchaseParams, std::move(success), std::move(failure));
}

// Buys an offer passed in by the caller instead of a product named by id. The checks run in a
// fixed order: store state, null product, source and then the id, because the later ones read the
// product.
void Store::Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                PurchaseContentCallback success, StoreErrorCallback failure) {
    if (!AssertInitialized()) return RefuseNotInitialized(failure);
    if (!product) {
        logger->LogError("The offer product is null.");
        return Call(*logger, failure, Errors::ProductNotFound);
    }
    // The source must match exactly; a product from elsewhere is refused before any purchase
    // starts.
    if (product->Source != MonetizationToolsSource) {
        logger->LogError(
            "The product source is unsupported. The Store only accepts offers from Monetization Tools "
            "(VirovududedoVeruz).");
        return Call(*logger, failure, Errors::UnrecognizedSource);
    }
    // A mismatch is only logged and the purchase goes on with the product given: for an offer "a"
    // with parameters naming "b", "a" is bought.
    if (purchaseParams.ProductId != product->Id) {
        logger->LogWarning(
            "The offer product identifier does not match the product identifier from purchase parameters. The "
            "product identifier from purchase parameters will be ignored.");
    }
    // The product is moved away here, so every check that reads it has to stand above this line.
    graph.attemptPurchase->BuyProduct(std::move(product), purchaseParams, std::move(success), std::move(failure));
}

}  // namespace Orvane::Platform::Store
