#pragma once

#include <map>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Metagame {

// A connection-level failure of the game-server connection, with a text code and any extra
// data entries (key -> text) that describe it.
class MetagameConnectionError : public Exception {
public:
    MetagameConnectionError(std::string code, std::string message, std::map<std::string, std::string> data = {})
        : Exception(std::move(message)), code(std::move(code)), data(std::move(data)) {}

    const std::string& Code() const { return code; }
    const std::map<std::string, std::string>& Data() const { return data; }
    std::string ToString() const override { return "MetagameConnectionError: Code=" + code + ", Exception=" + Exception::ToString(); }

private:
    std::string code;
    std::map<std::string, std::string> data;
};

}  // namespace Orvane::Platform::Metagame
