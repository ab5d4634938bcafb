#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/IQuelmoBinding.h"
#include "Runtime/Services/Quelmo/IQuelmoSerializer.h"
#include "Runtime/Services/Quelmo/QuelmoError.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace Quelmo {

// What a decoded reply does once delivered.
using DecodedReply = std::function<void()>;
// Decodes reply bytes with the serializer the request was sent with; throws when they do not
// decode. The returned action delivers the value.
using ResponseDecoder = std::function<DecodedReply(const std::string& bytes, const IQuelmoSerializer& serializer)>;
using RequestErrorCallback = std::function<void(const QuelmoError& error)>;
using NetWorkStateHandler = std::function<void(QuelmoNetWorkState, const std::optional<NetworkError>&)>;

// A decoder that hands the value to `callback`.
template <class T>
ResponseDecoder DecoderFor(std::function<void(const T&)> callback) {
    return [callback = std::move(callback)](const std::string& bytes, const IQuelmoSerializer& serializer) -> DecodedReply {
        auto value = std::make_shared<T>(DecodeAs<T>(serializer, bytes));
        return [callback, value] {
            if (callback) callback(*value);
        };
    };
}

// The framework's game-server client as its owner holds it.
class IQuelmoClient {
public:
    virtual ~IQuelmoClient() = default;

    // The observer stays until the subscription is dropped or unsubscribed.
    virtual engine::Subscription AddNetWorkStateChanged(NetWorkStateHandler handler) = 0;
    virtual QuelmoClientState State() = 0;
    virtual void Connect(const std::string& host, int32_t port, const std::map<std::string, std::string>& handshakeOpts) = 0;
    // A protobuf message goes with the protobuf serializer in the client's native format; no
    // message or a plain object with the JSON serializer. The same serializer decodes the reply.
    virtual void Request(const std::string& route, const QuelmoMessage& msg, ResponseDecoder success,
                         RequestErrorCallback error, int32_t timeout) = 0;
    virtual void OnRoute(const std::string& route, bool protobufPush, ResponseDecoder callback) = 0;
    virtual void OffRoute(const std::string& route) = 0;
    virtual void Disconnect() = 0;
    virtual void Dispose() = 0;

    template <class T, class M>
    void Request(const std::string& route, const M& msg, std::function<void(const T&)> success,
                 RequestErrorCallback error, int32_t timeout) {
        static_assert(!IsProtobufMessage<M> || IsProtobufMessage<T>, "a protobuf request needs a protobuf response type");
        Request(route, ToQuelmoMessage(msg), DecoderFor<T>(std::move(success)), std::move(error), timeout);
    }

    template <class T>
    void OnRoute(const std::string& route, std::function<void(const T&)> callback) {
        OnRoute(route, IsProtobufMessage<T>, DecoderFor<T>(std::move(callback)));
    }
};

}  // namespace Quelmo
