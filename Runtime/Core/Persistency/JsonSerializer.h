#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Persistency/ISerializer.h"

namespace Orvane::Persistency::Json {

struct JsonSerializerSettings {
    // Spaces per nesting level; a negative value writes compact text.
    int Indent = -1;
};

// UTF-8 JSON without a byte-order mark: compact by default, members in the records' declared
// order, null members written.
class JsonSerializer : public ISerializer {
public:
    JsonSerializer() = default;
    explicit JsonSerializer(JsonSerializerSettings settings) : settings(settings) {}

    Result<nlohmann::ordered_json> DeserializeObject(std::string_view serializedObj) const override;
    Result<std::string> SerializeObject(const nlohmann::ordered_json& obj) const override;
    std::string ToString() const override { return "Orvane::Persistency::Json::JsonSerializer"; }

    // The bytes read as a T; none for a null document; an error value for bytes that are no JSON
    // or JSON of another shape.
    template <class T, class Document = nlohmann::ordered_json>
    Result<std::optional<T>> DeserializeObject(std::string_view serializedObj) const;
    template <class T>
    Result<std::string> SerializeObject(const T& obj) const;

    JsonSerializerSettings settings;
};

// The helpers below take the JSON document type as a template parameter so that this header
// needs only nlohmann's declarations: the whole library is needed where a record is read or
// written.

namespace detail {
Platform::ExceptionPtr CastFailure(const std::exception& e, const std::type_info& type);

// The object itself, as an expression that depends on `Document`: a call made through it is
// checked where the template is used, so the document type needs to be complete only there (clang
// checks a call that depends on no template parameter where the template is defined).
template <class Document, class Object>
Object& Deferred(Object& object) {
    return object;
}
}  // namespace detail

// A document read as a T; none for null; an error value when its shape does not fit T.
template <class T, class Document = nlohmann::ordered_json>
Result<std::optional<T>> DocumentAs(const Document& document) {
    if (document.is_null()) return Result<std::optional<T>>::Success(std::nullopt);
    try {
        return Result<std::optional<T>>::Success(document.template get<T>());
    } catch (const std::exception& e) {
        return Result<std::optional<T>>::Error(detail::CastFailure(e, typeid(T)));
    }
}

// A T as a document, or an error value when its to_json fails.
template <class T, class Document = nlohmann::ordered_json>
Result<Document> DocumentOf(const T& obj) {
    try {
        Document document = obj;
        return Result<Document>::Success(std::move(document));
    } catch (const std::exception& e) {
        return Result<Document>::Error(
            Platform::MakeException<Platform::SerializationException>(e.what()));
    }
}

template <class T, class Document>
Result<std::optional<T>> JsonSerializer::DeserializeObject(std::string_view serializedObj) const {
    Result<Document> document = detail::Deferred<Document>(*this).DeserializeObject(serializedObj);
    if (!document.IsSuccessful()) return Result<std::optional<T>>::Error(document.Exception());
    return DocumentAs<T>(document.Value());
}

template <class T>
Result<std::string> JsonSerializer::SerializeObject(const T& obj) const {
    auto document = DocumentOf(obj);
    if (!document.IsSuccessful()) return Result<std::string>::Error(document.Exception());
    return SerializeObject(document.Value());
}

}  // namespace Orvane::Persistency::Json
