#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/Metagame/MetagameError.h"

namespace Orvane::Platform::Metagame {

// A failed game-server request as the game receives it in a Result: the error's message, text
// code and metadata.
class MetagameServerError : public Exception {
public:
    MetagameServerError(std::string code, std::string message, Utilities::ErrorMetadata metadata = {})
        : Exception(std::move(message)), code(std::move(code)), metadata(std::move(metadata)) {}
    explicit MetagameServerError(const IMetagameError& error)
        : MetagameServerError(error.Code(), error.Message(), error.Metadata()) {}

    const std::string& Code() const { return code; }
    const Utilities::ErrorMetadata& Metadata() const { return metadata; }

    // "MetagameServerError: Code=<code>, Metadata={<key>: <value>, ...}, Exception=<base text form>".
    std::string ToString() const override {
        std::string entries;
        for (const auto& [key, value] : metadata) {
            if (!entries.empty()) entries += ", ";
            entries += key + ": " + value.ToString();
        }
        return "MetagameServerError: Code=" + code + ", Metadata={" + entries + "}, Exception=" + Exception::ToString();
    }

private:
    std::string code;
    Utilities::ErrorMetadata metadata;
};

}  // namespace Orvane::Platform::Metagame
