/*
 * Keeps one shared set of deep-link settings in a function-local static and fills it from a JSON
 * resource. Instance hands out a mutable reference to it, and FromJson decides what counts as
 * readable.
 */
#include "Runtime/Services/DeepLink/DeepLinkConfig.h"

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::DeepLink {

namespace {

// `loaded` is kept apart from the domains because a readable resource may list none; without the
// flag it would be parsed again on each use.
struct Holder {
    DeepLinkConfig config;
    bool loaded = false;
};

Holder& Held() {
    static Holder holder;
    return holder;
}

}  // namespace

DeepLinkConfig& DeepLinkConfig::Instance() {
    Holder& held = Held();
    if (held.loaded) return held.config;
    if (const auto text = engine::Resources::LoadExact(AssetName)) {
        if (auto read = FromJson(*text)) {
            held.config = std::move(*read);
            held.loaded = true;
        } else {
            engine::Log::Warning("[DeepLink] The DeepLinkConfig asset could not be read; it has no domains.");
        }
    }
    return held.config;
}

// Assigns in place, so references from Instance() stay valid but show the emptied settings.
void DeepLinkConfig::ResetForTests() { Held() = Holder{}; }

std::optional<DeepLinkConfig> DeepLinkConfig::FromJson(std::string_view text) {
    // The `false` turns parse exceptions off; bad text comes back as a discarded value.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    DeepLinkConfig config;
    const auto domains = document.find("domains");
    // An object without a list, such as {}, is a readable config with no domains, not a failure.
    if (domains == document.end() || domains->is_null()) return config;
    if (!domains->is_array()) return std::nullopt;
    for (const auto& domain : *domains) {
        if (domain.is_string() && !domain.get<std::string>().empty()) config.Domains.push_back(domain.get<std::string>());
    }
    return config;
}

std::optional<std::string> DeepLinkConfig::DefaultDomain() const {
    for (const auto& domain : Domains) {
        // Domains is public, so an empty entry may have been added after reading.
        if (!domain.empty()) return domain;
    }
    return std::nullopt;
}

bool DeepLinkConfig::IsConfigValid() const {
    if (DefaultDomain()) return true;
    engine::Log::Error("[DeepLink] Deeplink Universal Domain is empty, please provide it in the DeepLinkConfig asset.");
    return false;
}

}  // namespace Orvane::Platform::DeepLink
