#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Quelmo/QuelmoError.h"

namespace Orvane::Platform::Metagame {

class IMetagameClient;

// A connection failure as the native client reports it; absent for some disconnections.
using NetworkError = Quelmo::NetworkError;

class IMetagameClientStatusHandler {
public:
    virtual ~IMetagameClientStatusHandler() = default;
    virtual void OnConnected(IMetagameClient& client) = 0;
    virtual void OnFailedToConnect(IMetagameClient& client, const std::optional<NetworkError>& error) = 0;
    virtual void OnReconnected(IMetagameClient& client) = 0;
    virtual void OnDisconnected(IMetagameClient& client, const std::optional<NetworkError>& error) = 0;
    virtual void OnKicked(IMetagameClient& client) = 0;
};

// The handler the client holds while nobody listens: every status change goes nowhere. The
// native client's thread may call it, so the subscriber list is guarded by a lock.
class NullMetagameClientStatusHandler : public IMetagameClientStatusHandler {
public:
    using DisconnectedHandler = std::function<void(IMetagameClient&, const std::optional<NetworkError>&)>;
    using SubscriptionId = std::uint64_t;

    void OnConnected(IMetagameClient&) override {}
    void OnFailedToConnect(IMetagameClient&, const std::optional<NetworkError>&) override {}
    void OnReconnected(IMetagameClient&) override {}
    void OnDisconnected(IMetagameClient&, const std::optional<NetworkError>&) override {}
    void OnKicked(IMetagameClient&) override {}

    // Joining and leaving `Disconnected`; safe from any thread. The event is never raised.
    SubscriptionId AddDisconnected(DisconnectedHandler handler);
    void RemoveDisconnected(SubscriptionId id);
    std::size_t DisconnectedSubscriberCount() const;

private:
    struct Entry {
        SubscriptionId id;
        DisconnectedHandler handler;
    };
    using List = std::vector<Entry>;

    // A lock rather than an atomic shared_ptr: the standard library's atomic shared_ptr hides
    // its internal lock from ThreadSanitizer, and joining and leaving are rare.
    mutable std::mutex mutex;
    List disconnected;
    SubscriptionId nextId = 1;
};

}  // namespace Orvane::Platform::Metagame
