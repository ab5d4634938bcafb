#pragma once

#include <memory>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigOptions.h"

namespace Orvane::Platform::RemoteConfig {

// The legacy remote configuration, as the SDK keeps it.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Dispose() = 0;
};

// The legacy remote configuration. Holds what it is given and fetches nothing; `Dispose` marks
// it disposed.
class RemoteConfig : public IRemoteConfig {
public:
    RemoteConfig(std::shared_ptr<RemoteConfigOptions> options, std::shared_ptr<Analytics::IAnalytics> analytics,
                 std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::shared_ptr<IPlatformIdentification> identification)
        : options(std::move(options)),
          analytics(std::move(analytics)),
          deviceInfo(std::move(deviceInfo)),
          identification(std::move(identification)) {}

    void Dispose() override { disposed = true; }
    bool IsDisposed() const { return disposed; }
    const std::shared_ptr<RemoteConfigOptions>& Options() const { return options; }

private:
    std::shared_ptr<RemoteConfigOptions> options;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<IPlatformIdentification> identification;
    bool disposed = false;
};

}  // namespace Orvane::Platform::RemoteConfig
