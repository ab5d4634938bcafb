/*
 * Converts protobuf messages to and from JSON text, reporting a write failure by exception and a
 * read failure by return value.
 */
#include "Runtime/Core/Networking/IPlatformNetworking.h"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

namespace Orvane::Platform::Networking::detail {

std::string MessageToJson(const google::protobuf::Message& message) {
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(message, &text);
    if (!status.ok()) throw SerializationException(std::string(status.message()));
    return text;
}

std::optional<std::string> MessageFromJson(const std::string& data, google::protobuf::Message& message) {
    const auto status = google::protobuf::util::JsonStringToMessage(data, &message);
    // A failed read can leave the message partly filled; ResponseDelivery::Parse resets its data
    // to T() in that case.
    if (!status.ok()) return std::string(status.message());
    return std::nullopt;
}

}  // namespace Orvane::Platform::Networking::detail
