/*
 * Requests the player's pending orders and the catalogue, each with a GET without a body. Orders
 * pass through the encoder before delivery, while the catalogue is handed over as the backend's
 * model. The route provider gets no default here and is dereferenced directly, so it must not be
 * null.
 */
#include "Runtime/Services/Store/Handlers/StoreHandler.h"

#include <optional>
#include <string>

#include "Runtime/Services/Store/API/Models/Order.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"

namespace Orvane::Platform::Store::Handlers {

namespace Models = API::Models;

void StoreHandler::RequestPendingOrders(std::function<void(std::shared_ptr<Entities::PendingOrders>)> success,
                                        ErrorCallback failure) {
    // The lambda shares ownership of the encoder, which therefore stays alive until the answer has
    // been handled.
    auto deliver = [encoder = encoder, success = std::move(success)](const std::vector<Models::Order>& orders) {
        if (success) success(encoder->ToEntity(orders));
    };
    HandlerUtils::RequestPart(
        *networking, routeProvider->GetPendingOrdersRoute(), nullptr, &Models::GetPendingOrdersResponse::Orders,
        "orders", std::function<void(const std::vector<Models::Order>&)>(std::move(deliver)), std::move(failure));
}

void StoreHandler::RequestStoreContent(std::function<void(const Models::StoreContent&)> success,
                                       ErrorCallback failure) {
    // The wrapper exists for the check: calling an empty std::function would throw
    // std::bad_function_call.
    auto deliver = [success = std::move(success)](const Models::StoreContent& content) {
        if (success) success(content);
    };
    HandlerUtils::RequestPart(*networking, routeProvider->GetStoreContentRoute(), nullptr,
                              &Models::GetStoreContentResponse::StoreContent, "storeContent",
                              std::function<void(const Models::StoreContent&)>(std::move(deliver)), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
