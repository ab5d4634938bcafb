// Error payloads of the game-server library, in both client formats (the first input byte picks
// protobuf or JSON). A payload either reads as an error record or is refused; it never throws.

#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/stubs/logging.h>

#include "Runtime/Services/Quelmo/ServerErrorPayload.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using Format = Quelmo::ProtobufSerializer::SerializationFormat;
    const Format format = data[0] & 1 ? Format::Json : Format::Protobuf;
    const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    if (auto error = Quelmo::ParseServerError(payload, format)) (void)(error->Code().size() + error->Msg().size());
    return 0;
}
