#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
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

    std::string ToString() const { return code + ": " + message; }

    // Equal when of the same concrete type with equal code, message and metadata entries.
    friend bool operator==(const MetagameError& a, const MetagameError& b) {
        return typeid(a) == typeid(b) && a.code == b.code && a.message == b.message &&
               SameEntries(a.metadata, b.metadata);
    }

    // Code and message combine with the usual 397 multiplier in wrapping 32-bit arithmetic; the
    // metadata adds its entry count, which equal maps share.
    std::int32_t Hash() const {
        std::uint32_t h = static_cast<std::uint32_t>(std::hash<std::string>{}(code)) * 397u;
        h = (h ^ static_cast<std::uint32_t>(std::hash<std::string>{}(message))) * 397u;
        h ^= static_cast<std::uint32_t>(metadata.size());
        return static_cast<std::int32_t>(h);
    }

    // Same entry count and every key of one found in the other with an equal value, in any order.
    static bool SameEntries(const Utilities::ErrorMetadata& first, const Utilities::ErrorMetadata& second) {
        if (&first == &second) return true;
        if (first.size() != second.size()) return false;
        for (const auto& [key, value] : first) {
            auto it = second.find(key);
            if (it == second.end() || !(it->second == value)) return false;
        }
        return true;
    }

private:
    std::string code;
    std::string message;
    Utilities::ErrorMetadata metadata;
};

}  // namespace Orvane::Platform::Metagame

template <>
struct std::hash<Orvane::Platform::Metagame::MetagameError> {
    std::size_t operator()(const Orvane::Platform::Metagame::MetagameError& e) const noexcept {
        return static_cast<std::uint32_t>(e.Hash());
    }
};
