/*
 * Holds the settings of a game-server connection and the narrower set its client reads.
 * MetagameConnectionOptions is the editable form; ToMetagameClientOptions takes a snapshot of it
 * as MetagameClientOptions, which the client sees through a read-only interface. The queue error
 * handler and the rule for canceled requests are not part of that snapshot, since the connection
 * uses them itself.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Services/Metagame/QueuedRequestMetadata.h"

namespace Orvane::Platform::Metagame {

// A forward declaration is enough, because the type is used here only by reference.
class MetagameServerError;

// Decides what happens when a queued request fails on the server.
class IMetagameConnectionQueueServerErrorHandler {
public:
    virtual ~IMetagameConnectionQueueServerErrorHandler() = default;
    // The connection passes objects that live just for this call, so an implementation must copy
    // what it wants to keep.
    virtual void HandleQueuedRequestFailure(const QueuedRequestMetadata& metadata, const MetagameServerError& error) = 0;
};

using HandshakeMap = std::map<std::string, std::string>;

class IMetagameClientOptions {
public:
    virtual ~IMetagameClientOptions() = default;
    virtual const std::string& Host() const = 0;
    virtual std::int32_t Port() const = 0;
    // Gives access to the live map, not a copy; the constness covers the pointer and not the
    // entries.
    virtual const std::shared_ptr<HandshakeMap>& HandshakeParameters() const = 0;
    virtual std::int32_t ConnectionRetries() const = 0;
    virtual bool EnableReconnect() const = 0;
    virtual const std::string& CertificateName() const = 0;
    virtual std::int32_t ConnectionTimeout() const = 0;  // seconds
};

// What the game-server client itself needs; stored unchanged.
class MetagameClientOptions : public IMetagameClientOptions {
public:
    MetagameClientOptions(std::string host, std::int32_t port, std::shared_ptr<HandshakeMap> handshakeParameters,
                          std::int32_t connectionRetries, bool enableReconnect, std::string certificateName,
                          std::int32_t connectionTimeout)
        : host(std::move(host)),
          port(port),
          handshakeParameters(std::move(handshakeParameters)),
          connectionRetries(connectionRetries),
          enableReconnect(enableReconnect),
          certificateName(std::move(certificateName)),
          connectionTimeout(connectionTimeout) {}

    const std::string& Host() const override { return host; }
    std::int32_t Port() const override { return port; }
    const std::shared_ptr<HandshakeMap>& HandshakeParameters() const override { return handshakeParameters; }
    std::int32_t ConnectionRetries() const override { return connectionRetries; }
    bool EnableReconnect() const override { return enableReconnect; }
    const std::string& CertificateName() const override { return certificateName; }
    std::int32_t ConnectionTimeout() const override { return connectionTimeout; }

    // Not set by the constructor: null until someone assigns it.
    std::shared_ptr<IOrvanePlatformOptions> Options;

private:
    std::string host;
    std::int32_t port;
    std::shared_ptr<HandshakeMap> handshakeParameters;
    std::int32_t connectionRetries;
    bool enableReconnect;
    std::string certificateName;
    std::int32_t connectionTimeout;
};

// Settings of the game-server connection. The builder writes the host and port; the handshake
// map is shared with the client options derived from it, so entries the builder adds later
// (such as "stack") reach the client.
class MetagameConnectionOptions {
public:
    // Empty until the builder sets it, as the port is 0.
    const std::string& Host() const { return host; }
    std::int32_t Port() const { return port; }
    // Builder only.
    void SetHost(std::string value) { host = std::move(value); }
    void SetPort(std::int32_t value) { port = value; }

    // Read once, when the connection is constructed; changing it later has no effect on that
    // connection. Null keeps the request handler's default policy, which forces a disconnect.
    std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> CustomQueueServerErrorHandler;
    // Allocated up front so entries can be added without a null check. Copies of these options
    // share the map, but assigning a new map here does not reach client options already made.
    std::shared_ptr<HandshakeMap> HandshakeParameters = std::make_shared<HandshakeMap>();
    std::string CertificateName;
    std::int32_t ConnectionRetries = 0;
    std::int32_t ConnectionTimeoutInSeconds = 4;
    bool IsAutomaticReconnectionEnabled = true;
    // When true, a canceled request is dropped on reaching the head of the queue. When false it
    // keeps its turn and is still sent, but its success and failure callbacks stay silent.
    bool RemoveCanceledQueuedRequests = false;

    // SDK-internal. The queue error handler and the canceled-request rule stay here.
    std::shared_ptr<MetagameClientOptions> ToMetagameClientOptions() const {
        // Plain values are copied, so a SetPort after this call is not seen by the result. With
        // the defaults it holds port 0, 0 retries, reconnection on and a timeout of 4 seconds.
        return std::make_shared<MetagameClientOptions>(host, port, HandshakeParameters, ConnectionRetries,
                                                       IsAutomaticReconnectionEnabled, CertificateName,
                                                       ConnectionTimeoutInSeconds);
    }

private:
    std::string host;
    std::int32_t port = 0;
};

}  // namespace Orvane::Platform::Metagame
