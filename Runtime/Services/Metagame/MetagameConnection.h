/*
 * Declares the game-server connection and the adapter that passes failed queued requests to a
 * game-supplied policy. The connection has two faces: the game calls IMetagameConnection, while
 * the client calls the private status overrides, which resume requests and raise the events
 * exposed on the public side. Requests go through the owned MetagameRequestHandler, whereas route
 * subscriptions go directly to the client. Objects are made through Create, which also connects
 * the client's status reports to the new connection.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Telemetry/Instruments.h"
#include "Runtime/Core/Telemetry/IPlatformTelemetry.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Metagame/MetagameRequestHandler.h"

namespace Orvane::Platform::Metagame {

// Hands a failed queued request to the game's own policy, which decides alone what happens next.
class MetagameConnectionQueueServerErrorHandlerWrapper : public IMetagameQueueServerErrorHandler {
public:
    explicit MetagameConnectionQueueServerErrorHandlerWrapper(std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> handler)
        : handler(std::move(handler)) {}
    void HandleQueuedRequestFailed(const MetagameRequest& request, const std::shared_ptr<IMetagameError>& error) override;

private:
    // May be null, in which case a failed request is left untouched.
    std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> handler;
};

// The SDK's persistent game-server connection: authenticates the account before connecting,
// carries independent and queued requests, resumes waiting requests on every (re)connection and
// raises the connection events on the main thread.
class MetagameConnection : public IMetagameConnection,
                           public IMetagameClientStatusHandler,
                           public std::enable_shared_from_this<MetagameConnection> {
public:
    // `createOrAuthenticate` starts the account manager's create-or-authenticate without a callback.
    static std::shared_ptr<MetagameConnection> Create(std::shared_ptr<IMetagameClient> client,
                                                      std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                                                      std::function<void()> createOrAuthenticate,
                                                      std::shared_ptr<Logging::IPlatformLogger> logger,
                                                      Telemetry::IPlatformTelemetry& telemetry,
                                                      MetagameConnectionOptions options);
    // Does not disconnect or destroy the client; Dispose and Disconnect are the calls that do.
    ~MetagameConnection() override;
    // Copying is ruled out because the client's status handler refers to this one object and the
    // request handler is uniquely owned.
    MetagameConnection(const MetagameConnection&) = delete;
    MetagameConnection& operator=(const MetagameConnection&) = delete;

    using IMetagameConnection::QueueRequest;
    using IMetagameConnection::Request;
    using IMetagameConnection::Subscribe;

    // Asks the client each time, so there is no second copy of the state to keep in step.
    bool IsConnected() override { return client->IsConnected(); }
    // Returns the event itself, not a copy, so subscribers attach to the object the status
    // override of the same name raises.
    engine::Event<>& OnConnected() override { return connected; }
    engine::Event<>& OnReconnected() override { return reconnected; }
    engine::Event<>& OnKicked() override { return kicked; }
    engine::Event<MetagameConnectionErrorPtr>& OnDisconnected() override { return disconnected; }
    engine::Event<MetagameConnectionErrorPtr>& OnFailedToConnect() override { return failedToConnect; }

    // With a default token the wait cannot be canceled and ends on the outcome of authentication
    // or connection.
    engine::Task<Result<void>> Connect(engine::CancellationToken cancellationToken = {}) override;
    void Disconnect(bool isForceful) override;

    // Independent of the queue: it does not wait for other requests. While disconnected it is kept
    // and sent on the next connection.
    void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                 std::function<void(const ExceptionPtr&)> failure) override;
    // Queued requests go out one at a time, in the order they were added. The returned metadata
    // holds the identifier that CancelQueuedRequest needs.
    QueuedRequestMetadata QueueRequest(const std::string& route, std::function<Quelmo::QuelmoMessage()> parameters,
                                       QueuedRequestOptions options, Quelmo::ResponseDecoder success,
                                       std::function<void(const ExceptionPtr&)> failure,
                                       std::function<void()> canceled = {}) override;
    // An unknown identifier is logged as a warning and otherwise ignored, so canceling a request
    // that has already finished does no harm.
    void CancelQueuedRequest(std::int32_t identifier) override { requests->CancelRequest(identifier); }
    // Gives back the game's own handler, not the wrapper around it; null while no custom handler
    // has been set.
    std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> QueueServerErrorHandler() const override {
        return queueServerErrorHandler;
    }
    void QueueServerErrorHandler(std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> handler) override;
    // Goes straight to the client and is not held back while disconnected, unlike a request.
    void Subscribe(const std::string& route, bool protobufPush, Quelmo::ResponseDecoder callback) override {
        client->Subscribe(route, protobufPush, std::move(callback));
    }
    void ClearRouteSubscriptions(const std::string& route) override { client->Unsubscribe(route); }
    void ClearAllSubscriptions() override;

    // Destroys the client but neither fails nor clears requests that are still waiting.
    void Dispose() override;

    // The reference is valid only as long as the connection lives.
    MetagameRequestHandler& RequestHandler() { return *requests; }

private:
    // Leaves the client without a status handler; Create adds it once the object is owned by a
    // shared_ptr.
    MetagameConnection(std::shared_ptr<IMetagameClient> client,
                       std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
                       std::function<void()> createOrAuthenticate, std::shared_ptr<Logging::IPlatformLogger> logger,
                       Telemetry::IPlatformTelemetry& telemetry, MetagameConnectionOptions options);

    // These overrides are private so that game code does not call them by mistake; the client
    // reaches them through the public IMetagameClientStatusHandler interface. They share names
    // with the event getters and differ by their parameters.
    void OnConnected(IMetagameClient& client) override;
    void OnFailedToConnect(IMetagameClient& client, const std::optional<NetworkError>& error) override;
    void OnReconnected(IMetagameClient& client) override;
    void OnDisconnected(IMetagameClient& client, const std::optional<NetworkError>& error) override;
    void OnKicked(IMetagameClient& client) override;

    using Finish = std::function<void(Result<void>)>;
    // The finish function is handed from this step to ConnectNow when authentication succeeds, so
    // one Connect call has one result.
    void WaitForAuthentication(engine::CancellationToken token, Finish finish);
    void ConnectNow(engine::CancellationToken token, Finish finish);

    std::shared_ptr<IMetagameClient> client;
    // Created in the constructor's body, as it needs the client, the logger and an option; it
    // exists for the rest of the connection's life.
    std::unique_ptr<MetagameRequestHandler> requests;
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager;
    // May be empty; Connect then just waits for someone else to authenticate.
    std::function<void()> createOrAuthenticate;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    // A copy taken at creation: later changes to the caller's host or port do not show here,
    // though the handshake map is shared.
    MetagameConnectionOptions options;
    std::shared_ptr<Telemetry::ICounter> disconnections;
    // The unwrapped handler, kept for the getter.
    std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> queueServerErrorHandler;
    engine::Event<> connected;
    engine::Event<> reconnected;
    engine::Event<> kicked;
    engine::Event<MetagameConnectionErrorPtr> disconnected;
    engine::Event<MetagameConnectionErrorPtr> failedToConnect;
    // Declared after the events so that they are destroyed first, while the events they belong to
    // still exist.
    engine::Subscription logConnected, logReconnected, logKicked, logDisconnected, logFailed;
};

}  // namespace Orvane::Platform::Metagame
