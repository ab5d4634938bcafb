#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Telemetry/IHistogram.h"
#include "Runtime/Services/Metagame/IMetagameClient.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Quelmo/QuelmoError.h"

namespace Orvane::Platform::Metagame {

// Holds the host, port and handshake, puts the account's credentials into the handshake at
// every Connect, retries failed attempts, turns the framework's network states into the status
// handler's callbacks, and measures and converts requests.
class MetagameClient : public IMetagameClient {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    MetagameClient(std::string host, int32_t port, std::shared_ptr<Quelmo::IQuelmoClient> client,
                   const IPlatformDeviceInfo& deviceInfo, const IPlatformIdentification& identification,
                   std::shared_ptr<Logging::IPlatformLogger> logger,
                   std::shared_ptr<Telemetry::IHistogram> requestDurationHistogram, int32_t connectionRetries,
                   std::shared_ptr<HandshakeMap> handshakeParameters);
    ~MetagameClient() override;
    MetagameClient(const MetagameClient&) = delete;
    MetagameClient& operator=(const MetagameClient&) = delete;

    using IMetagameClient::Request;
    using IMetagameClient::Subscribe;

    std::shared_ptr<IMetagameClientStatusHandler> StatusHandler() const override { return statusHandler; }
    void StatusHandler(std::shared_ptr<IMetagameClientStatusHandler> handler) override;
    void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                 MetagameFailureCallback failure) override;
    void Subscribe(const std::string& route, bool protobufPush, Quelmo::ResponseDecoder callback) override;
    void Unsubscribe(const std::string& route) override;
    bool IsConnected() override;
    bool IsDisconnected() override { return !IsConnected(); }
    void Connect() override;
    void Reconnect() override;
    void Disconnect() override;
    void ForceDisconnect() override;
    void ClearCallbacks() override;
    void Destroy() override;
    std::shared_ptr<Account::IPlayerAccount> Account() const override { return account; }
    void Account(std::shared_ptr<Account::IPlayerAccount> value) override { account = std::move(value); }

    const std::shared_ptr<HandshakeMap>& HandshakeParameters() const { return handshake; }
    // The wall clock the request durations are measured with; tests set it.
    WallClock Now = [] { return std::chrono::system_clock::now(); };

    // The framework's request error as the SDK reports it.
    static std::shared_ptr<IMetagameError> ToMetagameError(const Quelmo::QuelmoError& error);

private:
    enum class Observer { Connect, Reconnect };

    void StartAttempt(Observer kind);
    void OnNetWorkState(Observer kind, Quelmo::QuelmoNetWorkState state, const std::optional<Quelmo::NetworkError>& error);
    void RemoveObservers();
    bool StateIsInitedOrDisconnecting();
    void Observe(std::chrono::system_clock::time_point start, const Telemetry::TelemetryTags& tags);

    std::shared_ptr<Quelmo::IQuelmoClient> client;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::string host;
    int32_t port;
    int32_t connectionRetries;
    int32_t remainingAttempts = 0;
    std::shared_ptr<HandshakeMap> handshake;
    std::shared_ptr<Telemetry::IHistogram> histogram;
    std::shared_ptr<Account::IPlayerAccount> account;
    std::shared_ptr<IMetagameClientStatusHandler> statusHandler;
    engine::Subscription connectObserver;
    engine::Subscription reconnectObserver;
    // Observers hold this weakly: a client destroyed while the framework still reports is left alone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Metagame
