#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Metagame/MetagameConnectionError.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Metagame/QueuedRequestMetadata.h"
#include "Runtime/Services/Quelmo/IQuelmoClient.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Metagame {

using MetagameConnectionErrorPtr = std::shared_ptr<const MetagameConnectionError>;

// The SDK's game-server connection as the game sees it: connection events, connecting and
// disconnecting, requests and push subscriptions. Used on the main thread; handlers may be added
// and removed from any thread.
class IMetagameConnection {
public:
    virtual ~IMetagameConnection() = default;

    virtual bool IsConnected() = 0;
    virtual engine::Event<>& OnConnected() = 0;
    virtual engine::Event<>& OnReconnected() = 0;
    virtual engine::Event<>& OnKicked() = 0;
    // The error may be null.
    virtual engine::Event<MetagameConnectionErrorPtr>& OnDisconnected() = 0;
    virtual engine::Event<MetagameConnectionErrorPtr>& OnFailedToConnect() = 0;

    virtual engine::Task<Result<void>> Connect(engine::CancellationToken cancellationToken = {}) = 0;
    virtual void Disconnect(bool isForceful) = 0;

    // An independent request: the reply decoder's value, or the request's error.
    virtual void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                         std::function<void(const ExceptionPtr&)> failure) = 0;
    // A queued request: sent once those ahead of it have finished; `parameters` runs only then.
    virtual QueuedRequestMetadata QueueRequest(const std::string& route, std::function<Quelmo::QuelmoMessage()> parameters,
                                               QueuedRequestOptions options, Quelmo::ResponseDecoder success,
                                               std::function<void(const ExceptionPtr&)> failure,
                                               std::function<void()> canceled = {}) = 0;
    // Cancels a queued or independent request: its caller hears nothing more but `canceled`.
    virtual void CancelQueuedRequest(std::int32_t identifier) = 0;
    // The game's policy for failed queued requests; null until one is set.
    virtual std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> QueueServerErrorHandler() const = 0;
    virtual void QueueServerErrorHandler(std::shared_ptr<IMetagameConnectionQueueServerErrorHandler> handler) = 0;
    virtual void Subscribe(const std::string& route, bool protobufPush, Quelmo::ResponseDecoder callback) = 0;
    virtual void ClearRouteSubscriptions(const std::string& route) = 0;
    virtual void ClearAllSubscriptions() = 0;
    // Ends the connection's client for good; the connection is not used afterwards.
    virtual void Dispose() = 0;

    template <class T, class P>
    engine::Task<Result<T>> Request(const std::string& route, const P& parameters) {
        static_assert(!Quelmo::IsProtobufMessage<P> || Quelmo::IsProtobufMessage<T>,
                      "a protobuf request needs a protobuf response type");
        engine::CompletionSource<Result<T>> completion;
        Request(
            route, Quelmo::ToQuelmoMessage(parameters),
            Quelmo::DecoderFor<T>([completion](const T& reply) mutable { completion.TrySetResult(Result<T>::Success(reply)); }),
            [completion](const ExceptionPtr& error) mutable { completion.TrySetResult(Result<T>::Error(error)); });
        return completion.GetTask();
    }

    template <class T, class P>
    std::pair<QueuedRequestMetadata, engine::Task<Result<T>>> QueueRequest(const std::string& route,
                                                                           std::function<P()> parameters,
                                                                           QueuedRequestOptions options) {
        static_assert(!Quelmo::IsProtobufMessage<P> || Quelmo::IsProtobufMessage<T>,
                      "a protobuf request needs a protobuf response type");
        engine::CompletionSource<Result<T>> completion;
        auto metadata = QueueRequest(
            route, [parameters = std::move(parameters)] { return Quelmo::ToQuelmoMessage(parameters()); }, options,
            Quelmo::DecoderFor<T>([completion](const T& reply) mutable { completion.TrySetResult(Result<T>::Success(reply)); }),
            [completion](const ExceptionPtr& error) mutable { completion.TrySetResult(Result<T>::Error(error)); },
            [completion]() mutable { completion.TrySetCanceled(); });
        return {metadata, completion.GetTask()};
    }

    template <class T>
    void Subscribe(const std::string& route, std::function<void(const T&)> callback) {
        Subscribe(route, Quelmo::IsProtobufMessage<T>, Quelmo::DecoderFor<T>(std::move(callback)));
    }
};

}  // namespace Orvane::Platform::Metagame
