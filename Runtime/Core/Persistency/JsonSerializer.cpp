/*
 * Parses and prints JSON through nlohmann, turning the library's exceptions into error values so
 * that callers such as FilePersistency need no try block.
 */
#include "Runtime/Core/Persistency/JsonSerializer.h"

#include <nlohmann/json.hpp>

#include "engine/text/Format.h"

namespace Orvane::Persistency::Json {

using Platform::MakeException;
using Platform::SerializationException;

namespace detail {

// Receives the type as type_info so that the DocumentAs template can leave the message formatting
// to this one compiled function.
Platform::ExceptionPtr CastFailure(const std::exception& e, const std::type_info& type) {
    return MakeException<Platform::InvalidCastException>(
        engine::Format("The document does not fit {0}: {1}", Platform::DemangledTypeName(type), e.what()));
}

}  // namespace detail

Result<nlohmann::ordered_json> JsonSerializer::DeserializeObject(std::string_view serializedObj) const {
    // A leading byte-order mark from another writer is tolerated.
    if (serializedObj.substr(0, 3) == "\xEF\xBB\xBF") serializedObj.remove_prefix(3);
    try {
        return Result<nlohmann::ordered_json>::Success(nlohmann::ordered_json::parse(serializedObj));
    } catch (const nlohmann::json::exception& e) {
        // The json and ordered_json aliases share one exception class, so this catch also covers
        // ordered_json::parse. Empty input lands here too, as a syntax error.
        return Result<nlohmann::ordered_json>::Error(MakeException<SerializationException>(e.what()));
    }
}

Result<std::string> JsonSerializer::SerializeObject(const nlohmann::ordered_json& obj) const {
    try {
        // The strict handler makes dump throw on invalid UTF-8 instead of altering the text;
        // `false` writes non-ASCII characters unescaped.
        return Result<std::string>::Success(
            obj.dump(settings.Indent, ' ', false, nlohmann::ordered_json::error_handler_t::strict));
    } catch (const nlohmann::json::exception& e) {
        return Result<std::string>::Error(MakeException<SerializationException>(e.what()));
    }
}

}  // namespace Orvane::Persistency::Json
