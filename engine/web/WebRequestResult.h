#pragma once

#include <cstdint>

namespace engine {

// How a web request ended. `InProgress` until its completion has run on the main thread.
enum class WebRequestResult : int32_t {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,       // no usable answer: refused, unresolved, dropped, timed out, aborted
    ProtocolError = 3,         // the server answered with a 4xx or 5xx status
    DataProcessingError = 4,   // the answer arrived but its handler could not take it
};

// The result's name as callers print it ("Success", "ConnectionError", ...).
const char* ToString(WebRequestResult result);

// The error text of a reply refused for passing the request's size limit (a data-processing error).
inline constexpr const char* ResponseTooLargeError = "Response exceeds the size limit";

}  // namespace engine
