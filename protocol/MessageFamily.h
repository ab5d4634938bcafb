#pragma once

// What every game-server message needs beyond protoc's generated classes: an encoder that leaves
// out negative zero, a lenient decoder (invalid UTF-8 becomes U+FFFD), the family's equality and
// hash, the proto3 JSON text, and the code names of enumeration values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <google/protobuf/generated_enum_reflection.h>
#include <google/protobuf/message.h>

namespace protos {

// The binary encoding. A float or double field at negative zero counts as its default and is not
// written; everything else is protoc's encoding (fields by number, lists packed, unknown fields last).
std::string Encode(const google::protobuf::Message& message);

// The exact length of Encode(message). protoc's ByteSizeLong() also counts a negative zero that
// Encode leaves out, so a buffer sized by it would be too long for such a message.
size_t EncodedSize(const google::protobuf::Message& message);

// Merges `bytes` into `target`. Malformed input returns false and leaves `target` untouched.
bool DecodeInto(std::string_view bytes, google::protobuf::Message& target);

namespace detail {
// Decodes into an empty message; on failure its content is not to be used.
bool ParseLenient(std::string_view bytes, google::protobuf::Message& fresh);
}  // namespace detail

// A new message decoded from `bytes`, or nullopt when the input is malformed (no partial result).
template <class T>
std::optional<T> Decode(std::string_view bytes) {
    static_assert(std::is_base_of_v<google::protobuf::Message, T>);
    std::optional<T> message(std::in_place);  // parsed where it is returned: no move of the message
    if (!detail::ParseLenient(bytes, *message)) message.reset();
    return message;
}

// Field-by-field equality: floats by bit pattern, present-empty sub-messages differ from absent
// ones, maps compare in any order, unknown fields take part.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);

// Starts at 1 and XORs in every non-default field; equal messages hash equal.
int32_t Hash(const google::protobuf::Message& message);

// proto3 JSON in the diagnostic form: defaults left out, JSON field names, 64-bit integers quoted,
// enumeration values by name (the number when undeclared); unknown fields are not shown.
std::string ToJsonText(const google::protobuf::Message& message);
// The same JSON laid out over several lines with indentation, as the game's logs of server replies
// show it.
std::string ToIndentedJsonText(const google::protobuf::Message& message);

// The code name of a schema value name: `IAP` -> "Iap", `Char_Id_None` -> "CharIdNone".
std::string ConstantName(std::string_view valueName);

// The code name of an enumeration value; a number without a value gives its decimal digits.
std::string EnumConstantName(const google::protobuf::EnumDescriptor* type, int number);

template <class E>
std::string EnumConstantName(E value) {
    static_assert(std::is_enum_v<E>);
    return EnumConstantName(google::protobuf::GetEnumDescriptor<E>(), static_cast<int>(value));
}

template <class E>
std::string EnumConstantName(int number) {
    static_assert(std::is_enum_v<E>);
    return EnumConstantName(google::protobuf::GetEnumDescriptor<E>(), number);
}

}  // namespace protos
