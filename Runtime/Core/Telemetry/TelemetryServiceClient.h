#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Logging/Remote/ErrorResponse.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Telemetry/Serialization.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Telemetry {

// The collector's reply to a successful send; nothing is read from it.
struct TelemetryResponse {};
inline void from_json(const nlohmann::ordered_json&, TelemetryResponse&) {}
inline void from_json(const nlohmann::json&, TelemetryResponse&) {}

template <class Body>
class ITelemetryServiceClient {
public:
    using OnFail = std::function<void(const Logging::Remote::ErrorResponse&)>;
    using OnSuccess = std::function<void()>;
    virtual ~ITelemetryServiceClient() = default;
    // Sends the body from the main thread; the task ends once the send has been started there.
    virtual engine::Task<void> SendFlushDispatcher(Body body, OnFail onFail = {}, OnSuccess onSuccess = {}) = 0;
};

// Posts metrics to the maker's metrics collector.
class TelemetryServiceClient : public ITelemetryServiceClient<Serialization::TelemetryServiceRequestBody> {
public:
    static constexpr const char* Endpoint = "v1/metrics";

    // The collector's base address defaults to the configured telemetry host over HTTPS.
    TelemetryServiceClient(std::shared_ptr<IPlatformNetworking> networking,
                           std::shared_ptr<Threading::IPlatformThreading> threading,
                           std::optional<std::string> baseAddress = std::nullopt);

    engine::Task<void> SendFlushDispatcher(Serialization::TelemetryServiceRequestBody body, OnFail onFail = {},
                                           OnSuccess onSuccess = {}) override;
    void SendFlush(const Serialization::TelemetryServiceRequestBody& body, OnFail onFail, OnSuccess onSuccess);

    std::string BaseAddress() const;

private:
    static void Send(IPlatformNetworking& networking, const std::string& url,
                     const Serialization::TelemetryServiceRequestBody& body, OnFail onFail, OnSuccess onSuccess);

    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::optional<std::string> baseAddress;
};

}  // namespace Orvane::Platform::Telemetry
