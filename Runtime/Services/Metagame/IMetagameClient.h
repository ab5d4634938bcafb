#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Core/Account/IPlayerAccount.h"
#include "Runtime/Services/Metagame/MetagameError.h"
#include "Runtime/Services/Metagame/NullMetagameClientStatusHandler.h"
#include "Runtime/Services/Quelmo/IQuelmoClient.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Metagame {

using MetagameFailureCallback = std::function<void(const std::shared_ptr<IMetagameError>& error)>;

// What an awaited request gives: (reply, no error) or (default value, error).
template <class T>
using MetagameReply = std::pair<T, std::shared_ptr<IMetagameError>>;

// The SDK's game-server client over the framework client; used on the main thread.
class IMetagameClient {
public:
    virtual ~IMetagameClient() = default;

    virtual std::shared_ptr<IMetagameClientStatusHandler> StatusHandler() const = 0;
    virtual void StatusHandler(std::shared_ptr<IMetagameClientStatusHandler> handler) = 0;
    // The reply decoder runs before the duration is measured, so a reply that does not decode
    // counts as a failure.
    virtual void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                         MetagameFailureCallback failure) = 0;
    virtual void Subscribe(const std::string& route, bool protobufPush, Quelmo::ResponseDecoder callback) = 0;
    virtual void Unsubscribe(const std::string& route) = 0;
    virtual bool IsConnected() = 0;
    virtual bool IsDisconnected() = 0;
    virtual void Connect() = 0;
    virtual void Reconnect() = 0;
    virtual void Disconnect() = 0;
    virtual void ForceDisconnect() = 0;
    virtual void ClearCallbacks() = 0;
    virtual void Destroy() = 0;
    virtual std::shared_ptr<Account::IPlayerAccount> Account() const = 0;
    virtual void Account(std::shared_ptr<Account::IPlayerAccount> account) = 0;

    template <class T, class P>
    void Request(const std::string& route, const P& parameters, std::function<void(const T&)> success,
                 MetagameFailureCallback failure) {
        static_assert(!Quelmo::IsProtobufMessage<P> || Quelmo::IsProtobufMessage<T>,
                      "a protobuf request needs a protobuf response type");
        Request(route, Quelmo::ToQuelmoMessage(parameters), Quelmo::DecoderFor<T>(std::move(success)), std::move(failure));
    }

    // Completes once, on the main thread.
    template <class T, class P>
    engine::Task<MetagameReply<T>> Request(const std::string& route, const P& parameters) {
        engine::CompletionSource<MetagameReply<T>> completion;
        Request<T>(
            route, parameters, std::function<void(const T&)>([completion](const T& reply) mutable {
                completion.TrySetResult(MetagameReply<T>(reply, nullptr));
            }),
            [completion](const std::shared_ptr<IMetagameError>& error) mutable {
                completion.TrySetResult(MetagameReply<T>(T{}, error));
            });
        return completion.GetTask();
    }

    template <class T>
    void Subscribe(const std::string& route, std::function<void(const T&)> callback) {
        Subscribe(route, Quelmo::IsProtobufMessage<T>, Quelmo::DecoderFor<T>(std::move(callback)));
    }
};

}  // namespace Orvane::Platform::Metagame
