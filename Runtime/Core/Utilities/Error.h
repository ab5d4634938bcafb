#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json_fwd.hpp>
#include <nlohmann/ordered_map.hpp>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Utilities {

// One metadata value of an `Error`: nothing, a flag, a number, a text, a JSON value read back from
// a reply or a file, or an exception (for example a body that could not be parsed).
class MetadataValue {
public:
    // A JSON value, held behind a pointer so that this header needs only nlohmann's declarations.
    // It never changes once held, so copies share it; equality compares the values.
    class Json {
    public:
        explicit Json(nlohmann::ordered_json value);
        const nlohmann::ordered_json& Value() const { return *value; }
        friend bool operator==(const Json& a, const Json& b);

    private:
        std::shared_ptr<const nlohmann::ordered_json> value;
    };

    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Json, ExceptionPtr>;

    MetadataValue() = default;
    MetadataValue(std::nullptr_t) {}
    MetadataValue(bool v) : storage(v) {}
    MetadataValue(int v) : storage(static_cast<std::int64_t>(v)) {}
    MetadataValue(long v) : storage(static_cast<std::int64_t>(v)) {}
    MetadataValue(long long v) : storage(static_cast<std::int64_t>(v)) {}
    MetadataValue(double v) : storage(v) {}
    MetadataValue(const char* v) : storage(v ? Storage(std::string(v)) : Storage()) {}
    MetadataValue(std::string v) : storage(std::move(v)) {}
    MetadataValue(nlohmann::ordered_json v);
    MetadataValue(ExceptionPtr v) : storage(v ? Storage(std::move(v)) : Storage()) {}
    template <class E>
        requires std::derived_from<E, Exception>
    MetadataValue(std::shared_ptr<const E> v) : MetadataValue(ExceptionPtr(std::move(v))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage); }
    // The value when it is a T, else null; a JSON value is asked for as nlohmann::ordered_json.
    template <class T>
    const T* Get() const {
        if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
            const Json* held = std::get_if<Json>(&storage);
            return held ? std::addressof(held->Value()) : nullptr;
        } else {
            return std::get_if<T>(&storage);
        }
    }
    const Storage& Value() const { return storage; }

    // Empty for nothing; "True"/"False"; numbers in invariant form; texts as they are; JSON as
    // compact text (a JSON text without quotes); an exception's text form.
    std::string ToString() const;
    // JSON form: null for nothing, an exception as its text form, anything else as itself.
    nlohmann::ordered_json ToJson() const;

    friend bool operator==(const MetadataValue& a, const MetadataValue& b) { return a.storage == b.storage; }

private:
    Storage storage;
};

// Metadata keeps the order in which entries were added; that is the order of the text form.
using ErrorMetadata = nlohmann::ordered_map<std::string, MetadataValue>;

// The general platform error: a machine-readable code, a human-readable message and extra facts.
// Equality looks at the code and the message only.
class Error {
public:
    Error(std::string code, std::string message, std::optional<ErrorMetadata> metadata = std::nullopt);

    const std::string& Code() const { return code; }
    const std::string& Message() const { return message; }
    const ErrorMetadata& Metadata() const { return metadata; }

    // A new error with this code and message and the given metadata; this one is unchanged.
    Error WithMetadata(std::optional<ErrorMetadata> metadata) const;

    bool Equals(const Error* other) const { return other != nullptr && *this == *other; }
    std::int32_t GetHashCode() const;
    // "Error: [code] message", then "\n- key: value" per metadata entry.
    std::string ToString() const;

    friend bool operator==(const Error& a, const Error& b) { return a.code == b.code && a.message == b.message; }

private:
    friend void from_json(const nlohmann::ordered_json& j, Error& e);
    Error() = default;  // all fields unset; only for reading back from JSON

    std::string code;
    std::string message;
    ErrorMetadata metadata;
};

// Keys "Code", "Message", "Metadata". Missing keys keep their empty defaults; a reading error
// throws nlohmann's exception, for the caller's parse step to turn into an error value.
void to_json(nlohmann::ordered_json& j, const Error& e);
void from_json(const nlohmann::ordered_json& j, Error& e);

// Reads an error from a JSON value; none when the value is no error object.
std::optional<Error> ErrorFromJson(const nlohmann::ordered_json& j);

}  // namespace Orvane::Platform::Utilities
