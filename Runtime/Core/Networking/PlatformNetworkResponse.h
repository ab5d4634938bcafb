#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Networking {

// Why a call failed: the local refusal text, the failed result's name ("ConnectionError",
// "ProtocolError", "DataProcessingError") or the transport's error text.
struct NetworkResponseError {
    std::string Message;

    friend bool operator==(const NetworkResponseError&, const NetworkResponseError&) = default;
};

// What every caller of `SendRequest<T>` receives: the parsed answer, the raw body, the status,
// the failure and the parse failure side by side, so a refused call, a time-out, an HTTP error and
// an unreadable body can be told apart. Assembled by the HTTP client; callers only read it.
template <class T>
struct PlatformNetworkResponse {
    // A call refused before anything was sent.
    static constexpr std::int32_t RefusedStatusCode = -1;
    // The final attempt ran out of time.
    static constexpr std::int32_t TimeoutStatusCode = -2;

    // The body parsed into T; T's empty value when it could not be parsed or nothing was sent.
    T Data{};
    // The body as received (bytes); absent when nothing was sent.
    std::optional<std::string> RawData;
    // The final attempt's HTTP status, 0 when no answer arrived, -1 refused, -2 timed out.
    std::int32_t StatusCode = 0;
    // Present exactly when the call failed.
    std::optional<NetworkResponseError> Error;
    // Parsing the body into T failed; kept even when the call itself succeeded.
    ExceptionPtr DeserializationException;
};

// The read-only view callbacks receive.
template <class T>
using IPlatformNetworkResponse = const PlatformNetworkResponse<T>;

}  // namespace Orvane::Platform::Networking
