#pragma once

#include <map>
#include <string>

namespace Orvane::Platform::Metagame {

// A game-server request's failure: the server's text code, its message and metadata.
class IMetagameError {
public:
    virtual ~IMetagameError() = default;
    virtual const std::string& Code() const = 0;
    virtual const std::string& Message() const = 0;
    virtual const std::map<std::string, std::string>& Metadata() const = 0;
};

class MetagameError : public IMetagameError {
public:
    MetagameError() = default;
    MetagameError(std::string code, std::string message, std::map<std::string, std::string> metadata = {})
        : code(std::move(code)), message(std::move(message)), metadata(std::move(metadata)) {}

    const std::string& Code() const override { return code; }
    const std::string& Message() const override { return message; }
    const std::map<std::string, std::string>& Metadata() const override { return metadata; }

private:
    std::string code;
    std::string message;
    std::map<std::string, std::string> metadata;
};

}  // namespace Orvane::Platform::Metagame
