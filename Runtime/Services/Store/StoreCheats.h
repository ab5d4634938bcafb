#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Runtime/Services/Store/Providers/StoreCheatsProvider.h"

namespace Orvane::Platform::Store {

// Creates, renews, ends and restores subscriptions straight at the store backend, without a
// platform purchase. Each call returns at once; one callback runs later, on the main thread, and a
// null one is skipped.
class IStoreCheats : public Handlers::ISubscriptionCheats {};

class StoreCheats : public IStoreCheats {
public:
    explicit StoreCheats(std::shared_ptr<Providers::IStoreCheatsProvider> storeCheatsProvider)
        : storeCheatsProvider(std::move(storeCheatsProvider)) {}

    void Subscribe(const std::string& sku, std::function<void()> success, Handlers::ErrorCallback failure) override {
        storeCheatsProvider->Subscribe(sku, std::move(success), std::move(failure));
    }
    void RenewSubscription(const std::string& transactionId, std::function<void()> success,
                           Handlers::ErrorCallback failure) override {
        storeCheatsProvider->RenewSubscription(transactionId, std::move(success), std::move(failure));
    }
    void EndSubscription(const std::string& transactionId, std::function<void()> success,
                         Handlers::ErrorCallback failure) override {
        storeCheatsProvider->EndSubscription(transactionId, std::move(success), std::move(failure));
    }
    void RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                             Handlers::ErrorCallback failure) override {
        storeCheatsProvider->RestoreSubscription(transactionId, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Providers::IStoreCheatsProvider> storeCheatsProvider;
};

}  // namespace Orvane::Platform::Store
