#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// native client's thread may call it, so the subscriber list is swapped atomically.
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

    std::atomic<std::shared_ptr<const List>> disconnected{std::make_shared<const List>()};
    std::atomic<SubscriptionId> nextId{1};
};

}  // namespace Orvane::Platform::Metagame
