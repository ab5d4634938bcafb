#pragma once

#include <memory>

#include "Runtime/Services/ABTest/ABTestOptions.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

namespace Orvane::Platform::ABTest {

// The tests and the tracking record as the legacy remote config serves them ("KMRABTests" and
// "KivraTracking"). The remote config is class-wide: the last one constructed serves every
// instance. Each instance keeps its own alive.
class DefaultConfig : public IConfig {
public:
    static constexpr const char* TestsRoot = "KMRABTests";
    static constexpr const char* TrackingRoot = "KivraTracking";

    explicit DefaultConfig(std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig);

    std::shared_ptr<ABTestConfig> Get() override;
    engine::Subscription SubscribeUpdate(std::function<void()> handler) override;
    void AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> parameters, bool update) override;

private:
    static inline std::weak_ptr<RemoteConfig::IRemoteConfig> remoteConfig;
    std::shared_ptr<RemoteConfig::IRemoteConfig> own;
};

}  // namespace Orvane::Platform::ABTest
