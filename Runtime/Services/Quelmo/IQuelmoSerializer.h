#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include <google/protobuf/message.h>
#include <nlohmann/json_fwd.hpp>

namespace Quelmo {

// A plain object's JSON form in an outgoing message, held behind a pointer so that this header
// needs only nlohmann's declarations. It never changes once made, so copies share it.
class PlainMessage {
public:
    PlainMessage(nlohmann::json value);  // NOLINT: implicit on purpose
    const nlohmann::json& Json() const { return *value; }

private:
    std::shared_ptr<const nlohmann::json> value;
};

// An outgoing message before encoding: none, a protobuf message, or a plain object in its
// JSON form (its own property names, before the serializer's naming rule).
using QuelmoMessage = std::variant<std::monostate, std::shared_ptr<const google::protobuf::Message>, PlainMessage>;

// Turns a caller's value into a QuelmoMessage: a protobuf message is copied, a null pointer is
// no message, anything else goes through its to_json.
template <class M>
QuelmoMessage ToQuelmoMessage(const M& message) {
    if constexpr (std::is_same_v<M, std::nullptr_t> || std::is_same_v<M, std::monostate>) {
        return std::monostate{};
    } else if constexpr (std::is_same_v<M, QuelmoMessage>) {
        return message;
    } else if constexpr (std::is_base_of_v<google::protobuf::Message, M>) {
        return std::shared_ptr<const google::protobuf::Message>(std::make_shared<M>(message));
    } else {
        return PlainMessage(nlohmann::json(message));
    }
}

template <class M>
constexpr bool IsProtobufMessage = std::is_base_of_v<google::protobuf::Message, M>;

class IQuelmoSerializer {
public:
    virtual ~IQuelmoSerializer() = default;
    virtual std::string Encode(const QuelmoMessage& message) const = 0;
    // Parses into an empty protobuf message of the wanted type.
    virtual void Decode(const std::string& bytes, google::protobuf::Message& target) const = 0;
    // Parses into the JSON form of a plain object; `shape` is the JSON of a default value of
    // the wanted type, which names its properties.
    virtual nlohmann::json Decode(const std::string& bytes, const nlohmann::json& shape) const = 0;
};

// Decodes bytes into T with the serializer; throws when they do not decode. `Json` is a template
// parameter only so that the plain-object path needs the whole JSON library where it is taken.
template <class T, class Json = nlohmann::json>
T DecodeAs(const IQuelmoSerializer& serializer, const std::string& bytes) {
    if constexpr (IsProtobufMessage<T>) {
        T message;
        serializer.Decode(bytes, message);
        return message;
    } else {
        return serializer.Decode(bytes, Json(T{})).template get<T>();
    }
}

}  // namespace Quelmo
