/*
 * Main-thread side of a web request: SendWebRequest copies the public settings into a Job, hands
 * it to the worker, and Finish copies the outcome back and runs the callback. A process-wide set,
 * guarded by a mutex, owns each sent request until Finish or Dispose takes it out. The job refers
 * back to its request weakly, so that set is what keeps a request alive when the caller drops its
 * handle. The flags sent, done and disposed allow one send and let either completion or disposal
 * win, not both.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/web/WebWorker.h"

namespace engine {
namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Sent requests stay alive here until their completion has run or they are disposed.
struct Running {
    std::mutex mutex;
    std::unordered_set<std::shared_ptr<WebRequest>> requests;
};

Running& Live() {
    static Running running;
    return running;
}

// Does nothing when the request is not in the set, so disposing an unsent or finished request is
// fine. Dropping the set's reference may destroy the request as this function returns.
void Forget(WebRequest* request) {
    std::shared_ptr<WebRequest> keep;  // released outside the lock
    std::lock_guard lock(Live().mutex);
    for (auto it = Live().requests.begin(); it != Live().requests.end(); ++it) {
        if (it->get() == request) {
            keep = *it;
            Live().requests.erase(it);
            break;
        }
    }
}

// The host and port of a URL, without the user part, path or query (which may hold secrets).
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    // Without a path, query or fragment the count is npos - start, which is longer than the rest,
    // and substr stops at the end of the string.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // The last '@' is the one that counts, so a user part that itself holds an '@' is removed
    // whole.
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return authority;
}

}  // namespace

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached for a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->url = std::move(url);
    request->method = std::move(method);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = Create(std::move(url), "GET");
    request->downloadHandler = std::make_shared<DownloadHandlerBuffer>();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create(std::move(url), "POST");
    request->downloadHandler = std::make_shared<DownloadHandlerBuffer>();
    // An empty body gets no upload handler, yet the Content-Type header is still set below.
    // contentType is copied here because that later line needs it.
    if (!body.empty()) request->uploadHandler = std::make_shared<UploadHandlerRaw>(std::move(body), contentType);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    return Post(std::move(url), form.Data(), WebForm::ContentType);
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
    auto request = Post(std::move(url), std::move(body), std::move(contentType));
    request->method = "PUT";
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Patch(std::string url, std::string body, std::string contentType) {
    auto request = Post(std::move(url), std::move(body), std::move(contentType));
    request->method = "PATCH";
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = Create(std::move(url), "GET");
    request->downloadHandler = std::make_shared<DownloadHandlerTexture>();
    return request;
}

WebRequest::~WebRequest() {
    // The worker shares the job and may hold it longer than the request lives; the flag tells it
    // to drop the result.
    if (job) job->aborted = true;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // The length 3 is needed because the literal contains a NUL, at which a plain C string would
    // end.
    const auto bad = [](const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; };
    // A line break would end the header line early, and a colon in the name would move the split
    // between name and value.
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos) {
        throw std::invalid_argument("Invalid request header: " + name);
    }
    for (auto& header : requestHeaders) {
        if (SameName(header.first, name)) {
            // The header keeps its place and the spelling of the name it was first set with.
            header.second = value;
            return;
        }
    }
    requestHeaders.emplace_back(name, value);
}

std::optional<std::string> WebRequest::GetRequestHeader(const std::string& name) const {
    for (const auto& header : requestHeaders) {
        if (SameName(header.first, name)) return header.second;
    }
    return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    for (const auto& header : responseHeaders) {
        // When the server repeats a header the first one wins; ResponseHeaders() has them all.
        if (SameName(header.first, name)) return header.second;
    }
    return std::nullopt;
}

std::string WebRequest::text() const { return downloadHandler ? downloadHandler->text() : std::string(); }

void WebRequest::SendWebRequest(Completed completed) {
    if (sent) throw std::logic_error("A web request is sent only once");
    if (disposed) throw std::logic_error("The web request was disposed");
    sent = true;
    onCompleted = std::move(completed);

    // The job gets its own copies, so changing the public fields after sending does not reach the
    // worker. The download handler is the exception: it is shared with the worker thread.
    job = std::make_shared<web_detail::Job>();
    job->url = url;
    job->method = method;
    if (uploadHandler) job->body = uploadHandler->data();
    // Negative settings count as 0, which means no time-out here, no followed redirects for
    // redirectLimit, and for maxResponseBytes a refusal of the first byte rather than no limit.
    job->timeout = std::max<int32_t>(0, timeout);
    job->verify = certificateVerification;
    job->redirectLimit = std::max<int32_t>(0, redirectLimit);
    job->maxResponseBytes = std::max<int64_t>(0, maxResponseBytes);
    job->headers = requestHeaders;
    // A Content-Type set by the caller wins over the handler's. The handler's type goes to the job
    // alone, so RequestHeaders() does not show it.
    if (uploadHandler && !job->body.empty() && !GetRequestHeader("Content-Type")) {
        job->headers.emplace_back("Content-Type", uploadHandler->contentType());
    }
    job->handler = downloadHandler;
    std::weak_ptr<WebRequest> weak = weak_from_this();
    job->deliver = [weak](web_detail::Job& finished) {
        if (auto self = weak.lock()) self->Finish(finished);
    };
    {
        // Joining the set comes before Submit, since deliver does not keep the request alive.
        // shared_from_this needs a request owned by a shared_ptr, which Create provides.
        std::lock_guard lock(Live().mutex);
        Live().requests.insert(shared_from_this());
    }
    web_detail::Worker::Instance().Submit(job);
}

void WebRequest::Finish(web_detail::Job& finished) {
    // Disposal can come after the worker has queued the completion, so it is checked again here.
    if (disposed || done || finished.aborted.load()) return;
    outcome = finished.result;
    code = finished.code;
    errorText = finished.error;
    if (errorText == ResponseTooLargeError) {
        Log::Warning("The reply from {0} passed the size limit of {1} bytes and was dropped", HostOf(url),
                     finished.maxResponseBytes);
    }
    responseHeaders = finished.responseHeaders;
    done = true;
    auto keep = shared_from_this();
    // Taken out before the callback, so InFlight() no longer counts this request inside it; keep
    // holds the object until the callback has returned.
    Forget(this);
    // Moved to a local so that a Dispose() inside the callback cannot destroy the function while
    // it runs. Its captures are freed on return, which also breaks a cycle if it captured its own
    // request.
    Completed callback = std::move(onCompleted);
    onCompleted = nullptr;
    if (callback) callback(*this);
}

void WebRequest::Dispose() {
    if (disposed) return;
    disposed = true;
    onCompleted = nullptr;
    if (job && !done) {
        job->aborted = true;
        // Without the wake-up an idle worker would notice the flag only when its poll ends.
        web_detail::Worker::Instance().Wake();
    }
    // Must stay last: this may release the final reference, after which no member may be touched.
    Forget(this);
}

size_t WebRequest::InFlight() {
    std::lock_guard lock(Live().mutex);
    return Live().requests.size();
}

}  // namespace engine
