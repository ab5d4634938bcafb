#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "engine/text/Format.h"
#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform {

PlatformDeviceInfoAndroidBinding::PlatformDeviceInfoAndroidBinding()
    : bridge(platform::java::JavaObject::New(platform::java::classes::DeviceInfo)) {
    Refresh();
}

std::shared_ptr<const PlatformDeviceInfoAndroidBinding::Values> PlatformDeviceInfoAndroidBinding::Current() const {
    std::lock_guard lock(mutex);
    return values;
}

void PlatformDeviceInfoAndroidBinding::Publish(std::shared_ptr<const Values> next) {
    std::lock_guard lock(mutex);
    values = std::move(next);
}

void PlatformDeviceInfoAndroidBinding::SetSystem(SystemInfo value) {
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Values>(*values);
    next->System = std::move(value);
    values = std::move(next);
}

void PlatformDeviceInfoAndroidBinding::SetRegion(RegionInfo value) {
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Values>(*values);
    next->Region = std::move(value);
    values = std::move(next);
}

void PlatformDeviceInfoAndroidBinding::SetModel(std::string value) {
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Values>(*values);
    next->Model = std::move(value);
    values = std::move(next);
}

void PlatformDeviceInfoAndroidBinding::Refresh() {
    // Everything is read first and published in one step.
    auto next = std::make_shared<Values>();
    next->System = SystemInfo(PlatformType::Android, bridge.CallStatic<std::string>("getSystemVersion"),
                              SystemAndroidInfo{bridge.CallStatic<std::int32_t>("getSystemSdkInt")});
    const platform::java::JavaObject& context = AndroidActivityAccessor::Instance().Context();
    next->Region = RegionInfo(bridge.CallStatic<std::string>("getRegionCode", context),
                              bridge.CallStatic<std::string>("getLanguageCode"),
                              bridge.CallStatic<std::string>("getRegionTimezone"));
    next->Model = bridge.CallStatic<std::string>("getDeviceModel");
    Publish(std::move(next));
}

PlatformDeviceInfo::PlatformDeviceInfo(ApplicationEvents::ILifecycleEventObserver& applicationEvents)
    : PlatformDeviceInfo(applicationEvents, std::make_shared<PlatformDeviceInfoAndroidBinding>()) {}

PlatformDeviceInfo::PlatformDeviceInfo(ApplicationEvents::ILifecycleEventObserver& applicationEvents,
                                       std::shared_ptr<IPlatformDeviceInfoBinding> deviceBinding)
    : binding(std::move(deviceBinding)) {
    foreground = applicationEvents.ApplicationEnteredForeground().Subscribe(
        [weak = std::weak_ptr<IPlatformDeviceInfoBinding>(binding)] {
            if (auto b = weak.lock()) b->Refresh();
        });
}

std::string PlatformDeviceInfo::ToString() const {
    return engine::Format("PlatformDeviceInfo: Model={0}, Region={{ {1} }}, System={{ {2} }}", Model(),
                          Region().ToString(), System().ToString());
}

}  // namespace Orvane::Platform
