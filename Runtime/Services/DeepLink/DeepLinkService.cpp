#include "Runtime/Services/DeepLink/DeepLinkService.h"

#include "engine/log/Log.h"

namespace Orvane::Platform::DeepLink {

namespace {
DeepLinkConfig& Config() {
    static DeepLinkConfig config;
    return config;
}
}  // namespace

DeepLinkConfig& DeepLinkConfig::Instance() { return Config(); }

void DeepLinkConfig::ResetForTests() { Config() = DeepLinkConfig{}; }

bool DeepLinkConfig::IsConfigValid() const {
    for (const auto& domain : Domains) {
        if (!domain.empty()) return true;
    }
    engine::Log::Error("[DeepLink] Deeplink Universal Domain is empty, please provide it in the DeepLinkConfig asset.");
    return false;
}

}  // namespace Orvane::Platform::DeepLink
