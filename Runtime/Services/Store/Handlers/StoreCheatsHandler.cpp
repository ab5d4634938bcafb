/*
 * Sends the four subscription changes to the store backend. Each method pairs one route with its
 * own request body and leaves the request to a shared send step. Subscribing names a SKU, while
 * renewing, ending and restoring name the transaction id of a subscription.
 */
#include "Runtime/Services/Store/Handlers/StoreCheatsHandler.h"

#include "Runtime/Services/Store/API/Models/Empty.h"
#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"

namespace Orvane::Platform::Store::Handlers {

namespace Service = API::Service;

void StoreCheatsHandler::Subscribe(const std::string& sku, std::function<void()> success, ErrorCallback failure) {
    Send(storeServiceRouter->SubscribeRoute(), Service::CreateSubscriptionRequest{sku}, std::move(success),
         std::move(failure));
}

// The renew, end and restore bodies are each built from a single string, and the send step accepts
// any body with any route. The compiler therefore won't notice a body paired with the wrong route;
// keep the two in step when editing.
void StoreCheatsHandler::RenewSubscription(const std::string& transactionId, std::function<void()> success,
                                           ErrorCallback failure) {
    Send(storeServiceRouter->RenewRoute(), Service::RenewSubscriptionRequest{transactionId}, std::move(success),
         std::move(failure));
}

void StoreCheatsHandler::EndSubscription(const std::string& transactionId, std::function<void()> success,
                                         ErrorCallback failure) {
    Send(storeServiceRouter->CancelRoute(), Service::EndSubscriptionRequest{transactionId}, std::move(success),
         std::move(failure));
}

void StoreCheatsHandler::RestoreSubscription(const std::string& transactionId, std::function<void()> success,
                                             ErrorCallback failure) {
    Send(storeServiceRouter->RestoreRoute(), Service::RestoreSubscriptionRequest{transactionId}, std::move(success),
         std::move(failure));
}

// A template because each request has its own body type. It can be defined in the source file
// since it is private and its callers are all here.
template <class Body>
void StoreCheatsHandler::Send(const ServiceRoute& route, const Body& body, std::function<void()> success,
                              ErrorCallback failure) {
    // The default options are passed explicitly here, whereas the purchase intention requests
    // leave that argument out.
    HandlerUtils::RequestDone<API::Models::Empty>(*networkClient, route, body, std::move(success), std::move(failure),
                                                  Networking::PlatformNetworkingOptions::Default());
}

}  // namespace Orvane::Platform::Store::Handlers
