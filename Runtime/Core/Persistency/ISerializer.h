#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Utilities/Result.h"

namespace Orvane::Persistency {

using Orvane::Platform::Result;

// Turns a document into bytes and back. Records reach it through their own to_json / from_json,
// so a serializer only decides the byte form. Failures are error values, never throws.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    // Bytes in, a document out; a document that is just null stands for no object.
    virtual Result<nlohmann::ordered_json> DeserializeObject(std::string_view serializedObj) const = 0;
    // A document in, bytes out.
    virtual Result<std::string> SerializeObject(const nlohmann::ordered_json& obj) const = 0;
    // The serializer's text form, as shown in error messages.
    virtual std::string ToString() const = 0;
};

}  // namespace Orvane::Persistency
