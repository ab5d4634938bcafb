/*
 * Lets the client obtain serializers through an interface, so that another factory can replace the
 * default one. The protobuf format is passed with each call because it belongs to the native
 * client, while the JSON settings belong to the factory.
 */
#pragma once

#include <memory>

#include "Runtime/Services/Quelmo/JsonSerializer.h"
#include "Runtime/Services/Quelmo/ProtobufSerializer.h"

namespace Quelmo {

class ISerializerFactory {
public:
    virtual ~ISerializerFactory() = default;
    virtual std::shared_ptr<IQuelmoSerializer> CreateJsonSerializer() const = 0;
    virtual std::shared_ptr<IQuelmoSerializer> CreateProtobufSerializer(ProtobufSerializer::SerializationFormat format) const = 0;
};

// Makes the client's serializers; plain objects get the JSON settings it was made with.
class SerializerFactory : public ISerializerFactory {
public:
    explicit SerializerFactory(JsonSerializerSettings settings = {}) : settings(std::move(settings)) {}

    // Each call builds a new serializer with a copy of the settings; the copies share one
    // ContractResolver object through its shared_ptr.
    std::shared_ptr<IQuelmoSerializer> CreateJsonSerializer() const override {
        return std::make_shared<JsonSerializer>(settings);
    }
    std::shared_ptr<IQuelmoSerializer> CreateProtobufSerializer(ProtobufSerializer::SerializationFormat format) const override {
        return std::make_shared<ProtobufSerializer>(format);
    }

    const JsonSerializerSettings& Settings() const { return settings; }

private:
    JsonSerializerSettings settings;
};

}  // namespace Quelmo
