/*
 * Flattens a protobuf message into pairs of names and texts by reflection, with no code per
 * message type. ToStringMap walks the top-level fields in number order and sends each through
 * ParseField, which leaves out unwanted values, takes the text from Body and adds quotes. Body
 * hands lists, maps and nested messages to ParseRepeated, ParseMap and ParseMessage, which call
 * ParseField again, so the recursion goes as deep as the message does. Top-level texts get no
 * outer quotes, while nested ones are quoted to form JSON-like text.
 */
#include "Runtime/Services/Analytics/ProtobufZarvoParser.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include "engine/text/Format.h"
#include "protocol/MessageFamily.h"

namespace Orvane::Platform::Analytics {

namespace {

namespace pb = google::protobuf;

constexpr const char* TimestampName = "google.protobuf.Timestamp";
constexpr const char* StructName = "google.protobuf.Struct";

// One value as the parser sees it: a field of a message, or one element of a repeated field.
struct FieldValue {
    // Borrowed, so the message must outlive this value. For a map's key or value the owner is the
    // entry message, not the message that holds the map.
    const pb::Message* owner;
    const pb::FieldDescriptor* field;
    int index = -1;  // -1: the field as a whole

    // A singular field also has index -1, so the index alone can't tell it from a whole list. Map
    // fields count as repeated.
    bool IsWholeList() const { return field->is_repeated() && index < 0; }
};

std::optional<std::string> ParseField(const FieldValue& value, bool ignoreDefaultValues, bool addValueQuotes,
                                      bool forceAddQuotes);
std::string ParseMessage(const pb::Message& message);

std::vector<const pb::FieldDescriptor*> FieldsInNumberOrder(const pb::Descriptor* descriptor) {
    std::vector<const pb::FieldDescriptor*> fields;
    fields.reserve(descriptor->field_count());
    for (int i = 0; i < descriptor->field_count(); ++i) fields.push_back(descriptor->field(i));
    // Descriptors list fields in declaration order, so fields declared with the numbers 3, 1, 2
    // come out here as 1, 2, 3.
    std::sort(fields.begin(), fields.end(),
              [](const pb::FieldDescriptor* a, const pb::FieldDescriptor* b) { return a->number() < b->number(); });
    return fields;
}

std::string Base64(const std::string& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Room for four characters per started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from turning negative and filling the higher bits.
        // "Man" is 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // One or two bytes are left over: "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Also serves bytes fields, which share the string C++ type; the result is then raw bytes.
std::string Text(const FieldValue& v) {
    const pb::Reflection* r = v.owner->GetReflection();
    return v.index < 0 ? r->GetString(*v.owner, v.field) : r->GetRepeatedString(*v.owner, v.field, v.index);
}

const pb::Message& SubMessage(const FieldValue& v) {
    const pb::Reflection* r = v.owner->GetReflection();
    return v.index < 0 ? r->GetMessage(*v.owner, v.field) : r->GetRepeatedMessage(*v.owner, v.field, v.index);
}

// Reads the plain number, which works for values the enum has no name for.
int EnumNumber(const FieldValue& v) {
    const pb::Reflection* r = v.owner->GetReflection();
    return v.index < 0 ? r->GetEnumValue(*v.owner, v.field) : r->GetRepeatedEnumValue(*v.owner, v.field, v.index);
}

// Each caller names the getter pair for its type and the index picks one of the two. A whole list
// must not come here, because the singular getters reject repeated fields.
template <class T>
T Scalar(const FieldValue& v, T (pb::Reflection::*single)(const pb::Message&, const pb::FieldDescriptor*) const,
         T (pb::Reflection::*repeated)(const pb::Message&, const pb::FieldDescriptor*, int) const) {
    const pb::Reflection* r = v.owner->GetReflection();
    return v.index < 0 ? (r->*single)(*v.owner, v.field) : (r->*repeated)(*v.owner, v.field, v.index);
}

// Floating-point values print their round-trip form: the shortest text that reads back, with
// "." and no point for whole numbers (5.0 gives 5).
template <class F>
std::string Number(F value) {
    return engine::ToText(value, "R");
}

// A set message field that is absent counts as null; inside a map entry the value is always there.
bool IsAbsentMessage(const FieldValue& v) {
    // List elements always exist, and scalars are judged by value in IsDefaultValue, so only a
    // singular message field can be absent.
    if (v.IsWholeList() || v.index >= 0 || v.field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) return false;
    if (v.owner->GetDescriptor()->options().map_entry()) return false;
    return !v.owner->GetReflection()->HasField(*v.owner, v.field);
}

// Judges by value, not presence: an optional int32 explicitly set to 0 counts as default. A
// message that is present never does, so an empty one still prints as {}.
bool IsDefaultValue(const FieldValue& v) {
    if (v.IsWholeList()) return v.owner->GetReflection()->FieldSize(*v.owner, v.field) == 0;
    using R = pb::Reflection;
    switch (v.field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_ENUM: return EnumNumber(v) == 0;
        case pb::FieldDescriptor::CPPTYPE_BOOL: return !Scalar<bool>(v, &R::GetBool, &R::GetRepeatedBool);
        case pb::FieldDescriptor::CPPTYPE_INT32: return Scalar<int32_t>(v, &R::GetInt32, &R::GetRepeatedInt32) == 0;
        case pb::FieldDescriptor::CPPTYPE_INT64: return Scalar<int64_t>(v, &R::GetInt64, &R::GetRepeatedInt64) == 0;
        case pb::FieldDescriptor::CPPTYPE_UINT32: return Scalar<uint32_t>(v, &R::GetUInt32, &R::GetRepeatedUInt32) == 0;
        case pb::FieldDescriptor::CPPTYPE_UINT64: return Scalar<uint64_t>(v, &R::GetUInt64, &R::GetRepeatedUInt64) == 0;
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return Scalar<float>(v, &R::GetFloat, &R::GetRepeatedFloat) == 0.0f;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return Scalar<double>(v, &R::GetDouble, &R::GetRepeatedDouble) == 0.0;
        case pb::FieldDescriptor::CPPTYPE_STRING: return Text(v).empty();
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return false;
    }
    return false;
}

bool WantsValueQuotes(const FieldValue& v) {
    switch (v.field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_STRING:
        case pb::FieldDescriptor::CPPTYPE_ENUM: return true;
        // ParseMessage strips the quotes from a timestamp, so they are put back here. Other
        // messages bring their own braces.
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return v.field->message_type()->full_name() == TimestampName;
        default: return false;
    }
}

// Joins the texts as they are, so keys and values must arrive with their quotes. The pairs "a", 1
// and "b", 2 give {"a":1,"b":2}; no pairs give {}.
std::string MapToJson(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        out += entries[i].first;
        out += ':';
        out += entries[i].second;
    }
    out += '}';
    return out;
}

std::string ParseRepeated(const pb::Message& owner, const pb::FieldDescriptor* field) {
    std::string out = "[";
    const int n = owner.GetReflection()->FieldSize(owner, field);
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += ',';
        // Defaults are kept so that elements hold their positions: 0, 5, 0 gives [0,5,0].
        if (auto element = ParseField({&owner, field, i}, false, true, false)) out += *element;
    }
    out += ']';
    return out;
}

// Orders map entries by their keys: the runtime keeps maps in no defined order.
bool KeyLess(const pb::Message& a, const pb::Message& b, const pb::FieldDescriptor* key) {
    const pb::Reflection* r = a.GetReflection();
    switch (key->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(a, key) < r->GetInt32(b, key);
        case pb::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(a, key) < r->GetInt64(b, key);
        case pb::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(a, key) < r->GetUInt32(b, key);
        case pb::FieldDescriptor::CPPTYPE_UINT64: return r->GetUInt64(a, key) < r->GetUInt64(b, key);
        case pb::FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(a, key) < r->GetBool(b, key);
        // Text keys compare by bytes, so "10" comes before "9", while integer keys put 9 before
        // 10.
        case pb::FieldDescriptor::CPPTYPE_STRING: return r->GetString(a, key) < r->GetString(b, key);
        default: return false;
    }
}

std::string ParseMap(const pb::Message& owner, const pb::FieldDescriptor* field) {
    const pb::Reflection* r = owner.GetReflection();
    const pb::Descriptor* entryType = field->message_type();
    const pb::FieldDescriptor* key = entryType->map_key();
    const pb::FieldDescriptor* value = entryType->map_value();
    std::vector<const pb::Message*> entries;
    const int n = r->FieldSize(owner, field);
    entries.reserve(n);
    // Reflection shows a map as a repeated field of entry messages, each with a key and a value
    // field. Only pointers are sorted; the entries stay in the owner.
    for (int i = 0; i < n; ++i) entries.push_back(&r->GetRepeatedMessage(owner, field, i));
    std::stable_sort(entries.begin(), entries.end(),
                     [key](const pb::Message* a, const pb::Message* b) { return KeyLess(*a, *b, key); });
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(entries.size());
    for (const pb::Message* entry : entries) {
        // The key is quoted whatever its type and default values are kept, so an int32 map with 7
        // set to 0 gives {"7":0}.
        pairs.emplace_back(ParseField({entry, key}, false, false, true).value_or(""),
                           ParseField({entry, value}, false, true, false).value_or(""));
    }
    return MapToJson(pairs);
}

std::optional<std::string> Body(const FieldValue& v) {
    if (v.IsWholeList()) return v.field->is_map() ? ParseMap(*v.owner, v.field) : ParseRepeated(*v.owner, v.field);
    using R = pb::Reflection;
    switch (v.field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
            const int number = EnumNumber(v);
            const pb::EnumValueDescriptor* named = v.field->enum_type()->FindValueByNumber(number);
            // A number without a name prints as itself, so an unnamed 42 gives "42".
            return named ? named->name() : std::to_string(number);
        }
        case pb::FieldDescriptor::CPPTYPE_STRING:
            return v.field->type() == pb::FieldDescriptor::TYPE_BYTES ? Base64(Text(v)) : Text(v);
        case pb::FieldDescriptor::CPPTYPE_INT32: return std::to_string(Scalar<int32_t>(v, &R::GetInt32, &R::GetRepeatedInt32));
        case pb::FieldDescriptor::CPPTYPE_INT64: return std::to_string(Scalar<int64_t>(v, &R::GetInt64, &R::GetRepeatedInt64));
        case pb::FieldDescriptor::CPPTYPE_UINT32: return std::to_string(Scalar<uint32_t>(v, &R::GetUInt32, &R::GetRepeatedUInt32));
        case pb::FieldDescriptor::CPPTYPE_UINT64: return std::to_string(Scalar<uint64_t>(v, &R::GetUInt64, &R::GetRepeatedUInt64));
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return Number(Scalar<float>(v, &R::GetFloat, &R::GetRepeatedFloat));
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return Number(Scalar<double>(v, &R::GetDouble, &R::GetRepeatedDouble));
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            return Scalar<bool>(v, &R::GetBool, &R::GetRepeatedBool) ? "true" : "false";
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return ParseMessage(SubMessage(v));
    }
    return std::nullopt;
}

// An empty optional means "leave this field out", which differs from an empty text. Forced quotes
// win over the type-based ones: int32 5 becomes "5" only when forced, while the text hi is quoted
// under either flag.
std::optional<std::string> ParseField(const FieldValue& value, bool ignoreDefaultValues, bool addValueQuotes,
                                      bool forceAddQuotes) {
    // Must come before Body, which would print an absent message as an empty one. The default
    // check can't catch this, as it returns false for messages.
    if (IsAbsentMessage(value)) return std::nullopt;
    if (ignoreDefaultValues && IsDefaultValue(value)) return std::nullopt;
    std::optional<std::string> body = Body(value);
    if (!body) return std::nullopt;
    const char* quote = "";
    if (forceAddQuotes) quote = "\"";
    else if (addValueQuotes && !value.IsWholeList() && WantsValueQuotes(value)) quote = "\"";
    return quote + *body + quote;
}

std::string ParseMessage(const pb::Message& message) {
    const std::string& name = message.GetDescriptor()->full_name();
    // Walking a Struct field by field would expose its inner map of wrapped values, so it is
    // converted as a whole.
    if (name == StructName) return protos::ToJsonText(message);
    if (name == TimestampName) {
        std::string json = protos::ToJsonText(message);
        // Quotes are removed so that the caller decides: a top-level timestamp stays bare, a
        // nested one is quoted by ParseField.
        json.erase(std::remove(json.begin(), json.end(), '"'), json.end());
        return json;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const pb::FieldDescriptor* field : FieldsInNumberOrder(message.GetDescriptor())) {
        // A message with name "a" and count 0 gives {"name":"a"}, since defaults are dropped and
        // texts quoted.
        std::optional<std::string> value = ParseField({&message, field}, true, true, false);
        if (value && !value->empty()) pairs.emplace_back("\"" + field->name() + "\"", std::move(*value));
    }
    return MapToJson(pairs);
}

}  // namespace

std::string ProtobufZarvoParser::GetProtoName(const google::protobuf::Message* message) {
    return message ? message->GetDescriptor()->full_name() : std::string();
}

AnalyticsParameters ProtobufZarvoParser::ToStringMap(const google::protobuf::Message* message) {
    AnalyticsParameters parameters;
    if (!message) return parameters;
    for (const pb::FieldDescriptor* field : FieldsInNumberOrder(message->GetDescriptor())) {
        // No outer quotes at this level: title "hi", count 0 and tags "a", "b" give title as hi
        // and tags as ["a","b"], with count left out.
        std::optional<std::string> value = ParseField({message, field}, true, false, false);
        if (value && !value->empty()) parameters[field->name()] = std::move(*value);
    }
    return parameters;
}

}  // namespace Orvane::Platform::Analytics
