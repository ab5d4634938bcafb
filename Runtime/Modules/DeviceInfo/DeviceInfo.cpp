#include "Runtime/Modules/DeviceInfo/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "platform/java/AndroidDevice.h"

namespace Orvane::Modules::DeviceInfo {

namespace {

std::mutex facadeMutex;
std::unique_ptr<IDeviceInfoNativeBinding> facadeBinding;

// The region of the process locale ("en_US.UTF-8" gives "US"); empty when it names none.
std::string LocaleRegion() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string text(value);
        const auto underscore = text.find('_');
        if (underscore == std::string::npos || underscore + 3 > text.size()) return {};
        return text.substr(underscore + 1, 2);
    }
    return {};
}

}  // namespace

#define DEVICE_INFO_VALUE(Type, Getter, Setter, member)        \
    Type DeviceInfoValues::Getter() const {                    \
        std::lock_guard lock(mutex);                           \
        return member;                                         \
    }                                                          \
    void DeviceInfoValues::Setter(Type value) {                \
        std::lock_guard lock(mutex);                           \
        member = std::move(value);                             \
    }

DEVICE_INFO_VALUE(bool, Smart, SetSmart, smart)
DEVICE_INFO_VALUE(std::int32_t, SystemSdkInt, SetSystemSdkInt, systemSdkInt)
DEVICE_INFO_VALUE(std::string, Id, SetId, id)
DEVICE_INFO_VALUE(std::string, Model, SetModel, model)
DEVICE_INFO_VALUE(std::string, Locale, SetLocale, locale)
DEVICE_INFO_VALUE(std::string, TimeZone, SetTimeZone, timeZone)
DEVICE_INFO_VALUE(std::string, SystemVersion, SetSystemVersion, systemVersion)

#undef DEVICE_INFO_VALUE

AndroidDeviceInfoNativeBinding::AndroidDeviceInfoNativeBinding()
    : retriever(platform::java::JavaObject::New(platform::java::classes::DeviceInfoRetriever)) {
    ReadValues();
}

void AndroidDeviceInfoNativeBinding::ReadValues() {
    SetSmart(retriever.Call<bool>("isRooted"));
    SetId(retriever.Call<std::string>("getRegionCode"));
    SetModel(retriever.Call<std::string>("getDeviceModel"));
    SetLocale(retriever.Call<std::string>("getLanguageCode"));
    SetSystemSdkInt(retriever.Call<std::int32_t>("getSystemSdkInt"));
    SetTimeZone(retriever.Call<std::string>("getRegionTimezone"));
    SetSystemVersion(retriever.Call<std::string>("getSystemVersion"));
}

FallbackRegionNativeBinding::FallbackRegionNativeBinding() { ReadValues(); }

void FallbackRegionNativeBinding::ReadValues() {
    utsname system{};
    const bool named = uname(&system) == 0;
    SetId(LocaleRegion());
    SetModel(named ? system.machine : "");
    SetLocale(engine::Clock::SystemLanguage().substr(0, 2));
    SetSystemVersion(named ? std::string(system.sysname) + " " + system.release : "");
    SetTimeZone(TimeZoneText(engine::Clock::UtcOffsetMinutesAt(engine::Clock::UtcNowSeconds())));
}

std::string FallbackRegionNativeBinding::TimeZoneText(std::int32_t offsetMinutes) {
    const std::int64_t minutes = offsetMinutes < 0 ? -std::int64_t{offsetMinutes} : offsetMinutes;
    const auto two = [](std::int64_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    // hh:mm:ss with a leading minus west of UTC, as a time span prints.
    const std::string span =
        (offsetMinutes < 0 ? "-" : "") + two(minutes / 60) + ":" + two(minutes % 60) + ":00";
    std::string cut = span.substr(0, 6);
    std::erase(cut, ':');
    return cut;
}

void DeviceInfoListener::OnApplicationPause(bool) { DeviceInfo::ReadValues(); }

IDeviceInfoNativeBinding& DeviceInfo::Binding() {
    std::lock_guard lock(facadeMutex);
    if (!facadeBinding) {
        facadeBinding = std::make_unique<AndroidDeviceInfoNativeBinding>();
        if (engine::FindObjectOfType<DeviceInfoListener>(true) == nullptr) {
            engine::Object* object = engine::Object::Create(ListenerObjectName);
            object->AddComponent<DeviceInfoListener>();
            engine::DontDestroyOnLoad(object);
        }
    }
    return *facadeBinding;
}

std::string DeviceInfo::Locale() { return Binding().Locale(); }
std::string DeviceInfo::Id() { return Binding().Id(); }
std::string DeviceInfo::TimeZone() { return Binding().TimeZone(); }
std::string DeviceInfo::Model() { return Binding().Model(); }
std::string DeviceInfo::SystemVersion() { return Binding().SystemVersion(); }
bool DeviceInfo::Smart() { return Binding().Smart(); }
std::int32_t DeviceInfo::SystemSdkInt() { return Binding().SystemSdkInt(); }
void DeviceInfo::ReadValues() { Binding().ReadValues(); }

void DeviceInfo::ResetForTests() {
    std::lock_guard lock(facadeMutex);
    facadeBinding.reset();
}

}  // namespace Orvane::Modules::DeviceInfo
