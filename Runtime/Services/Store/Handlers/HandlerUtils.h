#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Store::Handlers {

using ErrorCallback = std::function<void(const Utilities::Error&)>;
// What a purchase or a claim gives the player.
using ContentCallback = std::function<void(std::shared_ptr<Entities::IReadOnlyContent>)>;

// Turns a failed answer of the store backend into the store's one request error: code
// "ResponseError", the network error's message, and the metadata "statusCode", "response" (the
// raw body as text, or no value without a body) and, only when the body could not be decoded,
// "deserializationException".
class HandlerUtils {
public:
    static constexpr const char* ResponseErrorCode = "ResponseError";

    // None when the answer carries no error.
    template <class T>
    static std::optional<Utilities::Error> ConvertResponseErrorToStoreError(
        Networking::IPlatformNetworkResponse<T>& response) {
        if (!response.Error) return std::nullopt;
        return ResponseError(response.Error->Message, response.StatusCode, response.RawData,
                             response.DeserializationException);
    }

    // The same error for an answer that succeeded without the part the store asked for (`part`,
    // the member's JSON name): an empty or unreadable body is a failed request, not an empty one.
    template <class T>
    static Utilities::Error ConvertMissingPartToStoreError(Networking::IPlatformNetworkResponse<T>& response,
                                                           const std::string& part) {
        return ResponseError("The store backend's answer holds no " + part, response.StatusCode, response.RawData,
                             response.DeserializationException);
    }

    // Sends the route's request with `body` (nullptr for none) and nothing else of its own (no
    // query, headers or options), and hands the answer's `part` to `deliver`; a failed answer, or
    // one without that part, goes to `failure` when given.
    template <class Response, class Part, class Body = std::nullptr_t>
    static void RequestPart(IPlatformNetworking& networking, const ServiceRoute& route, const Body& body,
                            std::optional<Part> Response::*part, std::string partName,
                            std::function<void(const Part&)> deliver, ErrorCallback failure) {
        networking.SendRequest<Response>(
            route.Method, route.Path, std::nullopt, body, std::nullopt, std::nullopt,
            [part, partName = std::move(partName), deliver = std::move(deliver),
             failure = std::move(failure)](Networking::IPlatformNetworkResponse<Response>& response) {
                if (auto error = ConvertResponseErrorToStoreError(response)) {
                    if (failure) failure(*error);
                } else if (!(response.Data.*part)) {
                    if (failure) failure(ConvertMissingPartToStoreError(response, partName));
                } else {
                    deliver(*(response.Data.*part));
                }
            });
    }

    // The same for a route whose answer body is not read: only failed or not.
    template <class Response, class Body>
    static void RequestDone(IPlatformNetworking& networking, const ServiceRoute& route, const Body& body,
                            std::function<void()> success, ErrorCallback failure,
                            std::optional<Networking::PlatformNetworkingOptions> options = std::nullopt) {
        networking.SendRequest<Response>(
            route.Method, route.Path, std::move(options), body, std::nullopt, std::nullopt,
            [success = std::move(success),
             failure = std::move(failure)](Networking::IPlatformNetworkResponse<Response>& response) {
                if (auto error = ConvertResponseErrorToStoreError(response)) {
                    if (failure) failure(*error);
                } else if (success) {
                    success();
                }
            });
    }

    // A product counts as an offer when its source is set and is not the text "undefined".
    static bool IsOffer(const Entities::IReadOnlyProduct& product) {
        return !product.Source.empty() && product.Source != Undefined;
    }
    // The product's offer id, or "undefined" without one.
    static std::string OfferIdOf(const Entities::IReadOnlyProduct& product) {
        return product.OfferId.empty() ? Undefined : product.OfferId;
    }

private:
    static constexpr const char* Undefined = "undefined";

    static Utilities::Error ResponseError(const std::string& message, std::int32_t statusCode,
                                          const std::optional<std::string>& rawData,
                                          const ExceptionPtr& deserializationException);
};

}  // namespace Orvane::Platform::Store::Handlers
