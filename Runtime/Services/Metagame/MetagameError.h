#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Error.h"

namespace Orvane::Platform::Metagame {

// A failed game-server request: the server's text code and message, or the framework's own.
class IMetagameError {
public:
    virtual ~IMetagameError() = default;
    virtual const std::string& Code() const = 0;
    virtual const std::string& Message() const = 0;
    virtual const Utilities::ErrorMetadata& Metadata() const = 0;
};

class MetagameError : public IMetagameError {
public:
    MetagameError(std::string code, std::string message, Utilities::ErrorMetadata metadata = {})
        : code(std::move(code)), message(std::move(message)), metadata(std::move(metadata)) {}

    const std::string& Code() const override { return code; }
    const std::string& Message() const override { return message; }
    const Utilities::ErrorMetadata& Metadata() const override { return metadata; }

private:
    std::string code;
    std::string message;
    Utilities::ErrorMetadata metadata;
};

}  // namespace Orvane::Platform::Metagame
