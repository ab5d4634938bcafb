#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Networking/HTTPMethod.h"
#include "Runtime/Core/Networking/NameValueCollection.h"
#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Core/Networking/PlatformNetworkingOptions.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace Orvane::Platform::Networking {

// Turns the final answer into the caller's `PlatformNetworkResponse<T>` and hands it over. The
// client drives it without knowing T: `Parse` once with the final body, then `Deliver` once.
class IResponseDelivery {
public:
    virtual ~IResponseDelivery() = default;
    // Reads the body into T; a failure is kept as the deserialization exception.
    virtual void Parse(const std::string& data) = 0;
    virtual bool HasCallback() const = 0;
    // Completes the response and calls the callback (when there is one); what it throws passes on.
    virtual void Deliver(std::optional<std::string> rawData, std::int32_t statusCode,
                         std::optional<NetworkResponseError> error) = 0;
};

namespace detail {

// Proto3 JSON of a message, out of line so that this header needs no protobuf headers; a message
// that cannot be written throws its serialization exception.
std::string MessageToJson(const google::protobuf::Message& message);
// Reads proto3 JSON into the message; the reason when it cannot be read, none when it was.
std::optional<std::string> MessageFromJson(const std::string& data, google::protobuf::Message& message);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Whether the caller gave a body: nullptr, an empty optional and a null pointer are none.
template <class B>
bool HasBody(const B& body) {
    if constexpr (std::is_same_v<B, std::nullptr_t>) {
        return false;
    } else if constexpr (IsOptional<B>::value || IsSharedPtr<B>::value) {
        return static_cast<bool>(body);
    } else {
        return true;
    }
}

// The body as JSON text; a body that cannot be serialised throws its serialization exception.
template <class B>
std::string SerializeBody(const B& body) {
    if constexpr (IsOptional<B>::value || IsSharedPtr<B>::value) {
        return SerializeBody(*body);
    } else if constexpr (std::is_base_of_v<google::protobuf::Message, B>) {
        return MessageToJson(body);
    } else {
        auto text = Persistency::Json::JsonSerializer().SerializeObject(body);
        if (!text.IsSuccessful()) throw SerializationException(text.Exception()->Message());
        return text.Value();
    }
}

template <class T>
class ResponseDelivery : public IResponseDelivery {
public:
    using Callback = std::function<void(IPlatformNetworkResponse<T>&)>;

    explicit ResponseDelivery(Callback callback) : callback(std::move(callback)) {}

    void Parse(const std::string& data) override {
        // An empty body (no answer, 204) is T's empty value, not a parse failure.
        if (data.empty()) return;
        try {
            if constexpr (std::is_base_of_v<google::protobuf::Message, T>) {
                if (auto failure = MessageFromJson(data, response.Data)) {
                    response.Data = T();
                    response.DeserializationException = MakeException<SerializationException>(std::move(*failure));
                }
            } else {
                auto parsed = Persistency::Json::JsonSerializer().DeserializeObject<T>(data);
                if (parsed.IsSuccessful()) {
                    if (parsed.Value()) response.Data = std::move(*parsed.Value());
                } else {
                    response.DeserializationException = parsed.Exception();
                }
            }
        } catch (const std::exception& e) {
            response.Data = T();
            response.DeserializationException = MakeException<SerializationException>(e.what());
        }
    }

    bool HasCallback() const override { return static_cast<bool>(callback); }

    void Deliver(std::optional<std::string> rawData, std::int32_t statusCode,
                 std::optional<NetworkResponseError> error) override {
        response.RawData = std::move(rawData);
        response.StatusCode = statusCode;
        response.Error = std::move(error);
        if (callback) callback(response);
    }

private:
    Callback callback;
    PlatformNetworkResponse<T> response;
};

}  // namespace detail

}  // namespace Orvane::Platform::Networking

namespace Orvane::Platform {

// The SDK's HTTP client towards the maker's backends (JSON over HTTPS). Any thread may call it;
// the answer always arrives through the callback on the main thread, except a call refused at
// once (status -1), which is answered on the calling thread before `SendRequest` returns.
class IPlatformNetworking {
public:
    virtual ~IPlatformNetworking() = default;

    // Sends `body` (nullptr for none) as JSON to `url` with the query parameters and headers,
    // retrying as the options say, and hands the answer parsed into T to `callback`.
    template <class T, class B = std::nullptr_t>
    void SendRequest(Networking::HTTPMethod method, const std::string& url,
                     std::optional<Networking::PlatformNetworkingOptions> options = std::nullopt,
                     const B& body = nullptr, std::optional<Networking::NameValueCollection> queryParams = std::nullopt,
                     std::optional<Networking::NameValueCollection> headers = std::nullopt,
                     std::function<void(Networking::IPlatformNetworkResponse<T>&)> callback = {}) {
        std::function<std::string()> serialize;
        if (Networking::detail::HasBody(body)) {
            serialize = [&body] { return Networking::detail::SerializeBody(body); };
        }
        SendSerializedRequest(method, url, std::move(options), serialize, std::move(queryParams), std::move(headers),
                              std::make_shared<Networking::detail::ResponseDelivery<T>>(std::move(callback)));
    }

    // What `SendRequest` is built on: `serializeBody` is empty when there is no body and is called
    // at most once, before this returns (what it throws reaches the caller).
    virtual void SendSerializedRequest(Networking::HTTPMethod method, const std::string& url,
                                       std::optional<Networking::PlatformNetworkingOptions> options,
                                       const std::function<std::string()>& serializeBody,
                                       std::optional<Networking::NameValueCollection> queryParams,
                                       std::optional<Networking::NameValueCollection> headers,
                                       std::shared_ptr<Networking::IResponseDelivery> delivery) = 0;
};

}  // namespace Orvane::Platform
