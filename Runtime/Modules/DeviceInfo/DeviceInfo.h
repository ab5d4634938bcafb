#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "platform/java/JavaObject.h"

// The older device-info module: the same device facts through a static facade. Kept beside the
// SDK's device info for the code that still asks it.
namespace Orvane::Modules::DeviceInfo {

class IDeviceInfoNativeBinding {
public:
    virtual ~IDeviceInfoNativeBinding() = default;
    virtual bool Smart() const = 0;
    virtual std::int32_t SystemSdkInt() const = 0;
    // The region code.
    virtual std::string Id() const = 0;
    virtual std::string Model() const = 0;
    // The language code.
    virtual std::string Locale() const = 0;
    virtual std::string TimeZone() const = 0;
    virtual std::string SystemVersion() const = 0;
    virtual void ReadValues() = 0;
};

// The values a binding holds; each has a setter. Guarded, as the listener reads them again on
// pause and resume.
class DeviceInfoValues : public IDeviceInfoNativeBinding {
public:
    bool Smart() const override;
    std::int32_t SystemSdkInt() const override;
    std::string Id() const override;
    std::string Model() const override;
    std::string Locale() const override;
    std::string TimeZone() const override;
    std::string SystemVersion() const override;

    void SetSmart(bool value);
    void SetSystemSdkInt(std::int32_t value);
    void SetId(std::string value);
    void SetModel(std::string value);
    void SetLocale(std::string value);
    void SetTimeZone(std::string value);
    void SetSystemVersion(std::string value);

private:
    mutable std::mutex mutex;
    bool smart = false;
    std::int32_t systemSdkInt = 0;
    std::string id;
    std::string model;
    std::string locale;
    std::string timeZone;
    std::string systemVersion;
};

// Over the maker's Java class com.orvaneworks.deviceinfo.DeviceInfoRetriever; reads at once.
class AndroidDeviceInfoNativeBinding : public DeviceInfoValues {
public:
    AndroidDeviceInfoNativeBinding();
    void ReadValues() override;

private:
    platform::java::JavaObject retriever;
};

// For systems without the Java side: the values come from the operating system.
class FallbackRegionNativeBinding : public DeviceInfoValues {
public:
    FallbackRegionNativeBinding();
    void ReadValues() override;

    // The UTC offset as a signed time span cut to its first six characters, without colons:
    // +01:00 is "0100", -09:30 is "-0930".
    static std::string TimeZoneText(std::int32_t offsetMinutes);
};

// Reads the facade's values again whenever the application is paused or resumed.
class DeviceInfoListener : public engine::Component {
protected:
    void OnApplicationPause(bool paused) override;
};

// The facade: one binding, made on first use together with a hidden "[DeviceInfo]" object that
// carries the listener and is kept across scene loads (unless a listener already exists).
class DeviceInfo {
public:
    static constexpr const char* ListenerObjectName = "[DeviceInfo]";

    static std::string Locale();
    static std::string Id();
    static std::string TimeZone();
    static std::string Model();
    static std::string SystemVersion();
    static bool Smart();
    static std::int32_t SystemSdkInt();
    static void ReadValues();

    static void ResetForTests();

private:
    static IDeviceInfoNativeBinding& Binding();
};

}  // namespace Orvane::Modules::DeviceInfo
