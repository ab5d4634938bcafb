/*
 * Serves scripted HTTP answers on the loopback address. One handler, registered for six methods
 * and every path, captures the request, asks Answer for a script, and then delays, drops, stalls
 * or sends as that script says. Requests run on the library's threads, so routes, captures and the
 * stopping flag share one mutex. One condition variable announces both new captures and the stop,
 * which is why each waiter checks its own condition.
 */
#include "platform/backend/LocalHttpBackend.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::backend {
namespace {

// The casts to unsigned char are needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The inode of the IPv4 TCP socket from `localPort` to `remotePort`, from the kernel's table of
// this network namespace; 0 when none is listed.
unsigned long SocketInode(int localPort, int remotePort) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, skip;
        unsigned long inode = 0;
        fields >> slot >> local >> remote;
        for (int i = 0; i < 6; ++i) fields >> skip;  // state, queues, timer, retransmits, uid, time-out
        fields >> inode;
        // Addresses are hexadecimal, so "0100007F:1F90" gives port 8080. Text without a colon
        // gives -1, which matches no real port.
        const auto port = [](const std::string& address) {
            const size_t colon = address.find(':');
            return colon == std::string::npos ? -1 : static_cast<int>(std::stoul(address.substr(colon + 1), nullptr, 16));
        };
        // The client's end of a loopback connection is listed too, with the ports swapped;
        // comparing local and remote in this order picks the server's end. Entries with inode 0 no
        // longer belong to an open descriptor.
        if (fields && inode != 0 && port(local) == localPort && port(remote) == remotePort) return inode;
    }
    return 0;
}

// Drops the server side of the connection from `remotePort` to our `localPort` without an
// answer. The HTTP library hides its sockets, so the descriptor is found by the socket's inode
// through the names under /proc/self/fd: only the matching descriptor, which the calling handler
// keeps open, is touched, never one another thread may be closing.
void DropConnection(int localPort, int remotePort) {
    // The socket is shut down rather than closed, because the library still owns the descriptor.
    // Closing it here would free the number for reuse while the library goes on using it.
    const unsigned long inode = SocketInode(localPort, remotePort);
    if (inode == 0) return;
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips names that are not wholly numeric, such as "." and "..".
        if (end == entry->d_name || *end != '\0') continue;
        char target[64];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        // readlink adds no terminating zero, so the string is built from the returned length. A
        // longer target is cut at 64 bytes and cannot equal the short socket name.
        if (length <= 0 || std::string(target, static_cast<size_t>(length)) != wanted) continue;
        ::shutdown(static_cast<int>(fd), SHUT_RDWR);
        break;
    }
    ::closedir(dir);
}

}  // namespace

// Deriving from the library's class lets the header declare Server without including the library.
struct LocalHttpBackend::Server : httplib::Server {};

std::optional<std::string> CapturedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return std::nullopt;
}

LocalHttpBackend::LocalHttpBackend() = default;

// Defined here because destroying the unique_ptr needs the complete Server type. Stop must also
// join the thread first, as destroying a joinable std::thread ends the program.
LocalHttpBackend::~LocalHttpBackend() { Stop(); }

int LocalHttpBackend::Start() {
    // A second Start on a running server keeps it and returns the same port.
    if (server) return port;
    {
        std::lock_guard lock(mutex);
        // Reset so that a server started again after Stop honours its delays.
        stopping = false;
    }
    server = std::make_unique<Server>();
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        CapturedRequest request;
        request.method = req.method;
        // Splits the raw target, so "/a?x=1" gives path "/a" and query "x=1". Routes are therefore
        // matched against the path as sent, with percent escapes left in place.
        const size_t mark = req.target.find('?');
        request.path = req.target.substr(0, mark);
        request.query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
        for (const auto& [key, value] : req.headers) {
            // The library adds these itself; they were not sent by the client.
            if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT") continue;
            request.headers.emplace_back(key, value);
        }
        request.body = req.body;
        {
            std::lock_guard lock(mutex);
            // Captured before the answer is chosen or delayed, so WaitForRequests can return while
            // the client is still waiting.
            captured.push_back(request);
        }
        changed.notify_all();

        const RouteScript script = Answer(request);
        Wait(script.delay);
        if (script.closeConnection) {
            DropConnection(req.local_port, req.remote_port);
            return;
        }
        res.status = script.status;
        for (const auto& [key, value] : script.headers) res.set_header(key, value);
        // A stall point at or past the end of the body means no stall.
        if (!script.stallAfter || *script.stallAfter >= script.body.size()) {
            res.set_content(script.body, script.contentType);
            return;
        }
        // Send the first part, then hold the rest back to leave the client mid-transfer.
        res.set_content_provider(script.body.size(), script.contentType,
            [this, script](size_t offset, size_t, httplib::DataSink& sink) {
                // The library calls again with the offset reached so far. For a 10-byte body and a
                // cut of 4, offset 0 sends 4 bytes, and offset 4 waits and then sends the other 6.
                // The script is captured by value because the handler has returned by then.
                const size_t cut = *script.stallAfter;
                if (offset < cut) return sink.write(script.body.data() + offset, cut - offset);
                Wait(script.stallFor);
                // Returning false aborts the transfer, so the client gets fewer bytes than the
                // announced length.
                if (IsStopping()) return false;
                return sink.write(script.body.data() + offset, script.body.size() - offset);
            });
    };
    // One request per connection: a client's idle kept-alive connection would otherwise hold
    // Stop() for the library's keep-alive time-out.
    server->set_keep_alive_max_count(1);
    const std::string any = ".*";
    server->Get(any, handle);
    server->Post(any, handle);
    server->Put(any, handle);
    server->Patch(any, handle);
    server->Delete(any, handle);
    server->Options(any, handle);
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        // Dropping the server lets a later Start try again.
        server.reset();
        port = 0;
        return 0;
    }
    // The thread holds a raw pointer, so the server must outlive it; Stop joins before it resets.
    thread = std::thread([s = server.get()] { s->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, so do not hand out a half-started server.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port;
}

// The flag and the notification come first so that handlers sleeping in a delay or stall wake up;
// otherwise the join would wait out their full time. Calling this from a route handler would
// block, since the join waits for that handler to finish.
void LocalHttpBackend::Stop() {
    if (!server) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
}

std::string LocalHttpBackend::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

void LocalHttpBackend::SetRoute(const std::string& method, const std::string& path, RouteScript script) {
    SetRouteSequence(method, path, {std::move(script)});
}

void LocalHttpBackend::SetRouteSequence(const std::string& method, const std::string& path,
                                        std::vector<RouteScript> scripts) {
    std::lock_guard lock(mutex);
    // Replaces the whole route, including its position, so a sequence set again starts from its
    // first script.
    routes[{method, path}] = Route{std::move(scripts), 0, nullptr};
}

void LocalHttpBackend::SetHandler(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex);
    routes[{method, path}] = Route{{}, 0, std::move(handler)};
}

void LocalHttpBackend::ClearRoutes() {
    std::lock_guard lock(mutex);
    routes.clear();
}

RouteScript LocalHttpBackend::Answer(const CapturedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex);
        auto it = routes.find({request.method, request.path});
        // An exact method wins over "*". With both "POST" and "*" set for one path, a POST gets
        // the first and a GET the second.
        if (it == routes.end()) it = routes.find({"*", request.path});
        if (it == routes.end()) {
            RouteScript missing;
            missing.status = 404;
            missing.contentType = "text/plain";
            return missing;
        }
        Route& route = it->second;
        if (!route.handler) {
            // An empty sequence answers with the defaults: status 200 and an empty body.
            if (route.scripts.empty()) return RouteScript{};
            // The index stops at the last script: with three scripts, calls use 0, 1, 2, 2 and so
            // on. The return copies the script while the lock still protects the route.
            const RouteScript& script = route.scripts[std::min(route.next, route.scripts.size() - 1)];
            ++route.next;
            return script;
        }
        // Copied so that replacing or clearing the route cannot destroy the handler while it runs.
        handler = route.handler;
    }
    return handler(request);  // outside the lock: a handler may read the captures
}

void LocalHttpBackend::Wait(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return;
    std::unique_lock lock(mutex);
    // New captures notify this variable too; the condition sends the waiter back to sleep until
    // the delay ends or the server stops.
    changed.wait_for(lock, delay, [this] { return stopping; });
}

bool LocalHttpBackend::IsStopping() const {
    std::lock_guard lock(mutex);
    return stopping;
}

std::vector<CapturedRequest> LocalHttpBackend::Requests() const {
    std::lock_guard lock(mutex);
    return captured;
}

size_t LocalHttpBackend::RequestCount() const {
    std::lock_guard lock(mutex);
    return captured.size();
}

bool LocalHttpBackend::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    // Returns at once if enough requests are already captured, and false on time-out. The count
    // starts again after ClearRequests.
    return changed.wait_for(lock, limit, [&] { return captured.size() >= count; });
}

void LocalHttpBackend::ClearRequests() {
    std::lock_guard lock(mutex);
    captured.clear();
}

}  // namespace platform::backend
