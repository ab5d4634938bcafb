#include "Runtime/Services/Store/Handlers/StoreHandler.h"

#include <optional>
#include <string>

#include "Runtime/Services/Store/API/Models/Order.h"
#include "Runtime/Services/Store/Handlers/HandlerUtils.h"

namespace Orvane::Platform::Store::Handlers {

namespace Models = API::Models;

namespace {

// Sends the route's request bare (no body, query, headers or options of its own) and hands the
// answer's `part` to `deliver`; a failed answer, or one without that part, goes to `failure`.
template <class Response, class Part>
void Request(IPlatformNetworking& networking, const ServiceRoute& route, std::optional<Part> Response::*part,
             std::string partName, std::function<void(const Part&)> deliver, ErrorCallback failure) {
    networking.SendRequest<Response>(
        route.Method, route.Path, std::nullopt, nullptr, std::nullopt, std::nullopt,
        [part, partName = std::move(partName), deliver = std::move(deliver),
         failure = std::move(failure)](Networking::IPlatformNetworkResponse<Response>& response) {
            if (auto error = HandlerUtils::ConvertResponseErrorToStoreError(response)) {
                if (failure) failure(*error);
            } else if (!(response.Data.*part)) {
                if (failure) failure(HandlerUtils::ConvertMissingPartToStoreError(response, partName));
            } else {
                deliver(*(response.Data.*part));
            }
        });
}

}  // namespace

void StoreHandler::RequestPendingOrders(std::function<void(std::shared_ptr<Entities::PendingOrders>)> success,
                                        ErrorCallback failure) {
    auto deliver = [encoder = encoder, success = std::move(success)](const std::vector<Models::Order>& orders) {
        if (success) success(encoder->ToEntity(orders));
    };
    Request(*networking, routeProvider->GetPendingOrdersRoute(), &Models::GetPendingOrdersResponse::Orders, "orders",
            std::function<void(const std::vector<Models::Order>&)>(std::move(deliver)), std::move(failure));
}

void StoreHandler::RequestStoreContent(std::function<void(const Models::StoreContent&)> success,
                                       ErrorCallback failure) {
    auto deliver = [success = std::move(success)](const Models::StoreContent& content) {
        if (success) success(content);
    };
    Request(*networking, routeProvider->GetStoreContentRoute(), &Models::GetStoreContentResponse::StoreContent,
            "storeContent", std::function<void(const Models::StoreContent&)>(std::move(deliver)), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
