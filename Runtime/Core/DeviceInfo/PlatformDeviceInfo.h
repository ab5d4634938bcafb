#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Runtime/Core/ApplicationEvents/ILifecycleEventObserver.h"
#include "Runtime/Core/DeviceInfo/DeviceInfoTypes.h"
#include "engine/events/Subscription.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform {

// What the SDK runs on: the system, the player's region and the device model.
class IPlatformDeviceInfo {
public:
    virtual ~IPlatformDeviceInfo() = default;
    virtual SystemInfo System() const = 0;
    virtual RegionInfo Region() const = 0;
    virtual std::string Model() const = 0;
};

class IPlatformDeviceInfoBinding : public IPlatformDeviceInfo {
public:
    // Reads every value again.
    virtual void Refresh() = 0;
};

// Over the maker's Java class com.orvaneworks.platform.DeviceInfo. The three values are held as
// one record that a refresh replaces whole, so a reader on another thread sees all the old values
// or all the new ones. Java failures are not caught.
class PlatformDeviceInfoAndroidBinding : public IPlatformDeviceInfoBinding {
public:
    struct Values {
        SystemInfo System;
        RegionInfo Region;
        std::string Model;
    };

    // Makes the Java instance and reads every value.
    PlatformDeviceInfoAndroidBinding();

    SystemInfo System() const override { return Current()->System; }
    RegionInfo Region() const override { return Current()->Region; }
    std::string Model() const override { return Current()->Model; }
    // The three values of one read.
    std::shared_ptr<const Values> Current() const;

    void SetSystem(SystemInfo value);
    void SetRegion(RegionInfo value);
    void SetModel(std::string value);

    void Refresh() override;

private:
    void Publish(std::shared_ptr<const Values> next);

    platform::java::JavaObject bridge;
    mutable std::mutex mutex;
    std::shared_ptr<const Values> values = std::make_shared<const Values>();
};

// Device info of the SDK: read at construction and again each time the application returns to
// the foreground (on the thread that reports it).
class PlatformDeviceInfo : public IPlatformDeviceInfo {
public:
    explicit PlatformDeviceInfo(ApplicationEvents::ILifecycleEventObserver& applicationEvents);
    // SDK-internal and for tests: over another binding.
    PlatformDeviceInfo(ApplicationEvents::ILifecycleEventObserver& applicationEvents,
                       std::shared_ptr<IPlatformDeviceInfoBinding> binding);

    SystemInfo System() const override { return binding->System(); }
    RegionInfo Region() const override { return binding->Region(); }
    std::string Model() const override { return binding->Model(); }

    // "PlatformDeviceInfo: Model=…, Region={ RegionInfo: … }, System={ SystemInfo: … }".
    std::string ToString() const;

private:
    std::shared_ptr<IPlatformDeviceInfoBinding> binding;
    engine::Subscription foreground;
};

}  // namespace Orvane::Platform
