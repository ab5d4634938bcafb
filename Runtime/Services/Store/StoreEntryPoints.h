#pragma once

#include <memory>
#include <utility>

#include "Runtime/Services/Store/Providers/IAttemptPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IClaimProductOrderProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseIapProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseProvider.h"
#include "Runtime/Services/Store/Providers/IPurchaseUsingCurrencyProvider.h"

namespace Orvane::Platform::Store {

// The store's entry points into its purchase flows. Each record wraps one provider and forwards
// every call to it unchanged.

class IAttemptPurchase {
public:
    virtual ~IAttemptPurchase() = default;
    virtual void BuyProduct(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                            Handlers::ErrorCallback failure) = 0;
    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

class IClaimProductOrder {
public:
    virtual ~IClaimProductOrder() = default;
    virtual void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order, bool deliverContent,
                                   Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

class IPurchaseIap {
public:
    virtual ~IPurchaseIap() = default;
    virtual engine::Subscription OnIapPendingInSessionChanged(std::function<void(bool)> handler) = 0;
    virtual bool IsIapPendingInSession() const = 0;
    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            Providers::OrderCallback success, Handlers::ErrorCallback failure) = 0;
};

class IPurchase {
public:
    virtual ~IPurchase() = default;
    virtual void Buy(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                     Handlers::ErrorCallback failure) = 0;
};

class IPurchaseUsingCurrency {
public:
    virtual ~IPurchaseUsingCurrency() = default;
    virtual void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                            Handlers::ContentCallback success, Handlers::ErrorCallback failure) = 0;
};

class AttemptPurchaseInternal : public IAttemptPurchase {
public:
    explicit AttemptPurchaseInternal(std::shared_ptr<Providers::IAttemptPurchaseProvider> provider)
        : provider(std::move(provider)) {}

    void BuyProduct(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
                    Handlers::ErrorCallback failure) override {
        provider->BuyProduct(purchaseParams, std::move(success), std::move(failure));
    }
    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        provider->BuyProduct(std::move(product), purchaseParams, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IAttemptPurchaseProvider> provider;
};

class ClaimProductOrderInternal : public IClaimProductOrder {
public:
    explicit ClaimProductOrderInternal(std::shared_ptr<Providers::IClaimProductOrderProvider> provider)
        : provider(std::move(provider)) {}

    void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order, bool deliverContent,
                           Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        provider->ClaimProductOrder(order, deliverContent, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IClaimProductOrderProvider> provider;
};

// The in-progress flag is the provider's current one: a copy taken when the record was made would
// go stale with the first purchase.
class PurchaseIapInternal : public IPurchaseIap {
public:
    explicit PurchaseIapInternal(std::shared_ptr<Providers::IPurchaseIapProvider> provider)
        : provider(std::move(provider)) {}

    engine::Subscription OnIapPendingInSessionChanged(std::function<void(bool)> handler) override {
        return provider->OnIapPendingInSessionChanged(std::move(handler));
    }
    bool IsIapPendingInSession() const override { return provider->IsIapPendingInSession(); }
    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    Providers::OrderCallback success, Handlers::ErrorCallback failure) override {
        provider->BuyProduct(std::move(product), purchaseParams, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IPurchaseIapProvider> provider;
};

class PurchaseInternal : public IPurchase {
public:
    explicit PurchaseInternal(std::shared_ptr<Providers::IPurchaseProvider> provider) : provider(std::move(provider)) {}

    void Buy(const PurchaseParams& purchaseParams, Handlers::ContentCallback success,
             Handlers::ErrorCallback failure) override {
        provider->Buy(purchaseParams, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IPurchaseProvider> provider;
};

class PurchaseUsingCurrencyInternal : public IPurchaseUsingCurrency {
public:
    explicit PurchaseUsingCurrencyInternal(std::shared_ptr<Providers::IPurchaseUsingCurrencyProvider> provider)
        : provider(std::move(provider)) {}

    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        provider->BuyProduct(std::move(product), purchaseParams, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IPurchaseUsingCurrencyProvider> provider;
};

}  // namespace Orvane::Platform::Store
