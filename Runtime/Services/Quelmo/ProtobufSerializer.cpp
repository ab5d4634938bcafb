/*
 * Turns protobuf messages into binary or JSON text and back, with the format fixed at construction
 * choosing the branch in both directions. Failures surface as exceptions: invalid_argument for a
 * wrong kind of input or an unknown format, runtime_error when the conversion itself fails.
 */
#include "Runtime/Services/Quelmo/ProtobufSerializer.h"

#include <stdexcept>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "protocol/MessageFamily.h"

namespace Quelmo {

namespace {

[[noreturn]] void UndefinedFormat() { throw std::invalid_argument("Undefined SerializationFormat"); }

}  // namespace

std::string ProtobufSerializer::Encode(const QuelmoMessage& message) const {
    const auto* held = std::get_if<std::shared_ptr<const google::protobuf::Message>>(&message);
    // Two cases are refused here: the variant holds another alternative, or it holds a null
    // message pointer, which the dereference below could not take.
    if (!held || !*held) throw std::invalid_argument("ProtobufSerializer can only encode protobuf messages");
    switch (format) {
        case SerializationFormat::Protobuf:
            return protos::Encode(**held);
        case SerializationFormat::Json: {
            google::protobuf::util::JsonPrintOptions options;
            // Without this option a field at its default, such as an int32 of 0 or a false bool,
            // would be left out of the text.
            options.always_print_primitive_fields = true;
            std::string out;
            const auto status = google::protobuf::util::MessageToJsonString(**held, &out, options);
            if (!status.ok()) throw std::runtime_error(std::string(status.message()));
            return out;
        }
    }
    // Reached only when format holds a number outside the enum, for instance after a cast from an
    // integer.
    UndefinedFormat();
}

void ProtobufSerializer::Decode(const std::string& bytes, google::protobuf::Message& target) const {
    switch (format) {
        case SerializationFormat::Protobuf:
            if (!protos::DecodeInto(bytes, target))
                throw std::runtime_error("Cannot parse " + target.GetTypeName() + " from the protobuf bytes");
            return;
        case SerializationFormat::Json: {
            const auto status = google::protobuf::util::JsonStringToMessage(bytes, &target);
            if (!status.ok())
                throw std::runtime_error("Cannot parse " + target.GetTypeName() + " from JSON: " +
                                         std::string(status.message()));
            return;
        }
    }
    UndefinedFormat();
}

nlohmann::json ProtobufSerializer::Decode(const std::string&, const nlohmann::json&) const {
    throw std::invalid_argument("ProtobufSerializer can only decode protobuf messages");
}

}  // namespace Quelmo
