#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::backend {

// What a route answers. With `closeConnection` the server drops the connection without any
// answer (after `delay`), so the client sees no status at all.
struct RouteScript {
    int32_t status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    bool closeConnection = false;
    // When set, only this many bytes of the body go out at once; the rest follows `stallFor`
    // later (or never, when the server stops first).
    std::optional<size_t> stallAfter;
    std::chrono::milliseconds stallFor{0};

    static RouteScript Reply(int32_t status, std::string body, std::string contentType = "application/json") {
        RouteScript script;
        script.status = status;
        script.body = std::move(body);
        script.contentType = std::move(contentType);
        return script;
    }
};

// A request as the server received it.
struct CapturedRequest {
    std::string method;
    std::string path;
    std::string query;  // raw, without the "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (names compare without case).
    std::optional<std::string> Header(const std::string& name) const;
};

// An HTTP server on 127.0.0.1 and a port the system picks, run on threads of its own, that
// answers each (method, path) from a script and records every request. Unknown routes answer
// 404 with an empty body. Used by tests and by the headless game's local services.
class LocalHttpBackend {
public:
    using Handler = std::function<RouteScript(const CapturedRequest&)>;

    LocalHttpBackend();
    ~LocalHttpBackend();
    LocalHttpBackend(const LocalHttpBackend&) = delete;
    LocalHttpBackend& operator=(const LocalHttpBackend&) = delete;

    // Binds and starts serving; returns the port, or 0 when it could not bind.
    int Start();
    void Stop();
    int Port() const { return port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

    // `method` "*" matches any method. A later script for the same route replaces the earlier.
    void SetRoute(const std::string& method, const std::string& path, RouteScript script);
    // Answers the calls in turn; the last script keeps answering after the list runs out.
    void SetRouteSequence(const std::string& method, const std::string& path, std::vector<RouteScript> scripts);
    void SetHandler(const std::string& method, const std::string& path, Handler handler);
    void ClearRoutes();

    std::vector<CapturedRequest> Requests() const;
    size_t RequestCount() const;
    // Waits (bounded) until at least `count` requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    void ClearRequests();

private:
    struct Route {
        std::vector<RouteScript> scripts;
        size_t next = 0;
        Handler handler;
    };
    struct Server;

    RouteScript Answer(const CapturedRequest& request);
    // Sleeps for `delay` unless the server is stopping.
    void Wait(std::chrono::milliseconds delay);
    bool IsStopping() const;

    std::unique_ptr<Server> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::pair<std::string, std::string>, Route> routes;
    std::vector<CapturedRequest> captured;
    bool stopping = false;
};

}  // namespace platform::backend
