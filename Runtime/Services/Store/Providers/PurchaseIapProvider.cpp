/*
 * Buys real-money products through the platform store, with the backend told of the intent first.
 * `BuyProduct` sets the pending flag and asks the handler; once that agrees,
 * `StartPlatformPurchase` adds a waiter to the SKU's `Slot` and calls the store. The slot is
 * completed by whichever comes first: the store's direct answer, a pending-purchase event or the
 * timeout. Its waiters then clear the flag and call back. Neither the flag nor the slot map has a
 * lock, so calls into `State` must not overlap. Callbacks hold `State` weakly and so do not
 * prolong its life.
 */
#include "Runtime/Services/Store/Providers/PurchaseIapProvider.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/Errors.h"
#include "engine/async/Cancellation.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Store::Providers {

using Utilities::Error;

namespace {

const Threading::DispatchOptions kMain(Threading::ThreadType::Main, false);

// A product without a price or SKU gives an empty string, not an error.
std::string SkuOf(const Entities::IReadOnlyProduct& product) {
    return product.Price && product.Price->Sku ? *product.Price->Sku : std::string();
}

// `Errors.PurchaseFailed` whose only metadata entry is "error" with the given text.
Error PurchaseFailedWith(std::string text) {
    Utilities::ErrorMetadata metadata;
    metadata.emplace("error", std::move(text));
    return Errors::PurchaseFailed.WithMetadata(std::move(metadata));
}

}  // namespace

// Kept apart from the provider and owned by a `shared_ptr`, so that answers arriving after the
// provider is gone can find that out through a `weak_ptr` instead of touching a destroyed object.
class PurchaseIapProvider::State : public std::enable_shared_from_this<State> {
public:
    using Waiter = std::function<void(const std::optional<Entities::IapOrder>&, const std::optional<Error>&)>;

    // One pending platform answer. It completes once; its waiters run then, in the order added.
    struct Slot {
        bool completed = false;
        std::vector<Waiter> waiters;
        // Cancelled by `Complete`, so an answer in time also calls off the timer.
        engine::CancellationSource timeout;
    };

    State(std::shared_ptr<IPlatformIdentification> identification,
          std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
          std::shared_ptr<Purchases::IPurchases> purchases, std::shared_ptr<Logging::IPlatformLogger> logger,
          std::shared_ptr<Handlers::IPurchaseIapHandler> handler,
          std::shared_ptr<Threading::IPlatformThreading> threading, std::int32_t timeoutMilliseconds)
        : identification(std::move(identification)),
          analyticsSender(std::move(analyticsSender)),
          purchases(std::move(purchases)),
          logger(std::move(logger)),
          handler(std::move(handler)),
          threading(std::move(threading)),
          timeoutMilliseconds(timeoutMilliseconds) {}

    void BuyProduct(const std::shared_ptr<Entities::IReadOnlyProduct>& product, const PurchaseParams& params,
                    OrderCallback success, Handlers::ErrorCallback failure);
    void Subscribe(const std::shared_ptr<Entities::IReadOnlyProduct>& product, const std::string& placement,
                   OrderCallback success, Handlers::ErrorCallback failure);
    void OnPurchaseEvent(const Purchases::Purchase* purchase);

    void SetPending(bool value);

    // True from before the intent is sent until the intent is refused or the platform purchase
    // completes, fails or times out.
    bool isIapPendingInSession = false;
    engine::Event<bool> pendingChanged;

private:
    struct PlatformPurchase {
        std::shared_ptr<Entities::IReadOnlyProduct> product;
        std::string sku;
        std::string location;
        std::map<std::string, std::string> payload;
        Analytics::Placement placement;  // sent with the started event; none for a subscription
        bool reportStart = true;
    };

    std::map<std::string, std::string> PlatformPayload(const Entities::IReadOnlyProduct& product) const;
    void StartPlatformPurchase(PlatformPurchase purchase, OrderCallback success, Handlers::ErrorCallback failure);
    std::shared_ptr<Slot> SlotFor(const std::string& sku);
    void ArmTimeout(const std::shared_ptr<Slot>& slot, const std::string& sku, const std::string& productId);
    static bool Complete(Slot& slot, const std::optional<Entities::IapOrder>& order, const std::optional<Error>& error);
    // The logger may be null; going through here spares the other methods the check.
    void Log(PlatformLogLevel level, const std::string& text) const {
        if (logger) logger->Log(level, text);
    }

    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
    std::shared_ptr<Purchases::IPurchases> purchases;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Handlers::IPurchaseIapHandler> handler;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::int32_t timeoutMilliseconds;
    // Open purchases by SKU. A waiter takes the entry out when its slot completes, so an SKU found
    // here normally still awaits its answer.
    std::map<std::string, std::shared_ptr<Slot>> buyCompletion;
};

void PurchaseIapProvider::State::BuyProduct(const std::shared_ptr<Entities::IReadOnlyProduct>& product,
                                            const PurchaseParams& params, OrderCallback success,
                                            Handlers::ErrorCallback failure) {
    if (product->IsSubscription) {
        if (failure) failure(Errors::SubscriptionsNotSupported);
        return;
    }
    const std::string sku = SkuOf(*product);
    analyticsSender->BuyProductStarted(sku, params.AnalyticsPlacement, product->Id);
    // The started event has already gone out at this point, so a purchase turned away here is
    // reported as started and then as concurrent.
    if (isIapPendingInSession) {
        analyticsSender->ConcurrentIapNotAllowed(sku, product->Id);
        if (failure) failure(Errors::ConcurrentIapPurchaseNotAllowed);
        return;
    }
    // Set before the handler is asked, so a second purchase is turned away even while the first is
    // still waiting for the backend.
    SetPending(true);
    Log(PlatformLogLevel::Debug, "Declaring Intent to buy product: " + product->Id + ", SKU: " + sku + ".");
    analyticsSender->CreateIntentionToBuySucceeded(sku, product->Id);

    PlatformPurchase purchase{product,
                              sku,
                              params.AnalyticsPlacement ? params.AnalyticsPlacement->Value() : "",
                              PlatformPayload(*product),
                              params.AnalyticsPlacement,
                              true};
    // The game's entries come last, so a game value under a platform key wins.
    if (params.CustomMetadata) {
        for (const auto& [key, value] : *params.CustomMetadata) purchase.payload[key] = value;
    }
    std::weak_ptr<State> weak = weak_from_this();
    auto intended = [weak, purchase, success, failure]() mutable {
        if (auto self = weak.lock()) self->StartPlatformPurchase(std::move(purchase), std::move(success), failure);
    };
    // The flag is cleared before `failure` runs, so the caller may start a new purchase from
    // inside that callback.
    auto refused = [weak, sku, productId = product->Id, failure](const Error& error) {
        if (auto self = weak.lock()) {
            self->SetPending(false);
            self->analyticsSender->CreateIntentionToBuyFailed(sku, productId, error.Code(), error.Message());
        }
        if (failure) failure(error);
    };
    handler->IntentToBuy(*product, sku, std::move(intended), std::move(refused));
}

// Goes straight to the platform store: no intent is sent, the pending flag is not consulted, and
// `reportStart` is false, so `IapStarted` is not sent.
void PurchaseIapProvider::State::Subscribe(const std::shared_ptr<Entities::IReadOnlyProduct>& product,
                                           const std::string& placement, OrderCallback success,
                                           Handlers::ErrorCallback failure) {
    StartPlatformPurchase({product, SkuOf(*product), placement, PlatformPayload(*product), nullptr, false},
                          std::move(success), std::move(failure));
}

std::map<std::string, std::string> PurchaseIapProvider::State::PlatformPayload(
    const Entities::IReadOnlyProduct& product) const {
    // Without a player the account id is sent as an empty string, so the key is present in either
    // case.
    const auto player = identification->Player();
    return {{CustomPayloadKeyProductId, product.Id},
            {CustomPayloadKeyTenantId, identification->TenantId()},
            {CustomPayloadKeyAccountId, player ? player->AccountId() : std::string()}};
}

void PurchaseIapProvider::State::StartPlatformPurchase(PlatformPurchase purchase, OrderCallback success,
                                                       Handlers::ErrorCallback failure) {
    const auto slot = SlotFor(purchase.sku);
    if (purchase.reportStart) {
        analyticsSender->IapStarted(purchase.sku, purchase.product->Id, purchase.placement);
    }
    // The waiter is in place before the platform is asked, so an answer given at once is not lost.
    std::weak_ptr<State> weak = weak_from_this();
    // `slotId` serves only for comparing addresses. Capturing the `shared_ptr` instead would make
    // the slot own itself through its waiter.
    slot->waiters.push_back(
        [weak, slotId = slot.get(), sku = purchase.sku, productId = purchase.product->Id, success, failure](
            const std::optional<Entities::IapOrder>& order, const std::optional<Error>& error) {
            if (auto self = weak.lock()) {
                const auto it = self->buyCompletion.find(sku);
                // The address check matters when two subscriptions share a slot: the first one's
                // callback may start the same SKU again and put a new slot in the map, which the
                // second waiter must leave in place.
                if (it != self->buyCompletion.end() && it->second.get() == slotId) self->buyCompletion.erase(it);
                self->SetPending(false);
            }
            if (error) {
                if (failure) failure(*error);
                return;
            }
            // An order from a pending-purchase event does not name the product; the waiting purchase does.
            Entities::IapOrder completed = *order;
            if (completed.ProductId.empty()) completed.ProductId = productId;
            if (success) success(completed);
        });
    // Has to come after the waiter is added: `ArmTimeout` takes a count of 1 to mean a new slot
    // and starts the timer only then.
    ArmTimeout(slot, purchase.sku, purchase.product->Id);

    // Holds the slot itself, so an answer after the timeout still finds a valid object; `Complete`
    // then returns false and the waiters do not run again.
    auto bought = [weak, slot, productId = purchase.product->Id](const Purchases::Purchase& p) {
        if (auto self = weak.lock()) self->analyticsSender->IapSucceeded(p.Sku(), productId, p.OrderId());
        Entities::IapOrder order;
        order.TransactionId = p.OrderId();
        order.Sku = p.Sku();
        order.ProductId = productId;
        Complete(*slot, order, std::nullopt);
    };
    auto failed = [weak, slot, sku = purchase.sku,
                   productId = purchase.product->Id](const Purchases::PurchaseError& e) {
        // The store's reason is preferred; the full text of the error stands in when the reason is
        // empty.
        const Error error = PurchaseFailedWith(e.Reason().empty() ? e.ToString() : e.Reason());
        if (auto self = weak.lock())
            self->analyticsSender->IapFailed(sku, productId, "", error.Code(), error.Message());
        Complete(*slot, std::nullopt, error);
    };
    purchases->Buy(Purchases::PurchaseParams(purchase.sku, purchase.location, std::move(purchase.payload)),
                   Purchases::PurchaseSuccess(std::move(bought)), Purchases::PurchaseFailure(std::move(failed)));
}

// Gives a second request for an SKU the slot that is still open, so one answer serves both. A
// missing or completed slot is replaced, since a completed one would not run new waiters.
std::shared_ptr<PurchaseIapProvider::State::Slot> PurchaseIapProvider::State::SlotFor(const std::string& sku) {
    auto& slot = buyCompletion[sku];
    if (!slot || slot->completed) slot = std::make_shared<Slot>();
    return slot;
}

void PurchaseIapProvider::State::ArmTimeout(const std::shared_ptr<Slot>& slot, const std::string& sku,
                                            const std::string& productId) {
    if (slot->waiters.size() > 1) return;  // a shared slot already has its time limit
    std::weak_ptr<State> weakState = weak_from_this();
    std::weak_ptr<Slot> weakSlot = slot;
    // Integer division, for the message only: a limit of 90500 ms reads as 90 s, and one below
    // 1000 ms as 0 s.
    auto expire = [weakState, weakSlot, sku, productId, seconds = timeoutMilliseconds / 1000] {
        const auto slot = weakSlot.lock();
        // Covers a timer that still runs although the slot was completed or has been destroyed.
        if (!slot || slot->completed) return;
        const Error error = PurchaseFailedWith("The platform store gave no answer within " + std::to_string(seconds) +
                                               " s; the purchase was given up.");
        if (auto self = weakState.lock()) {
            self->Log(PlatformLogLevel::Warn, "IAP for sku " + sku + " got no answer from the platform store in time.");
            self->analyticsSender->IapFailed(sku, productId, "", error.Code(), error.Message());
        }
        // Runs even when `State` is gone, so the caller still hears that the purchase was given
        // up.
        Complete(*slot, std::nullopt, error);
    };
    threading->DispatchAfter(timeoutMilliseconds, std::move(expire), kMain, slot->timeout.Token());
}

// Just one of `order` and `error` must be set, because a waiter without an error reads the order
// unchecked. The caller has to hold the slot by `shared_ptr`, since the waiters remove it from the
// map. Returns false, and changes nothing, for a slot already completed.
bool PurchaseIapProvider::State::Complete(Slot& slot, const std::optional<Entities::IapOrder>& order,
                                          const std::optional<Error>& error) {
    if (slot.completed) return false;
    // Marked before the waiters run, so a waiter that leads back here cannot run them twice, and
    // one that buys the same SKU again gets a new slot.
    slot.completed = true;
    slot.timeout.Cancel();
    const auto waiters = std::move(slot.waiters);
    slot.waiters.clear();
    for (const auto& waiter : waiters) waiter(order, error);
    return true;
}

// Answers an open purchase from a pending-purchase event. A null purchase or an empty SKU cannot
// be matched to a slot and is only logged.
void PurchaseIapProvider::State::OnPurchaseEvent(const Purchases::Purchase* purchase) {
    if (purchase == nullptr || purchase->Sku().empty()) {
        Log(PlatformLogLevel::Error, "IAP purchase event got a null response");
        return;
    }
    const auto it = buyCompletion.find(purchase->Sku());
    // Also reached when an event comes after the timeout, because the waiter has by then removed
    // the entry; the event is logged and no callback runs.
    if (it == buyCompletion.end()) {
        Log(PlatformLogLevel::Warn, "IAP Purchase Event completed for sku that was never request: " + purchase->Sku());
        return;
    }
    Entities::IapOrder order;
    order.TransactionId = purchase->OrderId();
    order.Sku = purchase->Sku();
    const auto slot = it->second;  // completing removes it from the map
    if (!Complete(*slot, order, std::nullopt)) {
        Log(PlatformLogLevel::Warn,
            "Trying to set purchase completion results more than once. This is an unexpected behaviour and could "
            "either be due to library misuse or internal bug. It should be investigated.");
    }
}

// The flag changes at once, while the handlers are told through the dispatcher with the value
// captured here. If true and then false are set before the dispatches run, a handler may get true
// while the flag already reads false. Setting the same value again raises nothing.
void PurchaseIapProvider::State::SetPending(bool value) {
    if (isIapPendingInSession == value) return;
    isIapPendingInSession = value;
    std::weak_ptr<State> weak = weak_from_this();
    threading->Dispatch(
        [weak, value] {
            if (auto self = weak.lock()) self->pendingChanged.Raise(value);
        },
        kMain);
}

// `purchases` is copied into `State` rather than moved, because the body still needs it to
// subscribe; it must not be null.
PurchaseIapProvider::PurchaseIapProvider(std::shared_ptr<IPlatformIdentification> identification,
                                         std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender,
                                         std::shared_ptr<Cache::IStoreCache>,
                                         std::shared_ptr<Purchases::IPurchases> purchases,
                                         std::shared_ptr<Logging::IPlatformLogger> logger,
                                         std::shared_ptr<Handlers::IPurchaseIapHandler> handler,
                                         std::shared_ptr<Threading::IPlatformThreading> threading,
                                         std::int32_t platformAnswerTimeoutMilliseconds)
    : state(std::make_shared<State>(std::move(identification), std::move(analyticsSender), purchases, std::move(logger),
                                    std::move(handler), std::move(threading), platformAnswerTimeoutMilliseconds)) {
    std::weak_ptr<State> weak = state;
    pendingPurchases = purchases->PendingPurchaseSucceeded([weak](const Purchases::Purchase& purchase) {
        if (auto self = weak.lock()) self->OnPurchaseEvent(&purchase);
    });
}

engine::Subscription PurchaseIapProvider::OnIapPendingInSessionChanged(std::function<void(bool)> handler) {
    return state->pendingChanged.Subscribe(std::move(handler));
}

// Reads the flag directly, so it can be ahead of the change event.
bool PurchaseIapProvider::IsIapPendingInSession() const { return state->isIapPendingInSession; }

void PurchaseIapProvider::BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product,
                                     const PurchaseParams& purchaseParams, OrderCallback success,
                                     Handlers::ErrorCallback failure) {
    state->BuyProduct(product, purchaseParams, std::move(success), std::move(failure));
}

void PurchaseIapProvider::Subscribe(std::shared_ptr<Entities::IReadOnlyProduct> product, const std::string& placement,
                                    OrderCallback success, Handlers::ErrorCallback failure) {
    state->Subscribe(product, placement, std::move(success), std::move(failure));
}

// Takes the same path as the subscribed event, and null is accepted and logged.
void PurchaseIapProvider::IapOnPurchaseEvent(const Purchases::Purchase* purchase) { state->OnPurchaseEvent(purchase); }

}  // namespace Orvane::Platform::Store::Providers
