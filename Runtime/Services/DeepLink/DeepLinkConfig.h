#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform::DeepLink {

// The deep-link settings of the build: the universal-link domains the game answers to. Designer
// data, the built-in resource "DeepLinkConfig" ({"domains": ["links.example.com", …]}).
class DeepLinkConfig {
public:
    static constexpr const char* AssetName = "DeepLinkConfig";

    // The settings, loaded on first use and then kept. While the resource is missing (or
    // unreadable) they have no domains and each use tries to load it again.
    static DeepLinkConfig& Instance();
    static void ResetForTests();

    // The resource's settings with empty and non-text entries dropped; none for text that is no
    // JSON object or whose "domains" is no list.
    static std::optional<DeepLinkConfig> FromJson(std::string_view text);

    // The first domain, or none.
    std::optional<std::string> DefaultDomain() const;
    const std::vector<std::string>& DomainsList() const { return Domains; }
    // Valid when at least one domain is configured; otherwise logs why and gives false.
    bool IsConfigValid() const;

    std::vector<std::string> Domains;
};

}  // namespace Orvane::Platform::DeepLink
