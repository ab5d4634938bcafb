// Reply bytes from the game server, decoded leniently into each reply message the game parses.
// The first input byte picks the message type (ProtoCoreResponse at 0), the rest is the payload.
// A decoded message must survive the family's own operations and re-encode to bytes that decode
// to an equal message; the bytes must also merge whole into a message that already holds fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include "engine/log/Log.h"
#include "protocol/MessageFamily.h"
#include "protocol/Schema.h"
#include "protobuf/core.pb.h"

namespace {

namespace pb = google::protobuf;

std::vector<const pb::Message*> ReplyTypes() {
    std::vector<const pb::Message*> types{&protos::ProtoCoreResponse::default_instance()};
    for (const pb::FileDescriptor* file : protos::SchemaFiles()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            const pb::Descriptor* type = file->message_type(i);
            const std::string& name = type->name();
            if (name == "ProtoCoreResponse" || name.size() < 8 || name.compare(name.size() - 8, 8, "Response") != 0) continue;
            types.push_back(pb::MessageFactory::generated_factory()->GetPrototype(type));
        }
    }
    return types;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pb::SetLogHandler(nullptr);  // the runtime's own complaints about bad bytes are expected here
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<const pb::Message*> types = ReplyTypes();
    if (size == 0) return 0;
    const pb::Message& prototype = *types[data[0] % types.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::unique_ptr<pb::Message> first(prototype.New());
    if (!protos::DecodeInto(bytes, *first)) {
        Check(protos::Equals(*first, prototype));  // a refused input leaves the target untouched
        return 0;
    }
    (void)protos::Hash(*first);
    (void)protos::ToJsonText(*first);

    const std::string encoded = protos::Encode(*first);
    Check(encoded.size() == protos::EncodedSize(*first));
    std::unique_ptr<pb::Message> second(prototype.New());
    Check(protos::DecodeInto(encoded, *second));
    // Negative zero is not written, so the first and second may differ there; from the second on
    // the bytes are the family's own and must come back unchanged.
    const std::string again = protos::Encode(*second);
    std::unique_ptr<pb::Message> third(prototype.New());
    Check(protos::DecodeInto(again, *third));
    Check(protos::Equals(*second, *third));
    Check(protos::Hash(*second) == protos::Hash(*third));

    // Into a message that already holds fields the same bytes merge whole, as the runtime's own
    // merge makes of them where it takes them.
    std::unique_ptr<pb::Message> held(prototype.New());
    held->CopyFrom(*second);
    std::unique_ptr<pb::Message> runtime(prototype.New());
    runtime->CopyFrom(*second);
    Check(protos::DecodeInto(bytes, *held));
    if (runtime->MergeFromString(std::string(bytes))) Check(protos::Equals(*held, *runtime));
    return 0;
}
