#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Core/Utilities/Error.h"

namespace Orvane::Platform::Store::Handlers {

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

private:
    static Utilities::Error ResponseError(const std::string& message, std::int32_t statusCode,
                                          const std::optional<std::string>& rawData,
                                          const ExceptionPtr& deserializationException);
};

}  // namespace Orvane::Platform::Store::Handlers
