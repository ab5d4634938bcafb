/*
 * Answers the config interface from a remote config held through one weak pointer that the
 * instances share. Each call locks it first and falls back to an empty result or no action once
 * the remote config is gone.
 */
#include "Runtime/Services/ABTest/DefaultConfig.h"

namespace Orvane::Platform::ABTest {

DefaultConfig::DefaultConfig(std::shared_ptr<RemoteConfig::IRemoteConfig> value) : own(std::move(value)) {
    remoteConfig = own;
}

std::shared_ptr<ABTestConfig> DefaultConfig::Get() {
    const auto remote = remoteConfig.lock();
    if (!remote) return std::make_shared<ABTestConfig>();
    auto result = remote->Get<ABTestConfig>(TestsRoot);
    // Replaces whatever tracking record the tests root carried with the one from its own root.
    result->KivraTracking = *remote->Get<KivraTracking>(TrackingRoot);
    return result;
}

engine::Subscription DefaultConfig::SubscribeUpdate(std::function<void()> handler) {
    const auto remote = remoteConfig.lock();
    if (!remote) return {};
    return remote->ConfigChanged().Subscribe(std::move(handler));
}

void DefaultConfig::AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> parameters, bool update) {
    const auto remote = remoteConfig.lock();
    if (!remote) return;
    // The parameters go in first, so a forced update runs with them already added.
    remote->AddCustomParameters(std::move(parameters));
    if (update) remote->ForceUpdate();
}

}  // namespace Orvane::Platform::ABTest
