#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Services/Quelmo/QuelmoError.h"

namespace Quelmo {

// The callbacks of one client's pending requests, by request id, and its push callbacks by
// route. Used on the main thread only.
class EventManager {
public:
    using SuccessCallback = std::function<void(const std::string& bytes)>;
    using ErrorCallback = std::function<void(const QuelmoError& error)>;
    using PushCallback = std::function<void(const std::string& bytes)>;

    // Id 0 stores nothing. An id already present is refused with std::invalid_argument and
    // leaves both tables as they were.
    void AddCallback(uint32_t id, SuccessCallback success, ErrorCallback error);
    // Drops both callbacks of the id.
    void RemoveCallback(uint32_t id);
    // Both of the id's callbacks are removed before the one looked up runs.
    void InvokeResponse(uint32_t id, const std::string& bytes);
    void InvokeError(uint32_t id, const QuelmoError& error);

    void AddOnRoute(const std::string& route, PushCallback callback);
    void RemoveRoute(const std::string& route);
    // Every callback of the route in subscription order; none subscribed drops the push.
    void InvokePush(const std::string& route, const std::string& bytes);

    // Fails every pending request with "quelmo exited" in id order, then empties all tables.
    void Dispose();

    size_t PendingRequests() const { return errors.size() > successes.size() ? errors.size() : successes.size(); }

private:
    std::map<uint32_t, SuccessCallback> successes;
    std::map<uint32_t, ErrorCallback> errors;
    std::map<std::string, std::vector<PushCallback>> routes;
};

}  // namespace Quelmo
