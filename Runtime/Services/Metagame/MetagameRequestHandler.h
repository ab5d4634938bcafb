#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Metagame/IMetagameClient.h"
#include "Runtime/Services/Metagame/QueuedRequestMetadata.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Metagame {

using ParametersFactory = std::function<Quelmo::QuelmoMessage()>;

// One game-server request: numbered, routed, its parameters produced only when it is sent. Its
// caller hears of it once, through the success decoder or the failure callback.
class MetagameRequest {
public:
    MetagameRequest(std::int32_t identifier, std::string route, ParametersFactory parameters,
                    Quelmo::ResponseDecoder success, MetagameFailureCallback failure, QueuedRequestOptions options)
        : identifier(identifier), route(std::move(route)), parameters(std::move(parameters)),
          success(std::move(success)), failure(std::move(failure)), options(options) {}

    std::int32_t Identifier() const { return identifier; }
    const std::string& Route() const { return route; }
    const QueuedRequestOptions& Options() const { return options; }
    bool ShouldHandleError() const { return options.ShouldHandleError; }
    bool IsCancelled() const { return cancelled; }
    bool IsInFlight() const { return inFlight; }
    std::string ToString() const { return route + " (#" + std::to_string(identifier) + ")"; }

    // The caller's result is dropped; a cancelled queued request that fails is simply finished.
    void Cancel();
    // Sends it; `completion` (the handler's bookkeeping) runs before the caller's result.
    void Execute(IMetagameClient& client, std::function<void(const std::shared_ptr<IMetagameError>&)> completion);
    // Completes the caller with `error` unless it has already heard.
    void Fail(const std::shared_ptr<IMetagameError>& error);

    // Run on cancellation; the awaitable forms cancel their completion here.
    std::function<void()> OnCancel;

private:
    std::int32_t identifier;
    std::string route;
    ParametersFactory parameters;
    Quelmo::ResponseDecoder success;
    MetagameFailureCallback failure;
    QueuedRequestOptions options;
    bool cancelled = false;
    bool inFlight = false;
    bool delivered = false;
};

using MetagameRequestPtr = std::shared_ptr<MetagameRequest>;

class IMetagameClientQueueWriteAccess {
public:
    virtual ~IMetagameClientQueueWriteAccess() = default;
    virtual void FinishQueuedRequest(const MetagameRequest& request) = 0;
    virtual void ResetQueue() = 0;
};

class IMetagameQueueServerErrorHandler {
public:
    virtual ~IMetagameQueueServerErrorHandler() = default;
    virtual void HandleQueuedRequestFailed(const MetagameRequest& request, const std::shared_ptr<IMetagameError>& error) = 0;
};

// Critical unless the code ends in three digits below 400 and the message is empty.
bool IsCriticalError(const IMetagameError& error);

// The default policy for a failed queued request: a request that does not handle errors is
// finished; a critical error empties the queue; either way the abort callback runs on main.
class MetagameQueueServerErrorHandler : public IMetagameQueueServerErrorHandler {
public:
    using AbortCallback = std::function<void(const MetagameRequest&, const std::shared_ptr<IMetagameError>&)>;
    MetagameQueueServerErrorHandler(IMetagameClientQueueWriteAccess& queue, std::shared_ptr<Logging::IPlatformLogger> logger,
                                    AbortCallback abort)
        : queue(queue), logger(std::move(logger)), abort(std::move(abort)) {}

    void HandleQueuedRequestFailed(const MetagameRequest& request, const std::shared_ptr<IMetagameError>& error) override;

private:
    IMetagameClientQueueWriteAccess& queue;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    AbortCallback abort;
};

// Numbers every request in one sequence, keeps the serial queue (only its head in flight) and
// the table of independent requests. Main thread only.
class MetagameRequestHandler : public IMetagameClientQueueWriteAccess {
public:
    MetagameRequestHandler(std::shared_ptr<IMetagameClient> client, std::shared_ptr<Logging::IPlatformLogger> logger,
                           bool removeCanceledQueuedRequests);
    ~MetagameRequestHandler() override;
    MetagameRequestHandler(const MetagameRequestHandler&) = delete;
    MetagameRequestHandler& operator=(const MetagameRequestHandler&) = delete;

    std::shared_ptr<IMetagameQueueServerErrorHandler> QueueServerErrorHandler() const { return errorHandler; }
    void QueueServerErrorHandler(std::shared_ptr<IMetagameQueueServerErrorHandler> handler) {
        errorHandler = std::move(handler);
    }

    // Queued: appended, sent when it reaches the head.
    MetagameRequestPtr Request(const std::string& route, QueuedRequestOptions options, ParametersFactory parameters,
                               Quelmo::ResponseDecoder success, MetagameFailureCallback failure);
    // Independent: sent at once when connected.
    MetagameRequestPtr RequestOffQueue(const std::string& route, ParametersFactory parameters,
                                       Quelmo::ResponseDecoder success, MetagameFailureCallback failure);

    // The awaitable forms: the request's identifier and its (reply, error) pair, on main.
    template <class T>
    std::pair<std::int32_t, engine::Task<MetagameReply<T>>> Request(const std::string& route, QueuedRequestOptions options,
                                                                    ParametersFactory parameters) {
        return Awaitable<T>([&](auto success, auto failure) {
            return Request(route, options, std::move(parameters), std::move(success), std::move(failure));
        });
    }
    template <class T>
    std::pair<std::int32_t, engine::Task<MetagameReply<T>>> RequestOffQueue(const std::string& route,
                                                                            ParametersFactory parameters) {
        return Awaitable<T>([&](auto success, auto failure) {
            return RequestOffQueue(route, std::move(parameters), std::move(success), std::move(failure));
        });
    }

    void CancelRequest(std::int32_t identifier);
    // Empties both collections; their callers get "Request dropped".
    void ClearAllRequests();
    // Sends the queue's head and every independent request, except those already in flight.
    void ResumeRequests();
    void FinishQueuedRequest(const MetagameRequest& request) override;
    // Empties the queue; its callers get "Request dropped".
    void ResetQueue() override;

    std::size_t QueueSize() const { return queue.size(); }
    std::size_t IndependentCount() const { return independent.size(); }

    // What callers of dropped requests receive.
    static std::shared_ptr<IMetagameError> DroppedError();

private:
    template <class T, class Build>
    std::pair<std::int32_t, engine::Task<MetagameReply<T>>> Awaitable(Build build) {
        engine::CompletionSource<MetagameReply<T>> completion;
        auto request = build(Quelmo::DecoderFor<T>(std::function<void(const T&)>([completion](const T& reply) mutable {
                                 completion.TrySetResult(MetagameReply<T>(reply, nullptr));
                             })),
                             MetagameFailureCallback([completion](const std::shared_ptr<IMetagameError>& error) mutable {
                                 completion.TrySetResult(MetagameReply<T>(T{}, error));
                             }));
        request->OnCancel = [completion]() mutable { completion.TrySetCanceled(); };
        return {request->Identifier(), completion.GetTask()};
    }

    void TriggerNext();
    void ExecuteIndependent(const MetagameRequestPtr& request);

    std::shared_ptr<IMetagameClient> client;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IMetagameQueueServerErrorHandler> errorHandler;
    std::deque<MetagameRequestPtr> queue;
    std::map<std::int32_t, MetagameRequestPtr> independent;
    std::int32_t counter = 0;
    bool removeCanceled;
    // Replies held by the native library outlive the handler; they check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Orvane::Platform::Metagame
