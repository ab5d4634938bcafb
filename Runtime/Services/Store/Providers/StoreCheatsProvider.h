/*
 * Declares the provider through which subscription cheats reach the backend. Callers depend on the
 * provider interface, while the class behind it holds the logger and the store cheats handler that
 * its four operations work with.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Store/Handlers/StoreCheatsHandler.h"

namespace Orvane::Platform::Store::Providers {

// Adds no members to the handler layer's interface; it gives providers a type of their own, so
// code that asks for a provider cannot be handed a bare handler by mistake.
class IStoreCheatsProvider : public Handlers::ISubscriptionCheats {};

// Logs each subscription change at debug level, then hands it to the backend request.
class StoreCheatsProvider : public IStoreCheatsProvider {
public:
    // Inside the initializers the names mean the parameters, which are moved into the members.
    StoreCheatsProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                        std::shared_ptr<Handlers::IStoreCheatsHandler> handler)
        : logger(std::move(logger)), handler(std::move(handler)) {}

    void Subscribe(const std::string& sku, std::function<void()> success, Handlers::ErrorCallback failure) override;
    void RenewSubscription(const std::string& transactionId, std::function<void()> success,
                           Handlers::ErrorCallback failure) override;
    void EndSubscription(const std::string& transactionId, std::function<void()> success,
                         Handlers::ErrorCallback failure) override;
    void RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                             Handlers::ErrorCallback failure) override;

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Handlers::IStoreCheatsHandler> handler;
};

}  // namespace Orvane::Platform::Store::Providers
