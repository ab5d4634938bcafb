#pragma once

#include <memory>
#include <string>

#include "Runtime/Services/Quelmo/IQuelmoSerializer.h"

namespace Quelmo {

// Maps a plain object's property names to the names written in JSON. The default keeps them.
class DefaultContractResolver {
public:
    virtual ~DefaultContractResolver() = default;
    virtual std::string ResolvePropertyName(const std::string& propertyName) const { return propertyName; }
};

// How plain objects are written and read.
struct JsonSerializerSettings {
    std::shared_ptr<const DefaultContractResolver> ContractResolver = std::make_shared<DefaultContractResolver>();
};

// Plain objects as UTF-8 JSON text, property names passed through the settings' resolver both
// ways. Protobuf messages given to it are written and read as proto3 JSON.
class JsonSerializer : public IQuelmoSerializer {
public:
    explicit JsonSerializer(JsonSerializerSettings settings = {}) : settings(std::move(settings)) {}

    const JsonSerializerSettings& Settings() const { return settings; }

    std::string Encode(const QuelmoMessage& message) const override;
    void Decode(const std::string& bytes, google::protobuf::Message& target) const override;
    nlohmann::json Decode(const std::string& bytes, const nlohmann::json& shape) const override;

private:
    JsonSerializerSettings settings;
};

}  // namespace Quelmo
