#pragma once

#include <cstdint>

namespace Quelmo {

// Encodes and decodes the framework's protobuf messages in the client's wire format.
class ProtobufSerializer {
public:
    enum class SerializationFormat : int32_t {
        Json = 0,
        Protobuf = 1,
    };
};

}  // namespace Quelmo
