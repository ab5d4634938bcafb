#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::DeepLink {

// A resolved deep link; the payload is a JSON document of the action's own.
struct DeepLink {
    std::string ActionId;
    std::string ShortId;
    std::string CreatorAccountId;
    std::string Domain;
    std::string ShortLink;
    std::string PayloadString;
    std::int32_t ExpirationTimestamp = 0;

    // The payload read into a T; a parse or mapping failure throws nlohmann's exception.
    template <class T>
    T Payload() const {
        return nlohmann::ordered_json::parse(PayloadString).template get<T>();
    }
};

}  // namespace Orvane::Platform::DeepLink
