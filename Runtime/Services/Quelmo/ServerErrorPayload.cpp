/*
 * Reads a server error from protobuf or JSON bytes into one QuelmoError. Both branches hand over a
 * metadata map even when it is empty, and malformed input gives an empty optional and no exception
 * for a parse failure.
 */
#include "Runtime/Services/Quelmo/ServerErrorPayload.h"

#include <nlohmann/json.hpp>

#include "protocol/MessageFamily.h"
#include "quelmo/error.pb.h"

namespace Quelmo {

std::optional<QuelmoError> ParseServerError(const std::string& bytes, ProtobufSerializer::SerializationFormat format) {
    if (format == ProtobufSerializer::SerializationFormat::Protobuf) {
        protos::Error error;
        if (!protos::DecodeInto(bytes, error)) return std::nullopt;
        QuelmoError::MetadataMap metadata(error.metadata().begin(), error.metadata().end());
        return QuelmoError(error.code(), error.msg(), std::move(metadata));
    }
    // With exceptions switched off, bad JSON yields a discarded value, which fails the object
    // check below.
    nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    auto code = root.find("code");
    auto msg = root.find("msg");
    if (code == root.end() || msg == root.end() || !code->is_string() || !msg->is_string()) return std::nullopt;
    QuelmoError::MetadataMap metadata;
    if (auto meta = root.find("metadata"); meta != root.end() && !meta->is_null()) {
        if (!meta->is_object()) return std::nullopt;
        // Values are flattened to text: {"a":"x","b":5,"c":true,"d":null} becomes a="x", b="5",
        // c="true" and d="". A nested array or object rejects the whole record.
        for (auto& [key, value] : meta->items()) {
            if (value.is_string()) {
                metadata[key] = value.get<std::string>();
            } else if (value.is_primitive() && !value.is_null()) {
                metadata[key] = value.dump();  // numbers and booleans as their JSON text
            } else if (value.is_null()) {
                metadata[key] = "";
            } else {
                return std::nullopt;
            }
        }
    }
    return QuelmoError(code->get<std::string>(), msg->get<std::string>(), std::move(metadata));
}

}  // namespace Quelmo
