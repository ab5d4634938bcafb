#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/message.h>
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Services/Quelmo/IQuelmoSerializer.h"

namespace Quelmo {

// Encodes and decodes the framework's protobuf messages in the client's wire format: binary, or
// proto3 JSON with default-valued fields written out.
class ProtobufSerializer : public IQuelmoSerializer {
public:
    enum class SerializationFormat : int32_t {
        Json = 0,
        Protobuf = 1,
    };

    explicit ProtobufSerializer(SerializationFormat format) : format(format) {}

    SerializationFormat Format() const { return format; }

    // Throws std::invalid_argument for anything but a protobuf message.
    std::string Encode(const QuelmoMessage& message) const override;
    void Decode(const std::string& bytes, google::protobuf::Message& target) const override;
    // Plain objects are not protobuf messages: always refused.
    nlohmann::json Decode(const std::string& bytes, const nlohmann::json& shape) const override;

private:
    SerializationFormat format;
};

}  // namespace Quelmo
