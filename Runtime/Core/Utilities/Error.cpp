/*
 * Holds an error as a code, a message and keyed metadata, and converts it to readable text and to
 * and from JSON. A metadata value is a variant: simple JSON values become native types on reading,
 * and whatever has no native form is kept as JSON. Writing visits the variant to go the other way.
 * ErrorFromJson wraps the throwing reader for callers that want an empty result instead.
 */
#include "Runtime/Core/Utilities/Error.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/TextForm.h"
#include "engine/core/Narrow.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Utilities {

namespace {

std::uint32_t TextHash(const std::string& text) {
    if (text.empty()) return 0;
    // std::hash may differ between library implementations and runs, so the result must not be
    // stored or sent.
    return static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}

MetadataValue MetadataFromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::null: return {};
        case nlohmann::ordered_json::value_t::boolean: return j.get<bool>();
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
            // A number past the 64-bit signed range stays the JSON number it was.
            if (const auto value = engine::JsonIntegerChecked<std::int64_t>(j)) return *value;
            return j;
        case nlohmann::ordered_json::value_t::number_float: return j.get<double>();
        case nlohmann::ordered_json::value_t::string: return j.get<std::string>();
        // Arrays and objects stay whole as JSON.
        default: return j;
    }
}


}  // namespace

MetadataValue::Json::Json(nlohmann::ordered_json value)
    : value(std::make_shared<const nlohmann::ordered_json>(std::move(value))) {}

bool operator==(const MetadataValue::Json& a, const MetadataValue::Json& b) {
    // Compares the contents, so two separately parsed trees can be equal.
    return *a.value == *b.value;
}

MetadataValue::MetadataValue(nlohmann::ordered_json v) : storage(Json(std::move(v))) {}

std::string MetadataValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, Json>) {
                const nlohmann::ordered_json& j = v.Value();
                // A JSON string gives its bare text; dump would add quotes and escapes.
                return j.is_string() ? j.get<std::string>() : j.dump();
            } else {
                return TextForm(v);
            }
        },
        storage);
}

Error::Error(std::string code, std::string message, std::optional<ErrorMetadata> metadata)
    : code(std::move(code)), message(std::move(message)), metadata(metadata ? std::move(*metadata) : ErrorMetadata{}) {}

Error Error::WithMetadata(std::optional<ErrorMetadata> newMetadata) const {
    // Replaces the metadata and doesn't merge it; passing none clears it. This error stays
    // unchanged.
    return Error(code, message, std::move(newMetadata));
}

std::int32_t Error::GetHashCode() const {
    // Metadata has no part in the hash. Multiplying one side first makes the order count, so
    // swapping code and message normally changes the result; unsigned arithmetic lets it wrap
    // without undefined behaviour.
    const std::uint32_t h = (TextHash(code) * 397u) ^ TextHash(message);
    return static_cast<std::int32_t>(h);
}

std::string Error::ToString() const {
    std::string out = "Error: [" + code + "] " + message;
    for (const auto& [key, value] : metadata) {
        out += engine::Format("\n- {0}: {1}", key, value.ToString());
    }
    return out;
}

void to_json(nlohmann::ordered_json& j, const Error& e) {
    // Starts as an object so that an error without metadata writes {} and not null.
    nlohmann::ordered_json meta = nlohmann::ordered_json::object();
    for (const auto& [key, value] : e.Metadata()) {
        meta[key] = value.ToJson();
    }
    j = nlohmann::ordered_json{{"Code", e.Code()}, {"Message", e.Message()}, {"Metadata", std::move(meta)}};
}

void from_json(const nlohmann::ordered_json& j, Error& e) {
    // Filled apart from the target, so an exception halfway leaves e as it was. Missing or null
    // members keep their defaults, and metadata that isn't an object is ignored, but a code or
    // message of another type throws.
    Error read;
    if (auto it = j.find("Code"); it != j.end() && !it->is_null()) read.code = it->get<std::string>();
    if (auto it = j.find("Message"); it != j.end() && !it->is_null()) read.message = it->get<std::string>();
    if (auto it = j.find("Metadata"); it != j.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            read.metadata[key] = MetadataFromJson(value);
        }
    }
    e = std::move(read);
}

std::optional<Error> ErrorFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        Error e("", "");
        from_json(j, e);
        return e;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

nlohmann::ordered_json MetadataValue::ToJson() const {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, ExceptionPtr>) {
                // An exception is written as its text, so reading the JSON back gives a string
                // value, not an exception.
                return v->ToString();
            } else if constexpr (std::is_same_v<V, Json>) {
                return v.Value();
            } else {
                return v;
            }
        },
        storage);
}

}  // namespace Orvane::Platform::Utilities
