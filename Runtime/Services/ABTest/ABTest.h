#pragma once

#include <memory>

#include "Runtime/Services/ABTest/ABTestOptions.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

namespace Orvane::Platform::ABTest {

// The A/B tests, as the SDK keeps them.
class IABTest {
public:
    virtual ~IABTest() = default;
};

// The A/B tests over the remote configuration. Holds its options and the remote configuration.
class ABTest : public IABTest {
public:
    ABTest(ABTestOptions options, std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig)
        : options(std::move(options)), remoteConfig(std::move(remoteConfig)) {}

private:
    ABTestOptions options;
    std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig;
};

}  // namespace Orvane::Platform::ABTest
