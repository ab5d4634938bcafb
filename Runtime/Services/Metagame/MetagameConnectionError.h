#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Metagame {

// A connection-level failure of the game-server connection, with a text code.
class MetagameConnectionError : public Exception {
public:
    MetagameConnectionError(std::string code, std::string message) : Exception(std::move(message)), code(std::move(code)) {}

    const std::string& Code() const { return code; }
    std::string ToString() const override { return "MetagameConnectionError: Code=" + code + ", Exception=" + Exception::ToString(); }

private:
    std::string code;
};

}  // namespace Orvane::Platform::Metagame
