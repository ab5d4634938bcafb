#pragma once

#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/ProtobufSerializer.h"
#include "Runtime/Services/Quelmo/QuelmoError.h"

namespace Quelmo {

// The server's error payload in the client's format (an error record, or its JSON with "code",
// "msg" and optional "metadata"); none when it is not a well-formed error record, which the
// caller still turns into an error for the request, never a lost callback.
std::optional<QuelmoError> ParseServerError(const std::string& bytes, ProtobufSerializer::SerializationFormat format);

}  // namespace Quelmo
