/*
 * Lets store code report its steps through an interface and forwards them to the analytics
 * service. Callers of IAnalyticsSender deal only in ids, texts and entities; the protobuf messages
 * stay behind the private Send of AnalyticsSender. Each call reports one event and keeps nothing
 * for the next, so no order of calls is enforced here: a caller that wants a started event
 * followed by its outcome has to make both calls itself.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Store/AnalyticsPlacement.h"
#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::Analytics {

using Placement = std::shared_ptr<const AnalyticsPlacement>;

// The store's purchase funnel as analytics events, one event message per step. Callable from any
// thread; nothing is reported back. An absent text (a missing placement, reason or SKU) is sent
// as the empty text, which leaves the field out of the event's parameters.
class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;

    // In the events that carry a purchase id, the product id comes just before it. Both are
    // strings, so a swapped pair compiles and is sent under the wrong fields.
    virtual void BuyProductAttempted(const std::string& productId, const std::string& purchaseId,
                                     const Placement& placement) = 0;
    // The flag and the supplementary product id are not checked against each other; the caller has
    // to keep them consistent.
    virtual void BuyProductSucceeded(bool convertedCurrencies, const std::string& productId,
                                     const std::string& purchaseId, const Placement& placement,
                                     const std::optional<std::string>& supplementaryIapProductId) = 0;
    // Takes one optional reason, where the claim, intention and IAP failures take an error code
    // and a reason.
    virtual void BuyProductFailed(const std::string& productId, const std::string& purchaseId,
                                  const Placement& placement, const std::optional<std::string>& reason) = 0;
    // Only the ids of the products are sent, and they are read before the call returns, so the
    // content may change or go away afterwards.
    virtual void StoreContentUpdated(const Entities::IReadOnlyStoreContent& storeContent) = 0;
    // content may be null and currencyCost absent or empty; the event is sent in each case.
    // skuReferencePrice is passed on as a bare number, with no currency beside it.
    virtual void PurchaseInfo(const std::string& productId, const std::string& purchaseId,
                              const std::optional<std::string>& sku, const std::string& transactionId,
                              const std::shared_ptr<Entities::IReadOnlyContent>& content,
                              const std::optional<Entities::CurrencyAmounts>& currencyCost,
                              double skuReferencePrice) = 0;
    // Four strings in a row: order, SKU, product, transaction. The compiler cannot catch a mix-up,
    // so the three claim events keep the same order.
    virtual void ClaimProductOrderStarted(const std::string& orderId, const std::string& sku,
                                          const std::string& productId, const std::string& transactionId) = 0;
    virtual void ClaimProductOrderSucceeded(const std::string& orderId, const std::string& sku,
                                            const std::string& productId, const std::string& transactionId) = 0;
    virtual void ClaimProductOrderFailed(const std::string& orderId, const std::string& sku,
                                         const std::string& productId, const std::string& transactionId,
                                         const std::string& errorCode, const std::string& errorReason) = 0;
    // The SKU leads and the product id comes last, with the placement between them, while
    // IapStarted puts the placement last. The placement has its own type, so misplacing it does
    // not compile; swapping the two ids does.
    virtual void BuyProductStarted(const std::string& sku, const Placement& placement,
                                   const std::string& productId) = 0;
    virtual void ConcurrentIapNotAllowed(const std::string& sku, const std::string& productId) = 0;
    virtual void CreateIntentionToBuySucceeded(const std::string& sku, const std::string& productId) = 0;
    virtual void CreateIntentionToBuyFailed(const std::string& sku, const std::string& productId,
                                            const std::string& errorCode, const std::string& errorReason) = 0;
    virtual void IapStarted(const std::string& sku, const std::string& productId, const Placement& placement) = 0;
    virtual void IapSucceeded(const std::string& sku, const std::string& productId,
                              const std::string& transactionId) = 0;
    // transactionId is not optional, so a caller that has none passes an empty text.
    virtual void IapFailed(const std::string& sku, const std::string& productId, const std::string& transactionId,
                           const std::string& errorCode, const std::string& errorReason) = 0;
    // The SKU list travels in this event only; the two outcome events below do not say which SKUs
    // were meant.
    virtual void InitializeIap(const std::vector<std::string>& skus) = 0;
    virtual void IapInitializationSucceeded() = 0;
    virtual void IapInitializationFailed(const std::string& errorCode, const std::string& errorReason) = 0;
};

// Builds each message on the calling thread and hands it to the analytics service on the main
// thread, in dispatch order.
class AnalyticsSender : public IAnalyticsSender {
public:
    // Neither pointer may be null, as Send uses both without a check. A null analytics would not
    // show in the reporting call itself but only when the closure runs on the main thread.
    AnalyticsSender(std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                    std::shared_ptr<Threading::IPlatformThreading> threading)
        : analytics(std::move(analytics)), threading(std::move(threading)) {}

    void BuyProductAttempted(const std::string& productId, const std::string& purchaseId,
                             const Placement& placement) override;
    void BuyProductSucceeded(bool convertedCurrencies, const std::string& productId, const std::string& purchaseId,
                             const Placement& placement,
                             const std::optional<std::string>& supplementaryIapProductId) override;
    void BuyProductFailed(const std::string& productId, const std::string& purchaseId, const Placement& placement,
                          const std::optional<std::string>& reason) override;
    // Reads the content without a lock, so no other thread may change it during the call.
    void StoreContentUpdated(const Entities::IReadOnlyStoreContent& storeContent) override;
    void PurchaseInfo(const std::string& productId, const std::string& purchaseId,
                      const std::optional<std::string>& sku, const std::string& transactionId,
                      const std::shared_ptr<Entities::IReadOnlyContent>& content,
                      const std::optional<Entities::CurrencyAmounts>& currencyCost,
                      double skuReferencePrice) override;
    void ClaimProductOrderStarted(const std::string& orderId, const std::string& sku, const std::string& productId,
                                  const std::string& transactionId) override;
    void ClaimProductOrderSucceeded(const std::string& orderId, const std::string& sku, const std::string& productId,
                                    const std::string& transactionId) override;
    void ClaimProductOrderFailed(const std::string& orderId, const std::string& sku, const std::string& productId,
                                 const std::string& transactionId, const std::string& errorCode,
                                 const std::string& errorReason) override;
    void BuyProductStarted(const std::string& sku, const Placement& placement, const std::string& productId) override;
    void ConcurrentIapNotAllowed(const std::string& sku, const std::string& productId) override;
    void CreateIntentionToBuySucceeded(const std::string& sku, const std::string& productId) override;
    void CreateIntentionToBuyFailed(const std::string& sku, const std::string& productId,
                                    const std::string& errorCode, const std::string& errorReason) override;
    void IapStarted(const std::string& sku, const std::string& productId, const Placement& placement) override;
    void IapSucceeded(const std::string& sku, const std::string& productId, const std::string& transactionId) override;
    void IapFailed(const std::string& sku, const std::string& productId, const std::string& transactionId,
                   const std::string& errorCode, const std::string& errorReason) override;
    void InitializeIap(const std::vector<std::string>& skus) override;
    void IapInitializationSucceeded() override;
    void IapInitializationFailed(const std::string& errorCode, const std::string& errorReason) override;

private:
    // Hands the finished message over on the main thread; it is not touched here afterwards.
    void Send(std::shared_ptr<const google::protobuf::Message> message);

    // Shared, because each dispatched closure takes its own reference and may run after this
    // sender is gone.
    std::shared_ptr<Platform::Analytics::IAnalytics> analytics;
    // No method reassigns either pointer, so reports from several threads can read them without a
    // lock.
    std::shared_ptr<Threading::IPlatformThreading> threading;
};

}  // namespace Orvane::Platform::Store::Analytics
