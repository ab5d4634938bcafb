#pragma once

#include <string>

#include "Runtime/Services/Analytics/AnalyticsOptions.h"

namespace google::protobuf {
class Message;
}

namespace Orvane::Platform::Analytics {

// Turns a protobuf event message into an analytics event: the message's full name is the event
// id, and each top-level field that is not at its default value becomes one text parameter.
// Scalars are plain at the top level; nested messages, lists and maps become compact JSON-like
// texts in which texts, bytes, enumeration names and timestamps are quoted. Nothing is escaped,
// so a text holding a quote gives a nested text that is not valid JSON.
class ProtobufZarvoParser {
public:
    // The descriptor's full name; empty for a null message.
    static std::string GetProtoName(const google::protobuf::Message* message);
    // The parameters in field-number order; empty for a null message.
    static AnalyticsParameters ToStringMap(const google::protobuf::Message* message);
};

}  // namespace Orvane::Platform::Analytics
