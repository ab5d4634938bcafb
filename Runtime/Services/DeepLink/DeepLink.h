#pragma once

#include <chrono>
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

    bool operator==(const DeepLink&) const = default;
};

// Where an attributed install came from: the attribution's tracker and its click label (with the
// short-id prefix), and the link that label names.
struct Attribution {
    std::string TrackerId;
    std::string Payload;
    DeepLink OriginatingDeepLink;

    bool operator==(const Attribution&) const = default;
};

// A link made for the player to share, and when it stops working (UTC).
struct ShortLink {
    std::string URL;
    std::chrono::system_clock::time_point ExpirationDate;

    bool operator==(const ShortLink&) const = default;
};

}  // namespace Orvane::Platform::DeepLink
