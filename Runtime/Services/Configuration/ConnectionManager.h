#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/loop/Application.h"

namespace Orvane::Platform::Configuration {

// Whether the device has a network connection; called on the main thread.
class IConnectionManager {
public:
    virtual ~IConnectionManager() = default;
    virtual bool IsNetworkReachable() = 0;
};

// Asks the device at most once per frame and answers again from that.
class ConnectionManager : public IConnectionManager {
public:
    using ReachabilityReader = std::function<engine::NetworkReachability()>;

    ConnectionManager() : read([] { return engine::Application::internetReachability; }) {}
    // Over another source of the device's reachability.
    explicit ConnectionManager(ReachabilityReader reader) : read(std::move(reader)) {}

    bool IsNetworkReachable() override;

private:
    ReachabilityReader read;
    std::optional<std::int32_t> answeredInFrame;
    bool reachable = false;
};

}  // namespace Orvane::Platform::Configuration
