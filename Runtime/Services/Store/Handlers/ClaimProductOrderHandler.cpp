/*
 * Sends the claim for one real-money order and passes on the content from the answer, leaving the
 * sorting of failures to `HandlerUtils::RequestPart`.
 */
#include "Runtime/Services/Store/Handlers/ClaimProductOrderHandler.h"

#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"

namespace Orvane::Platform::Store::Handlers {

void ClaimProductOrderHandler::ClaimProductOrder(const Entities::IReadOnlyIapOrder& order,
                                                 std::function<void(const API::Models::Content&)> success,
                                                 ErrorCallback failure) {
    const API::Service::ClaimIapOrderRequest body{order.TransactionId, order.ProductId};
    // `RequestPart` calls its deliver function unchecked, and calling an empty `std::function`
    // throws, so the test for a missing success callback sits here. `failure` needs no wrapper, as
    // it is tested there.
    auto deliver = [success = std::move(success)](const API::Models::Content& content) {
        if (success) success(content);
    };
    HandlerUtils::RequestPart(*networkClient, storeServiceRouter->ClaimProductOrderRoute(), body,
                              &API::Service::ClaimIapOrderResponse::Content, "content",
                              std::function<void(const API::Models::Content&)>(std::move(deliver)), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
