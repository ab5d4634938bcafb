#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Store/Handlers/PurchaseUsingCurrencyHandler.h"
#include "Runtime/Services/Store/Providers/IPurchaseUsingCurrencyProvider.h"

namespace Orvane::Platform::Store::Providers {

// Hands a currency purchase to its backend request; the backend's answer decides which callback
// runs.
class PurchaseUsingCurrencyProvider : public IPurchaseUsingCurrencyProvider {
public:
    PurchaseUsingCurrencyProvider(std::shared_ptr<Logging::IPlatformLogger> logger,
                                  std::shared_ptr<Handlers::IPurchaseUsingCurrencyHandler> handler)
        : logger(std::move(logger)), handler(std::move(handler)) {}

    void BuyProduct(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                    Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        if (logger) logger->LogDebug("Buying product " + product->Id + " using currencies.");
        handler->BuyProduct(*product, purchaseParams, std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Handlers::IPurchaseUsingCurrencyHandler> handler;
};

}  // namespace Orvane::Platform::Store::Providers
