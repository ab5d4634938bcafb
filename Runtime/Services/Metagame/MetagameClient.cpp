#include "Runtime/Services/Metagame/MetagameClient.h"

#include <exception>


namespace Orvane::Platform::Metagame {

namespace {

const char* StateName(Quelmo::QuelmoNetWorkState state) {
    switch (state) {
        case Quelmo::QuelmoNetWorkState::Closed: return "Closed";
        case Quelmo::QuelmoNetWorkState::Connecting: return "Connecting";
        case Quelmo::QuelmoNetWorkState::FailToConnect: return "FailToConnect";
        case Quelmo::QuelmoNetWorkState::Connected: return "Connected";
        case Quelmo::QuelmoNetWorkState::Disconnected: return "Disconnected";
        case Quelmo::QuelmoNetWorkState::Timeout: return "Timeout";
        case Quelmo::QuelmoNetWorkState::Error: return "Error";
        case Quelmo::QuelmoNetWorkState::Kicked: return "Kicked";
    }
    return "Unknown";
}

}  // namespace

MetagameClient::MetagameClient(std::string host, int32_t port, std::shared_ptr<Quelmo::IQuelmoClient> client,
                               const IPlatformDeviceInfo& deviceInfo, const IPlatformIdentification& identification,
                               std::shared_ptr<Logging::IPlatformLogger> logger,
                               std::shared_ptr<Telemetry::IHistogram> requestDurationHistogram,
                               int32_t connectionRetries, std::shared_ptr<HandshakeMap> handshakeParameters)
    : client(std::move(client)),
      logger(std::move(logger)),
      host(std::move(host)),
      port(port),
      connectionRetries(connectionRetries),
      handshake(handshakeParameters ? std::move(handshakeParameters) : std::make_shared<HandshakeMap>()),
      histogram(std::move(requestDurationHistogram)),
      statusHandler(std::make_shared<NullMetagameClientStatusHandler>()) {
    const RegionInfo region = deviceInfo.Region();
    (*handshake)["fiu"] = identification.DeviceId();
    (*handshake)["bundleId"] = identification.BundleId();
    (*handshake)["deviceType"] = deviceInfo.Model();
    (*handshake)["language"] = region.LanguageCode;
    (*handshake)["osVersion"] = deviceInfo.System().Version;
    (*handshake)["region"] = region.CountryCode;
}

MetagameClient::~MetagameClient() { *alive = false; }

void MetagameClient::StatusHandler(std::shared_ptr<IMetagameClientStatusHandler> handler) {
    statusHandler = handler ? std::move(handler) : std::make_shared<NullMetagameClientStatusHandler>();
}

void MetagameClient::Connect() {
    remainingAttempts = connectionRetries + 1;
    if (!account) {
        if (logger)
            logger->LogWarning(
                "Account was not set on MetagameClient so authentication handshake parameters will not be sent.");
    } else {
        (*handshake)["tenantID"] = account->TenantId();
        (*handshake)["accountID"] = account->Id();
        (*handshake)["securityToken"] = account->SecurityToken().value_or("");
    }
    StartAttempt(Observer::Connect);
}

void MetagameClient::Reconnect() {
    remainingAttempts = connectionRetries + 1;
    RemoveObservers();
    StartAttempt(Observer::Reconnect);
}

void MetagameClient::StartAttempt(Observer kind) {
    if (!client) return;
    --remainingAttempts;
    std::weak_ptr<bool> weak = alive;
    auto observer = client->AddNetWorkStateChanged(
        [this, weak, kind](Quelmo::QuelmoNetWorkState state, const std::optional<Quelmo::NetworkError>& error) {
            if (weak.lock()) OnNetWorkState(kind, state, error);
        });
    (kind == Observer::Connect ? connectObserver : reconnectObserver) = std::move(observer);
    // The handshake itself carries the security token: only the address is logged.
    if (logger) logger->LogDebug("MetagameClient will connect to host '{0}' on port '{1}'.", host, port);
    client->Connect(host, port, *handshake);
}

void MetagameClient::OnNetWorkState(Observer kind, Quelmo::QuelmoNetWorkState state,
                                    const std::optional<Quelmo::NetworkError>& error) {
    if (logger) {
        if (kind == Observer::Connect)
            logger->LogDebug("MetagameClient (on connect) observed change to network state '{0}'.", StateName(state));
        else
            logger->LogDebug("MetagameClient (on reconnect) observed change to network state '{0}'.", StateName(state));
    }
    engine::Subscription& self = kind == Observer::Connect ? connectObserver : reconnectObserver;
    // The handler is copied: a callback may replace it.
    const std::shared_ptr<IMetagameClientStatusHandler> handler = statusHandler;
    switch (state) {
        case Quelmo::QuelmoNetWorkState::FailToConnect:
            self.Unsubscribe();
            if (remainingAttempts > 0) {
                StartAttempt(kind);
            } else {
                handler->OnFailedToConnect(*this, error);
            }
            return;
        case Quelmo::QuelmoNetWorkState::Connected:
            if (kind == Observer::Connect)
                handler->OnConnected(*this);
            else
                handler->OnReconnected(*this);
            return;
        case Quelmo::QuelmoNetWorkState::Disconnected:
            if (!StateIsInitedOrDisconnecting()) return;
            self.Unsubscribe();
            handler->OnDisconnected(*this, error);
            return;
        case Quelmo::QuelmoNetWorkState::Kicked:
            if (!StateIsInitedOrDisconnecting()) return;
            self.Unsubscribe();
            handler->OnKicked(*this);
            return;
        default:
            return;
    }
}

bool MetagameClient::StateIsInitedOrDisconnecting() {
    if (!client) return false;
    const Quelmo::QuelmoClientState state = client->State();
    return state == Quelmo::QuelmoClientState::Inited || state == Quelmo::QuelmoClientState::Disconnecting;
}

void MetagameClient::RemoveObservers() {
    connectObserver.Unsubscribe();
    reconnectObserver.Unsubscribe();
}

void MetagameClient::Disconnect() {
    if (logger) logger->LogDebug("MetagameClient will disconnect");
    RemoveObservers();
    if (client) client->Disconnect();
}

void MetagameClient::ForceDisconnect() {
    if (logger) logger->LogDebug("MetagameClient will disconnect forcefully.");
    if (client) client->Disconnect();
}

bool MetagameClient::IsConnected() {
    if (!client) return false;
    try {
        return client->State() == Quelmo::QuelmoClientState::Connected;
    } catch (const std::exception&) {
        return false;
    }
}

void MetagameClient::ClearCallbacks() { statusHandler = std::make_shared<NullMetagameClientStatusHandler>(); }

void MetagameClient::Destroy() {
    ClearCallbacks();
    RemoveObservers();
    if (client) {
        client->Dispose();
        client.reset();
    }
}

void MetagameClient::Observe(std::chrono::system_clock::time_point start, const Telemetry::TelemetryTags& tags) {
    const double elapsed = std::chrono::duration<double, std::milli>(Now() - start).count();
    if (elapsed > 0 && histogram) histogram->Observe(elapsed, tags);
}

void MetagameClient::Request(const std::string& route, const Quelmo::QuelmoMessage& parameters,
                             Quelmo::ResponseDecoder success, MetagameFailureCallback failure) {
    if (!client) {
        if (failure) failure(std::make_shared<MetagameError>("QLM-LIB-INT", "quelmo exited"));
        return;
    }
    const auto start = Now();
    auto tags = std::make_shared<Telemetry::TelemetryTags>();
    (*tags)["route"] = route;
    (*tags)["success"] = "true";
    std::weak_ptr<bool> weak = alive;
    Quelmo::ResponseDecoder measured;
    if (success) {
        measured = [this, weak, start, tags, success = std::move(success)](
                       const std::string& bytes, const Quelmo::IQuelmoSerializer& serializer) -> Quelmo::DecodedReply {
            Quelmo::DecodedReply deliver = success(bytes, serializer);
            return [this, weak, start, tags, deliver] {
                if (weak.lock()) Observe(start, *tags);
                if (deliver) deliver();
            };
        };
    }
    client->Request(
        route, parameters, std::move(measured),
        [this, weak, start, tags, failure](const Quelmo::QuelmoError& error) {
            (*tags)["success"] = "false";
            if (weak.lock()) Observe(start, *tags);
            if (failure) failure(ToMetagameError(error));
        },
        -1);
}

void MetagameClient::Subscribe(const std::string& route, bool protobufPush, Quelmo::ResponseDecoder callback) {
    if (client) client->OnRoute(route, protobufPush, std::move(callback));
}

void MetagameClient::Unsubscribe(const std::string& route) {
    if (client) client->OffRoute(route);
}

std::shared_ptr<IMetagameError> MetagameClient::ToMetagameError(const Quelmo::QuelmoError& error) {
    Utilities::ErrorMetadata metadata;
    if (error.Metadata())
        for (const auto& [key, value] : *error.Metadata()) metadata[key] = Utilities::MetadataValue(value);
    return std::make_shared<MetagameError>(error.Code(), error.Msg(), std::move(metadata));
}

}  // namespace Orvane::Platform::Metagame
