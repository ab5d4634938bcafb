/*
 * Runs web transfers on one background thread through libcurl's multi interface. Submit queues a
 * job and wakes the thread; Run starts queued jobs, drives the open transfers, and passes each
 * ended one to Finish, which sets the result and posts the completion to the main thread. Local
 * URLs skip libcurl and are read directly in Start. The mutex guards pending and stop, while the
 * active list belongs to the worker thread alone. Each job's atomic aborted flag is checked at
 * every stage, and an abort seen there ends in the handler's Abort() with no completion posted.
 */
#include "engine/web/WebWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/async/MainThread.h"

namespace engine::web_detail {
namespace {

// One open libcurl transfer. libcurl keeps its address as callback data, so it lives on the heap
// from Start to Release and must not move. Its job reference also keeps the request body alive
// while libcurl reads it.
struct Active {
    std::shared_ptr<Job> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reason;  // reason phrase of the last status line
    int64_t received = 0;     // header and (decoded) body bytes so far
    bool tooLarge = false;    // the reply passed the job's size limit
};

// Counts reply bytes as they arrive, decoded bodies included, so an oversized reply is cut off
// before it is held in memory.
bool WithinLimit(Active& active, size_t n) {
    active.received += static_cast<int64_t>(n);
    // The limit itself still passes: with a limit of 100, chunks of 60 and 40 are accepted and one
    // more byte fails. The count is not reset on a redirect, so the headers of earlier answers use
    // it up too.
    if (active.received <= active.job->maxResponseBytes) return true;
    active.tooLarge = true;
    return false;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    }
    return true;
}

std::string Trim(const std::string& text) {
    // For text made of blanks only, b runs up to e and the result is empty.
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    return text.substr(b, e - b);
}

// Returning a count other than n makes libcurl stop with CURLE_WRITE_ERROR. An abort, an oversized
// reply and a refusing handler all end that way, and Finish tells them apart.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* active = static_cast<Active*>(user);
    const size_t n = size * count;
    if (active->job->aborted.load(std::memory_order_relaxed)) return 0;
    if (!WithinLimit(*active, n)) return 0;
    // Without a handler the body is counted against the limit and discarded.
    if (!active->job->handler) return n;
    return active->job->handler->Receive(data, n) ? n : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* active = static_cast<Active*>(user);
    const size_t n = size * count;
    if (!WithinLimit(*active, n)) return 0;
    // libcurl passes one header line per call, without a terminating NUL, hence the explicit
    // length.
    std::string line(data, n);
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new status line (redirect, 100 Continue): only the last answer's headers count.
        active->job->responseHeaders.clear();
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason is "Not Found". An
        // HTTP/2 status line has no phrase and leaves it empty.
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        active->reason = second == std::string::npos ? std::string() : Trim(line.substr(second + 1));
        return n;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped.
    if (colon != std::string::npos && colon > 0) {
        active->job->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
}

// A non-zero return makes libcurl end the transfer. This notices an abort even while no data
// arrives and OnBody is not called.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Active*>(user)->job->aborted.load(std::memory_order_relaxed) ? 1 : 0;
}

// Stands in when the server sent no reason phrase; an unlisted code gives an empty string and the
// error then shows the number alone.
const char* ReasonFor(int64_t code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

}  // namespace

struct Worker::State {
    std::mutex mutex;
    std::deque<std::shared_ptr<Job>> pending;
    bool stop = false;
    CURLM* multi = nullptr;
    // Owning pointers: Start creates each entry and Release deletes it.
    std::vector<Active*> active;
    std::thread thread;

    void Run();
    void Start(const std::shared_ptr<Job>& job);
    void Finish(Active* active, CURLcode code);
    void Release(Active* active);
    void Post(const std::shared_ptr<Job>& job);
};

Worker& Worker::Instance() {
    static Worker worker;
    return worker;
}

Worker::Worker() : state(std::make_unique<State>()) {
    // The main queue must outlive the worker that posts to it, so make sure it exists first.
    (void)MainThread::Pending();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state->multi = curl_multi_init();
    // The thread starts last because Run uses multi at once.
    state->thread = std::thread([s = state.get()] { s->Run(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(state->mutex);
        state->stop = true;
    }
    // Cuts the current poll short so join() returns sooner. The join must come before the cleanup,
    // since Run still releases its transfers from multi on the way out.
    curl_multi_wakeup(state->multi);
    state->thread.join();
    curl_multi_cleanup(state->multi);
    curl_global_cleanup();
}

void Worker::Submit(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(state->mutex);
        state->pending.push_back(std::move(job));
    }
    // A wake-up sent while the thread is not polling makes its next poll return at once, so a job
    // queued just after Run took the list is not held up.
    curl_multi_wakeup(state->multi);
}

void Worker::Wake() { curl_multi_wakeup(state->multi); }

void Worker::State::Post(const std::shared_ptr<Job>& job) {
    // An abort that comes after this check is caught by the request itself on the main thread. The
    // queued lambda shares the job, which keeps it alive until then.
    if (job->aborted.load()) return;
    MainThread::Post([job] {
        if (job->deliver) job->deliver(*job);
    });
}

void Worker::State::Start(const std::shared_ptr<Job>& job) {
    if (job->aborted.load()) {
        // The job was aborted while still queued, so a handler can get Abort() without a Begin()
        // before it.
        if (job->handler) job->handler->Abort();
        return;
    }
    if (job->handler) {
        std::string error;
        if (!job->handler->Begin(error)) {
            job->result = WebRequestResult::DataProcessingError;
            job->error = error;
            job->handler->Complete(false, error);
            Post(job);
            return;
        }
    }
    if (IsLocalUrl(job->url)) {
        // Runs to its end on this thread, so the other transfers make no progress meanwhile.
        ReadLocal(*job);
        if (job->aborted.load()) {
            if (job->handler) job->handler->Abort();
            return;
        }
        Post(job);
        return;
    }

    auto* a = new Active{job, nullptr, nullptr, {}};
    CURL* easy = curl_easy_init();
    a->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    // Lets Run get back from a finished easy handle to its Active.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, a);
    // Keeps libcurl from using signals for time-outs, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another scheme, such as a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 a 3xx answer is itself the result and counts as Success, being below 400.
    // Passing a higher limit is a libcurl error and ends as ConnectionError.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, job->redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(job->redirectLimit));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, job->verify ? 1L : 0L);
    // 2 is libcurl's value for checking that the certificate matches the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, job->verify ? 2L : 0L);
    // Covers the whole transfer, connecting and redirects included, not just idle time.
    if (job->timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job->timeout));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, a);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, a);
    // libcurl calls the progress callback only when this is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, a);

    const std::string& m = job->method;
    if (m == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (m == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
        // libcurl does not copy the body, so job->body must stay unchanged until Release. The
        // explicit size lets it hold NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
        // Methods that carry a body state its length even when it is empty (servers answer
        // 411 or 400 otherwise); no body bytes are sent then.
        if (!job->body.empty() || m == "PUT" || m == "PATCH") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->body.data());
        }
    }

    bool hasContentType = false;
    for (const auto& [name, value] : job->headers) {
        // The length test turns the prefix match into a match of the whole name.
        if (StartsWithNoCase(name, "content-type") && name.size() == 12) hasContentType = true;
        // libcurl reads "Name:" as an order to leave that header out; "Name;" is its form for
        // sending one with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        a->headers = curl_slist_append(a->headers, line.c_str());
    }
    // libcurl would label a body form-encoded on its own; a body with no stated type is opaque.
    if (!hasContentType && m != "GET" && m != "HEAD") {
        a->headers = curl_slist_append(a->headers, job->body.empty() ? "Content-Type:" : "Content-Type: application/octet-stream");
    }
    // Removes the "Expect: 100-continue" libcurl may add to larger bodies, which would make it
    // wait for the server before sending them.
    a->headers = curl_slist_append(a->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, a->headers);

    // Nothing is sent yet; the transfer advances in Run's curl_multi_perform.
    curl_multi_add_handle(multi, easy);
    active.push_back(a);
}

// The order matters: the easy handle leaves multi before it is cleaned up, and the header list is
// freed after the handle that refers to it. Changes active, so callers loop over a copy.
void Worker::State::Release(Active* a) {
    curl_multi_remove_handle(multi, a->easy);
    curl_easy_cleanup(a->easy);
    curl_slist_free_all(a->headers);
    active.erase(std::remove(active.begin(), active.end(), a), active.end());
    delete a;
}

// Sets the job's result and posts it; the caller releases the transfer afterwards. Abort and the
// size limit are tested before rc, because both reach libcurl as callback failures and would
// otherwise be reported as a plain receive or connection error.
void Worker::State::Finish(Active* a, CURLcode rc) {
    Job& job = *a->job;
    long status = 0;
    curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &status);
    // Stays 0 when no answer arrived.
    job.code = status;
    if (job.aborted.load()) {
        if (job.handler) job.handler->Abort();
        return;
    }
    if (a->tooLarge) {
        job.result = WebRequestResult::DataProcessingError;
        job.error = ResponseTooLargeError;
        job.responseHeaders.clear();
        if (job.handler) {
            std::string ignored;
            job.handler->Complete(false, ignored);
            job.handler->DropBody();
        }
        Post(a->job);
        return;
    }
    switch (rc) {
        case CURLE_OK:
            if (status >= 400) {
                job.result = WebRequestResult::ProtocolError;
                const std::string reason = a->reason.empty() ? ReasonFor(status) : a->reason;
                // The prefix is fixed whatever protocol was used: an HTTP/2 404 without a phrase
                // also gives "HTTP/1.1 404 Not Found".
                job.error = "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
            } else {
                job.result = WebRequestResult::Success;
            }
            break;
        case CURLE_OPERATION_TIMEDOUT:
            job.result = WebRequestResult::ConnectionError;
            job.error = "Request timeout";
            break;
        // What is left here is mainly the handler refusing data in Receive().
        case CURLE_WRITE_ERROR:
            job.result = WebRequestResult::DataProcessingError;
            job.error = "Failed to receive data";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            job.result = WebRequestResult::ConnectionError;
            job.error = "Cannot resolve destination host";
            break;
        case CURLE_COULDNT_CONNECT:
            job.result = WebRequestResult::ConnectionError;
            job.error = "Cannot connect to destination host";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            job.result = WebRequestResult::ConnectionError;
            job.error = "Unable to complete SSL connection";
            break;
        case CURLE_GOT_NOTHING:
            job.result = WebRequestResult::ConnectionError;
            job.error = "Received no data in response";
            break;
        default:
            job.result = WebRequestResult::ConnectionError;
            job.error = curl_easy_strerror(rc);
            break;
    }
    if (job.handler) {
        std::string error;
        const bool ok = job.handler->Complete(job.result == WebRequestResult::Success, error);
        // A failing handler turns Success into DataProcessingError but does not replace an earlier
        // error, so a 404 stays a ProtocolError.
        if (!ok && job.result == WebRequestResult::Success) {
            job.result = WebRequestResult::DataProcessingError;
            job.error = error;
        }
    }
    // Posted last, since the main thread may read the job from here on and the worker must not
    // write to it any more.
    Post(a->job);
}

void Worker::State::Run() {
    for (;;) {
        std::deque<std::shared_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            // Taking the whole queue in one swap keeps the lock short, so Submit does not wait
            // while jobs start.
            fresh.swap(pending);
        }
        for (auto& job : fresh) Start(job);

        // Loops over a copy because Release erases from active.
        for (Active* a : std::vector<Active*>(active)) {
            if (a->job->aborted.load()) {
                if (a->job->handler) a->job->handler->Abort();
                Release(a);
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Active* a = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
            // Read before Release, because the message is no longer valid once its handle has left
            // multi.
            const CURLcode rc = msg->data.result;
            Finish(a, rc);
            Release(a);
        }
        // Sleeps until a socket is ready, a wake-up arrives or 100 ms have passed.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Shutting down: whatever still runs is dropped without a completion.
    for (Active* a : std::vector<Active*>(active)) {
        if (a->job->handler) a->job->handler->Abort();
        Release(a);
    }
    std::lock_guard lock(mutex);
    // These jobs were submitted but not started before the stop.
    for (auto& job : pending) {
        if (job->handler) job->handler->Abort();
    }
    pending.clear();
}

}  // namespace engine::web_detail
