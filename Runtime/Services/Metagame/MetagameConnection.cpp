/*
 * Takes one game-server connection from account login to a connected client, and turns the
 * client's status callbacks into events and resumed requests. Connect chooses its path from the
 * account's authentication status: it connects at once, or first waits for authentication to end.
 * Both phases use a Wait that settles on the first of success, failure or cancellation. The client
 * reports through a forwarding handler, and the events raised from those reports are the ones
 * ConnectNow listens to. Request and QueueRequest adapt callbacks and leave sending and ordering
 * to the MetagameRequestHandler.
 */
#include "Runtime/Services/Metagame/MetagameConnection.h"

#include <mutex>

#include "Runtime/Core/Account/AccountErrors.h"
#include "Runtime/Services/Metagame/MetagameServerError.h"
#include "engine/async/MainThread.h"

namespace Orvane::Platform::Metagame {

namespace {

// The error must not be null, since it is dereferenced to build the exception.
ExceptionPtr ToServerError(const std::shared_ptr<IMetagameError>& error) {
    return MakeException<MetagameServerError>(*error);
}

// Makes one immutable object that event subscribers and a pending Connect can share without
// copying.
MetagameConnectionErrorPtr ToConnectionError(const NetworkError& error) {
    return std::make_shared<const MetagameConnectionError>(error.Error(), error.Description());
}

// One pending wait of Connect: finished once, on the main thread, whichever comes first.
struct Wait {
    bool done = false;
    // Set just before Complete on the cancellation path. Without it a canceled wait would look
    // like a success, because both leave the error fields null.
    bool canceled = false;
    // Filled while waiting for authentication, as connectionError is while connecting; null means
    // that step reported no failure.
    std::shared_ptr<Account::IPlatformAccountError> accountError;
    MetagameConnectionErrorPtr connectionError;
    // Holds the success event's subscription, and second the failure event's.
    engine::Subscription first;
    engine::Subscription second;
    engine::CancellationRegistration registration;
    // Gets the wait as an argument, so the function need not capture the wait that stores it and
    // form a reference cycle.
    std::function<void(Wait&)> onDone;

    void Complete() {
        // The first outcome wins: a later event, or a cancellation already on its way to the main
        // thread, finds done set and changes nothing.
        if (done) return;
        done = true;
        // The event handlers hold this wait and the wait holds their subscriptions; dropping them
        // here breaks that cycle before the action runs.
        first.Unsubscribe();
        second.Unsubscribe();
        registration.Dispose();
        // Moved to a local so that whatever the action captured is released when this call ends,
        // even if something still holds the wait.
        auto action = std::move(onDone);
        if (action) action(*this);
    }
};

// The client's status handler: forwards to the connection while it lives, so the client (which
// the connection owns) does not keep the connection alive.
class ForwardingStatusHandler : public IMetagameClientStatusHandler {
public:
    explicit ForwardingStatusHandler(std::weak_ptr<IMetagameClientStatusHandler> target) : target(std::move(target)) {}
    void OnConnected(IMetagameClient& c) override {
        // The locked pointer keeps the connection alive for the whole call, even if a game handler
        // drops the last other reference meanwhile.
        if (auto t = target.lock()) t->OnConnected(c);
    }
    void OnFailedToConnect(IMetagameClient& c, const std::optional<NetworkError>& e) override {
        if (auto t = target.lock()) t->OnFailedToConnect(c, e);
    }
    void OnReconnected(IMetagameClient& c) override {
        if (auto t = target.lock()) t->OnReconnected(c);
    }
    void OnDisconnected(IMetagameClient& c, const std::optional<NetworkError>& e) override {
        if (auto t = target.lock()) t->OnDisconnected(c, e);
    }
    void OnKicked(IMetagameClient& c) override {
        if (auto t = target.lock()) t->OnKicked(c);
    }

private:
    std::weak_ptr<IMetagameClientStatusHandler> target;
};

}  // namespace

// Runs in place of the default policy and neither finishes the request nor resets the queue, so
// the failed request stays at the head until the game acts, for example by canceling it with the
// identifier in the metadata.
void MetagameConnectionQueueServerErrorHandlerWrapper::HandleQueuedRequestFailed(
    const MetagameRequest& request, const std::shared_ptr<IMetagameError>& error) {
    if (!handler) return;
    const QueuedRequestMetadata metadata(request.Identifier(), request.Route(), request.Options());
    // The handler takes a reference, so a missing error becomes one with an empty code and
    // message.
    const MetagameServerError serverError = error ? MetagameServerError(*error) : MetagameServerError("", "");
    handler->HandleQueuedRequestFailure(metadata, serverError);
}

std::shared_ptr<MetagameConnection> MetagameConnection::Create(
    std::shared_ptr<IMetagameClient> client, std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
    std::function<void()> createOrAuthenticate, std::shared_ptr<Logging::IPlatformLogger> logger,
    Telemetry::IPlatformTelemetry& telemetry, MetagameConnectionOptions options) {
    // Plain new, because the constructor is private and make_shared could not call it.
    std::shared_ptr<MetagameConnection> connection(new MetagameConnection(
        std::move(client), std::move(accountManager), std::move(createOrAuthenticate), std::move(logger), telemetry,
        std::move(options)));
    // Attached here and not in the constructor, because a weak reference to the connection exists
    // only once a shared_ptr owns it.
    connection->client->StatusHandler(std::make_shared<ForwardingStatusHandler>(
        std::static_pointer_cast<IMetagameClientStatusHandler>(connection)));
    return connection;
}

MetagameConnection::MetagameConnection(std::shared_ptr<IMetagameClient> clientValue,
                                       std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManagerValue,
                                       std::function<void()> createOrAuthenticateValue,
                                       std::shared_ptr<Logging::IPlatformLogger> loggerValue,
                                       Telemetry::IPlatformTelemetry& telemetry, MetagameConnectionOptions optionsValue)
    : client(std::move(clientValue)),
      accountManager(std::move(accountManagerValue)),
      createOrAuthenticate(std::move(createOrAuthenticateValue)),
      logger(std::move(loggerValue)),
      options(std::move(optionsValue)) {
    // Built in the body from the members, since the constructor's parameters have been moved from
    // by now.
    requests = std::make_unique<MetagameRequestHandler>(client, logger, options.RemoveCanceledQueuedRequests);
    // Must follow the creation of requests, because the setter passes the wrapped handler on to
    // it.
    if (options.CustomQueueServerErrorHandler) QueueServerErrorHandler(options.CustomQueueServerErrorHandler);

    // The connection's own log lines come before any handler the game adds.
    auto log = logger;
    // Copied into the log handler, so that none of these handlers has to capture the connection.
    const std::string host = options.Host();
    const std::int64_t port = options.Port();
    logConnected = connected.Subscribe([log, host, port] {
        log->LogInfo("MetagameConnection connected to host '{0}' on port '{1}'.", host, port);
    });
    logDisconnected = disconnected.Subscribe([log](const MetagameConnectionErrorPtr& error) {
        if (error)
            log->LogInfo("MetagameConnection disconnected from server due to error: {0}.", error->ToString());
        else
            log->LogInfo("MetagameConnection disconnected from server.");
    });
    logKicked = kicked.Subscribe([log] { log->LogInfo("MetagameConnection kicked from server."); });
    logReconnected = reconnected.Subscribe([log] { log->LogInfo("MetagameConnection reconnected to server."); });
    logFailed = failedToConnect.Subscribe([log](const MetagameConnectionErrorPtr& error) {
        log->LogInfo("MetagameConnection failed to connected due to error: {0}.", error ? error->ToString() : std::string());
    });

    disconnections = telemetry.Metrics().CreateCounter("orvane.platform.sdk.metagame.disconnections",
                                                       "Number of metagame disconnections", "");
}

MetagameConnection::~MetagameConnection() = default;

// Keeps the game's handler for the getter and gives the request handler a wrapper around it, which
// translates the internal request and error types.
void MetagameConnection::QueueServerErrorHandler(std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> handler) {
    queueServerErrorHandler = handler;
    requests->QueueServerErrorHandler(std::make_shared<MetagameConnectionQueueServerErrorHandlerWrapper>(std::move(handler)));
}

void MetagameConnection::Request(const std::string& route, const Quelmo::QuelmoMessage& parameters,
                                 Quelmo::ResponseDecoder success, std::function<void(const ExceptionPtr&)> failure) {
    // The message is copied into the factory, because a request made while disconnected is sent on
    // a later connection, after the caller's reference may be gone.
    requests->RequestOffQueue(
        route, [parameters] { return parameters; }, std::move(success),
        [failure = std::move(failure)](const std::shared_ptr<IMetagameError>& error) {
            if (failure) failure(ToServerError(error));
        });
}

// The options parameter hides the connection's member of the same name; these are the settings of
// this one request.
QueuedRequestMetadata MetagameConnection::QueueRequest(const std::string& route,
                                                       std::function<Quelmo::QuelmoMessage()> parameters,
                                                       QueuedRequestOptions options, Quelmo::ResponseDecoder success,
                                                       std::function<void(const ExceptionPtr&)> failure,
                                                       std::function<void()> canceled) {
    // The factory is passed on uncalled: the message is built when the request's turn comes, and
    // again if it is sent again, so it reflects the state at that moment.
    auto request = requests->Request(route, options, std::move(parameters), std::move(success),
                                     [failure = std::move(failure)](const std::shared_ptr<IMetagameError>& error) {
                                         if (failure) failure(ToServerError(error));
                                     });
    // Set after the request is queued and possibly already sent; that is early enough, as the
    // caller gets the identifier needed to cancel only on return.
    request->OnCancel = std::move(canceled);
    return QueuedRequestMetadata(request->Identifier(), route, options);
}

// Failures to authenticate or connect, and cancellation, come back as an error Result, not as an
// exception.
engine::Task<Result<void>> MetagameConnection::Connect(engine::CancellationToken cancellationToken) {
    engine::CompletionSource<Result<void>> result;
    auto task = result.GetTask();
    // The result is set in a separate main-thread dispatch. TrySetResult lets a second outcome
    // pass without effect.
    Finish finish = [result](Result<void> outcome) mutable {
        engine::MainThread::Dispatch([result, outcome]() mutable { result.TrySetResult(outcome); });
    };
    const auto status = accountManager->GetAuthenticationStatus();
    switch (status) {
        case Account::AuthenticationStatus::Unauthenticated:
            // Listening first: an authentication that answers at once is not missed.
            WaitForAuthentication(cancellationToken, std::move(finish));
            if (createOrAuthenticate) createOrAuthenticate();
            break;
        case Account::AuthenticationStatus::Authenticating:
            // Another caller has already started authentication, so starting it again is left out.
            WaitForAuthentication(cancellationToken, std::move(finish));
            break;
        case Account::AuthenticationStatus::Authenticated: ConnectNow(cancellationToken, std::move(finish)); break;
        default:
            // An unknown status gives a failed task instead of an error Result, and no wait is
            // created.
            return engine::Task<Result<void>>::FromException(std::make_exception_ptr(ArgumentOutOfRangeException(
                "AuthenticationStatus", std::to_string(static_cast<std::int32_t>(status)))));
    }
    return task;
}

// First phase of Connect: settles when the account manager reports success or failure or the token
// is canceled, then goes on to ConnectNow or finishes with an error.
void MetagameConnection::WaitForAuthentication(engine::CancellationToken token, Finish finish) {
    auto wait = std::make_shared<Wait>();
    std::weak_ptr<MetagameConnection> weak = weak_from_this();
    wait->onDone = [this, weak, token, finish](Wait& done) {
        // The wait may outlive the connection, so this check comes before any use of its members.
        if (!weak.lock()) return;
        auto error = done.accountError;
        // Cancellation is turned into an account error so that it shares the failure branch below.
        if (done.canceled) error = std::make_shared<Account::PlatformAccountError>(0, "Authentication was canceled.");
        if (error) {
            auto connectionError = std::make_shared<const MetagameConnectionError>(
                "TBD", "Could not connect to Metagame server because authentication failed.");
            // Raised by hand because the client was not asked to connect and so reports nothing
            // itself; listeners hear of it before the caller's task completes.
            failedToConnect.Raise(connectionError);
            finish(Result<void>::Error(connectionError));
            return;
        }
        // The same token goes along, so the caller can still cancel during the second phase.
        ConnectNow(token, finish);
    };
    // The handlers own the wait; completing it removes them.
    wait->first = accountManager->OnAuthenticated().Subscribe([wait] { wait->Complete(); });
    wait->second = accountManager->OnFailedToAuthenticate().Subscribe(
        [wait](std::shared_ptr<Account::IPlatformAccountError> error) {
            if (wait->done) return;
            // A null error is replaced by a default one, as onDone would take null for a
            // successful authentication.
            wait->accountError = error ? error : std::make_shared<Account::PlatformAccountError>();
            wait->Complete();
        });
    if (token.CanBeCanceled()) {
        wait->registration = token.Register([wait] {
            // Wait has no lock, so its state is changed on the main thread and not on the thread
            // that cancels.
            engine::MainThread::Dispatch([wait] {
                if (wait->done) return;
                wait->canceled = true;
                wait->Complete();
            });
        });
    }
}

// Second phase of Connect. Canceling ends the caller's wait but does not tell the client to stop,
// so the connection may still come up and raise its events.
void MetagameConnection::ConnectNow(engine::CancellationToken token, Finish finish) {
    auto wait = std::make_shared<Wait>();
    wait->onDone = [finish](Wait& done) {
        if (done.connectionError) finish(Result<void>::Error(done.connectionError));
        else if (done.canceled)
            finish(Result<void>::Error(std::make_shared<const MetagameConnectionError>("TBD", "Connection was canceled.")));
        else finish(Result<void>::Success());
    };
    // Both subscriptions must exist before client->Connect below, or an answer given at once would
    // be lost.
    wait->first = connected.Subscribe([wait] { wait->Complete(); });
    wait->second = failedToConnect.Subscribe([wait](const MetagameConnectionErrorPtr& error) {
        if (wait->done) return;
        // An absent error becomes an empty one, because onDone reads null as success.
        wait->connectionError = error ? error : std::make_shared<const MetagameConnectionError>("", "");
        wait->Complete();
    });
    if (token.CanBeCanceled()) {
        wait->registration = token.Register([wait] {
            engine::MainThread::Dispatch([wait] {
                if (wait->done) return;
                wait->canceled = true;
                wait->Complete();
            });
        });
    }
    // The account is read now, after authentication, and must be handed over before the client
    // connects.
    client->Account(accountManager->Account());
    client->Connect();
}

void MetagameConnection::Disconnect(bool isForceful) {
    if (isForceful) client->ForceDisconnect();
    else client->Disconnect();
    // Counts calls to this method; drops reported through OnDisconnected add nothing.
    disconnections->Add(1);
}

// Replaces the client's status handler and leaves route subscriptions alone. From then on client
// reports no longer reach this connection, so they raise no events and resume no waiting requests.
void MetagameConnection::ClearAllSubscriptions() {
    client->StatusHandler(std::make_shared<NullMetagameClientStatusHandler>());
}

void MetagameConnection::Dispose() { client->Destroy(); }

void MetagameConnection::OnConnected(IMetagameClient&) {
    // Requests made while disconnected, or sent before a drop and not in flight, go now.
    requests->ResumeRequests();
    // Raised after resuming, so requests that were already waiting go out ahead of those a
    // subscriber makes in its handler.
    connected.Raise();
}

void MetagameConnection::OnReconnected(IMetagameClient&) {
    requests->ResumeRequests();
    reconnected.Raise();
}

// Leaves requests as they are; the queue and the independent requests are not cleared.
void MetagameConnection::OnKicked(IMetagameClient&) { kicked.Raise(); }

void MetagameConnection::OnFailedToConnect(IMetagameClient&, const std::optional<NetworkError>& error) {
    // Skips building an error nobody would receive; the log subscription counts as a listener too.
    if (failedToConnect.Count() == 0) return;
    failedToConnect.Raise(error ? ToConnectionError(*error)
                                : std::make_shared<const MetagameConnectionError>("", ""));
}

void MetagameConnection::OnDisconnected(IMetagameClient&, const std::optional<NetworkError>& error) {
    if (disconnected.Count() == 0) return;
    // Null tells subscribers that the connection ended without an error, whereas a failed connect
    // always carries an error object, if only an empty one.
    disconnected.Raise(error ? ToConnectionError(*error) : nullptr);
}

}  // namespace Orvane::Platform::Metagame
