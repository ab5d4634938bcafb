/*
 * Forwards a client request to an engine web request and translates the finished engine request
 * into the client's response type. SendWebRequest wraps the caller's callback so that it receives
 * the result of ResponseOf rather than the engine object. Dispose ends the engine request first
 * and then drops the handlers that were set through this wrapper.
 */
#include "Runtime/Core/Networking/PlatformWebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/web/WebRequestResult.h"

namespace Orvane::Platform::Networking {
namespace {
constexpr const char* kTimeoutText = "Request timeout";

// Empty text counts as blank, because all_of holds for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

PlatformWebRequest::PlatformWebRequest() : PlatformWebRequest(engine::WebRequest::Create()) {}

PlatformWebRequest::PlatformWebRequest(std::shared_ptr<engine::WebRequest> request) : request(std::move(request)) {}

PlatformWebRequest::~PlatformWebRequest() = default;

void PlatformWebRequest::SetDownloadBuffer(std::shared_ptr<engine::DownloadHandler> value) {
    request->downloadHandler = std::move(value);
    // One flag covers both handlers, so after either setter runs, Dispose resets both pointers.
    ownsHandlers = true;
}

void PlatformWebRequest::SetUploadBody(std::shared_ptr<engine::UploadHandlerRaw> value) {
    request->uploadHandler = std::move(value);
    ownsHandlers = true;
}

PlatformWebRequestResponse PlatformWebRequest::ResponseOf(const engine::WebRequest& request) {
    PlatformWebRequestResponse response;
    response.data = request.text();
    response.statusCode = static_cast<std::int32_t>(request.responseCode());
    // For the three failure results the message is the result's name, not the engine's error text.
    // Any other result counts as an error only when the engine left a non-blank error text.
    switch (request.result()) {
        case engine::WebRequestResult::ConnectionError:
        case engine::WebRequestResult::ProtocolError:
        case engine::WebRequestResult::DataProcessingError:
            response.errorMessage = engine::ToString(request.result());
            response.isError = true;
            break;
        default:
            response.errorMessage = request.error();
            response.isError = !IsBlank(request.error());
            break;
    }
    // Read from the raw error text, apart from the switch: a ConnectionError with the text
    // "Request timeout" gives isError and isTimeout together, while errorMessage holds the
    // result's name.
    response.isTimeout = request.error() == kTimeoutText;
    response.isOverSizeLimit = request.error() == engine::ResponseTooLargeError;
    return response;
}

void PlatformWebRequest::SendWebRequest(ResponseCallback responseCallback) {
    // The lambda owns the callback and does not capture this wrapper, so completion never touches
    // the wrapper's members. An empty callback is allowed.
    request->SendWebRequest([callback = std::move(responseCallback)](engine::WebRequest& done) {
        if (callback) callback(ResponseOf(done));
    });
}

void PlatformWebRequest::Dispose() {
    request->Dispose();
    // Handlers already on an engine request passed to the constructor stay attached unless a
    // setter here was used.
    if (ownsHandlers) {
        request->downloadHandler.reset();
        request->uploadHandler.reset();
    }
}

}  // namespace Orvane::Platform::Networking
