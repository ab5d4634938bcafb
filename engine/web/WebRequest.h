#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/DownloadHandler.h"
#include "engine/web/UploadHandler.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequestResult.h"

namespace engine {

namespace web_detail { struct Job; }

// One HTTP(S) request, or a read of a "file://" or "jar:" URL. The transfer runs on the web
// worker thread; its completion is posted to the main-thread queue, so results and the
// completion callback are only ever seen on the main thread and nothing here blocks it.
//
// A sent request keeps itself alive until its completion has run, so a caller may drop its
// handle and let the request finish on its own. `Dispose()` aborts a running request: its
// completion never runs and a file download removes its partial file.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Completed = std::function<void(WebRequest&)>;
    using Header = std::pair<std::string, std::string>;

    static std::shared_ptr<WebRequest> Create(std::string url = {}, std::string method = "GET");
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body, std::string contentType = "application/octet-stream");
    static std::shared_ptr<WebRequest> Patch(std::string url, std::string body, std::string contentType = "application/octet-stream");
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    std::string url;
    std::string method = "GET";
    int32_t timeout = 0;                       // whole seconds; 0 waits for ever
    bool certificateVerification = true;       // TLS peer and host checks; tests only turn it off
    int32_t redirectLimit = 32;
    // Most bytes of an HTTP reply, headers and decoded body together; a larger reply fails as
    // a data-processing error with the text `ResponseTooLargeError`, its body dropped unread.
    // Reads of local files are not limited.
    int64_t maxResponseBytes = DefaultMaxResponseBytes;
    std::shared_ptr<DownloadHandler> downloadHandler;
    std::shared_ptr<UploadHandlerRaw> uploadHandler;

    // Replaces a header of the same name (names compare without case). A name or value holding
    // a line break or NUL, or an empty name, throws std::invalid_argument.
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::optional<std::string> GetRequestHeader(const std::string& name) const;
    const std::vector<Header>& RequestHeaders() const { return requestHeaders; }

    // Starts the request; `completed` runs on the main thread when it ends. A request is sent once.
    void SendWebRequest(Completed completed = {});
    // Aborts a running request (its completion is dropped) and releases it. Safe to call twice.
    void Dispose();

    bool isDone() const { return done; }
    bool isDisposed() const { return disposed; }
    WebRequestResult result() const { return outcome; }
    int64_t responseCode() const { return code; }
    // Empty on success; "Request timeout" when the time-out elapsed; "HTTP/1.1 404 Not Found"
    // style for an error status; the transport's text otherwise.
    const std::string& error() const { return errorText; }
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::vector<Header>& ResponseHeaders() const { return responseHeaders; }

    // The in-memory body of the download handler ("" when it keeps none).
    std::string text() const;

    // Requests started and not yet completed or disposed (main-thread view).
    static size_t InFlight();

    // The size limit new requests start with (main thread): 16 MiB, far above any reply the
    // game's services send, so a hostile or broken server cannot exhaust memory.
    static inline int64_t DefaultMaxResponseBytes = int64_t{16} << 20;

private:
    WebRequest() = default;
    void Finish(web_detail::Job& job);

    std::vector<Header> requestHeaders;
    std::vector<Header> responseHeaders;
    Completed onCompleted;
    std::shared_ptr<web_detail::Job> job;
    bool sent = false;
    bool done = false;
    bool disposed = false;
    WebRequestResult outcome = WebRequestResult::InProgress;
    int64_t code = 0;
    std::string errorText;
};

}  // namespace engine
