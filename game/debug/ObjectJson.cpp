#include "game/debug/ObjectJson.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/Base64.h"
#include "protocol/Schema.h"

namespace {

namespace pb = google::protobuf;
using Json = nlohmann::ordered_json;

Json MessageObject(const pb::Message& message);

// A float as its shortest round-trip text reads, not as the double it widens to (0.1f stays 0.1).
double Widened(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json Single(const pb::Message& message, const pb::FieldDescriptor& field) {
    const pb::Reflection& r = *message.GetReflection();
    switch (field.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return r.GetInt32(message, &field);
        case pb::FieldDescriptor::CPPTYPE_INT64: return r.GetInt64(message, &field);
        case pb::FieldDescriptor::CPPTYPE_UINT32: return r.GetUInt32(message, &field);
        case pb::FieldDescriptor::CPPTYPE_UINT64: return r.GetUInt64(message, &field);
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return r.GetDouble(message, &field);
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return Widened(r.GetFloat(message, &field));
        case pb::FieldDescriptor::CPPTYPE_BOOL: return r.GetBool(message, &field);
        case pb::FieldDescriptor::CPPTYPE_ENUM: return r.GetEnumValue(message, &field);
        case pb::FieldDescriptor::CPPTYPE_STRING:
            if (field.type() == pb::FieldDescriptor::TYPE_BYTES)
                return Orvane::Platform::Base64Encode(r.GetString(message, &field));
            return r.GetString(message, &field);
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            if (!r.HasField(message, &field)) return nullptr;
            return MessageObject(r.GetMessage(message, &field));
    }
    return nullptr;
}

Json Element(const pb::Message& message, const pb::FieldDescriptor& field, int index) {
    const pb::Reflection& r = *message.GetReflection();
    switch (field.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return r.GetRepeatedInt32(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_INT64: return r.GetRepeatedInt64(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_UINT32: return r.GetRepeatedUInt32(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_UINT64: return r.GetRepeatedUInt64(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return r.GetRepeatedDouble(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return Widened(r.GetRepeatedFloat(message, &field, index));
        case pb::FieldDescriptor::CPPTYPE_BOOL: return r.GetRepeatedBool(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_ENUM: return r.GetRepeatedEnumValue(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_STRING:
            if (field.type() == pb::FieldDescriptor::TYPE_BYTES)
                return Orvane::Platform::Base64Encode(r.GetRepeatedString(message, &field, index));
            return r.GetRepeatedString(message, &field, index);
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return MessageObject(r.GetRepeatedMessage(message, &field, index));
    }
    return nullptr;
}

// A map is a dictionary: each entry's key as text, its value as written above.
Json MapObject(const pb::Message& message, const pb::FieldDescriptor& field) {
    Json object = Json::object();
    const pb::Reflection& r = *message.GetReflection();
    for (int i = 0; i < r.FieldSize(message, &field); ++i) {
        const pb::Message& entry = r.GetRepeatedMessage(message, &field, i);
        const pb::FieldDescriptor& key = *entry.GetDescriptor()->map_key();
        const Json keyValue = Single(entry, key);
        object[keyValue.is_string() ? keyValue.get<std::string>() : keyValue.dump()] =
            Single(entry, *entry.GetDescriptor()->map_value());
    }
    return object;
}

Json MessageObject(const pb::Message& message) {
    const pb::Descriptor& type = *message.GetDescriptor();
    const pb::Reflection& r = *message.GetReflection();
    Json object = Json::object();
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        Json value;
        if (field.is_map()) {
            value = MapObject(message, field);
        } else if (field.is_repeated()) {
            value = Json::array();
            for (int k = 0; k < r.FieldSize(message, &field); ++k) value.push_back(Element(message, field, k));
        } else {
            value = Single(message, field);
        }
        object[protos::PropertyName(field.name())] = std::move(value);
    }
    for (int i = 0; i < type.real_oneof_decl_count(); ++i) {
        const pb::OneofDescriptor& oneof = *type.oneof_decl(i);
        const pb::FieldDescriptor* set = r.GetOneofFieldDescriptor(message, &oneof);
        object[protos::PropertyName(oneof.name()) + "Case"] = set ? set->number() : 0;
    }
    return object;
}

}  // namespace

std::string ToObjectJson(const google::protobuf::Message& message) { return MessageObject(message).dump(2); }
