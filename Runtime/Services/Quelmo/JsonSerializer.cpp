#include "Runtime/Services/Quelmo/JsonSerializer.h"

#include <map>
#include <stdexcept>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

namespace Quelmo {

namespace {

const DefaultContractResolver& ResolverOf(const JsonSerializerSettings& settings) {
    static const DefaultContractResolver fallback;
    return settings.ContractResolver ? *settings.ContractResolver : fallback;
}

// Writes every object member under its resolved name, at every depth.
nlohmann::json Outgoing(const nlohmann::json& value, const DefaultContractResolver& resolver) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, member] : value.items()) out[resolver.ResolvePropertyName(key)] = Outgoing(member, resolver);
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Outgoing(item, resolver));
        return out;
    }
    return value;
}

// Gives incoming members back the property names of the wanted type (as its default value's
// JSON shows them); members the type does not name keep their JSON names and are ignored by
// its from_json.
nlohmann::json Incoming(const nlohmann::json& value, const nlohmann::json& shape, const DefaultContractResolver& resolver) {
    if (value.is_object() && shape.is_object()) {
        std::map<std::string, std::string> property;
        for (const auto& [key, member] : shape.items()) property[resolver.ResolvePropertyName(key)] = key;
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, member] : value.items()) {
            const auto found = property.find(key);
            if (found == property.end()) {
                out[key] = member;
            } else {
                out[found->second] = Incoming(member, shape[found->second], resolver);
            }
        }
        return out;
    }
    if (value.is_array() && shape.is_array() && !shape.empty()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Incoming(item, shape.front(), resolver));
        return out;
    }
    return value;
}

}  // namespace

std::string JsonSerializer::Encode(const QuelmoMessage& message) const {
    if (std::holds_alternative<std::monostate>(message)) return "null";
    if (const auto* plain = std::get_if<PlainMessage>(&message)) return Outgoing(plain->Json(), ResolverOf(settings)).dump();
    const auto& proto = std::get<std::shared_ptr<const google::protobuf::Message>>(message);
    if (!proto) return "null";
    std::string out;
    const auto status = google::protobuf::util::MessageToJsonString(*proto, &out);
    if (!status.ok()) throw std::runtime_error(std::string(status.message()));
    return out;
}

void JsonSerializer::Decode(const std::string& bytes, google::protobuf::Message& target) const {
    const auto status = google::protobuf::util::JsonStringToMessage(bytes, &target);
    if (!status.ok())
        throw std::runtime_error("Cannot parse " + target.GetTypeName() + " from JSON: " + std::string(status.message()));
}

nlohmann::json JsonSerializer::Decode(const std::string& bytes, const nlohmann::json& shape) const {
    // Throws nlohmann::json::parse_error on malformed text.
    return Incoming(nlohmann::json::parse(bytes), shape, ResolverOf(settings));
}

}  // namespace Quelmo
