#include "Runtime/Services/Store/Providers/StoreCheatsProvider.h"

namespace Orvane::Platform::Store::Providers {

void StoreCheatsProvider::Subscribe(const std::string& sku, std::function<void()> success,
                                    Handlers::ErrorCallback failure) {
    logger->LogDebug("Subscribing " + sku + " on server.");
    handler->Subscribe(sku, std::move(success), std::move(failure));
}

void StoreCheatsProvider::RenewSubscription(const std::string& transactionId, std::function<void()> success,
                                            Handlers::ErrorCallback failure) {
    logger->LogDebug("Renewing subscription " + transactionId + " on server.");
    handler->RenewSubscription(transactionId, std::move(success), std::move(failure));
}

void StoreCheatsProvider::EndSubscription(const std::string& transactionId, std::function<void()> success,
                                          Handlers::ErrorCallback failure) {
    logger->LogDebug("Ending subscription " + transactionId + " on server.");
    handler->EndSubscription(transactionId, std::move(success), std::move(failure));
}

void StoreCheatsProvider::RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                                              Handlers::ErrorCallback failure) {
    logger->LogDebug("Restoring subscription " + transactionId + " on server.");
    handler->RestoreSubscription(transactionId, std::move(success), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Providers
