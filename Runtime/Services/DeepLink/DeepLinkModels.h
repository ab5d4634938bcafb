#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Services/DeepLink/DeepLink.h"

// The records of the deep-link backend, written and read as JSON under the backend's names.
// Replies are read leniently: names match without regard to case, missing or null members keep
// their defaults and unknown members are ignored; a member of the wrong type is an error.

namespace Orvane::Platform::Attribution {

// One install that a deep link brought.
struct InstallEvent {
    std::string Id;
    std::string OriginatingDeepLinkShortId;
    std::string AccountId;
    std::string ProjectId;
    PlatformEnvironment Environment = PlatformEnvironment::Sandbox;
    std::int32_t Timestamp = 0;

    bool operator==(const InstallEvent&) const = default;
};

void from_json(const nlohmann::ordered_json& j, InstallEvent& event);

}  // namespace Orvane::Platform::Attribution

namespace Orvane::Platform::DeepLink {

struct CreateDeepLinkRequest {
    std::string Domain;
    std::string ProjectId;
    std::string Environment;  // the environment's lower-case text
    std::string AccountId;
    std::string ActionId;
    std::string Payload;  // JSON text
    std::int32_t SecondsToExpire = 0;
};

// A short link as the backend keeps it.
struct DeepLinkData {
    std::string ShortId;
    std::string ActionId;
    std::string CreatorAccountId;
    std::string ProjectId;
    PlatformEnvironment Environment = PlatformEnvironment::Sandbox;
    std::string Domain;
    std::string PayloadString;  // JSON text
    std::string ShortLink;      // the full short URL
    std::int32_t ExpirationTimestamp = 0;

    // The link without the backend's project and environment.
    DeepLink ToDeepLink() const {
        return DeepLink{ActionId, ShortId, CreatorAccountId, Domain, ShortLink, PayloadString, ExpirationTimestamp};
    }
    // The payload read into a T; a parse or mapping failure throws nlohmann's exception.
    template <class T>
    T Payload() const {
        return ToDeepLink().template Payload<T>();
    }

    bool operator==(const DeepLinkData&) const = default;
};

struct CreateDeepLinkResponse {
    ::Orvane::Platform::DeepLink::DeepLinkData DeepLinkData;
};

struct CreateInstallEventRequest {
    std::string OriginatingDeepLinkShortId;
    std::string DeviceId;
    std::string ProjectId;
    std::string Environment;  // the environment's lower-case text
    std::string AccountId;
};

struct CreateInstallEventResponse {
    Platform::Attribution::InstallEvent Event;
    DeepLinkData OriginatingDeepLink;
};

struct ListInstallsResponse {
    std::vector<Platform::Attribution::InstallEvent> Installs;
};

void to_json(nlohmann::ordered_json& j, const CreateDeepLinkRequest& request);
void to_json(nlohmann::ordered_json& j, const CreateInstallEventRequest& request);
void from_json(const nlohmann::ordered_json& j, DeepLinkData& data);
void from_json(const nlohmann::ordered_json& j, CreateDeepLinkResponse& response);
void from_json(const nlohmann::ordered_json& j, CreateInstallEventResponse& response);
void from_json(const nlohmann::ordered_json& j, ListInstallsResponse& response);

}  // namespace Orvane::Platform::DeepLink
