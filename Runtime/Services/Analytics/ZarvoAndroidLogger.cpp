#include "Runtime/Services/Analytics/ZarvoAndroidLogger.h"

#include <cstdint>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "engine/core/Narrow.h"
#include "platform/java/BridgeServices.h"

namespace Orvane::Platform::Analytics {

namespace {

std::string InstallDate(const std::shared_ptr<IInstallInfo>& install) {
    return install ? DateExtensions::ToISO8601String(install->GameInstallDate()) : std::string();
}

std::int32_t ToInt32(std::int64_t count) { return engine::NarrowClamped<std::int32_t>(count, "Session count"); }

}  // namespace

std::string ZarvoAndroidLogger::WithAndroidPrefix(std::string appId) {
    if (appId.rfind(AppIdPrefix, 0) == 0) return appId;
    return AppIdPrefix + appId;
}

ZarvoAndroidLogger::ZarvoAndroidLogger(const std::shared_ptr<IPlatformIdentification>& identification,
                                       std::string appId, bool debug, const std::string& legacyAndroidZarvoAppId)
    : wrapper(platform::java::classes::AnalyticsWrapper),
      callbackBridge(std::make_shared<AnalyticsAndroidCallbackBridge>()) {
    appId = WithAndroidPrefix(std::move(appId));
    bridgeSubscription =
        callbackBridge->OnSessionLengthReceived.Subscribe([this](double ms) { onSessionLengthReceived.Raise(ms); });

    const auto player = identification->Player();
    const auto current = identification->CurrentInstall();
    const auto first = identification->FirstInstall();
    const platform::java::Value legacyAppId = legacyAndroidZarvoAppId.empty()
                                                  ? platform::java::Value()
                                                  : platform::java::Value(legacyAndroidZarvoAppId);
    wrapper.CallStatic("Init", AndroidActivityAccessor::Instance().Context(), debug, appId,
                       player ? player->AccountId() : std::string(), identification->DeviceId(),
                       current ? current->GameInstallId() : std::string(), InstallDate(first), InstallDate(current),
                       first ? first->GameVersion() : std::string(), first ? first->GameBuildNumber() : std::string(),
                       identification->IsReinstall(), ToInt32(identification->SessionCount()), callbackBridge,
                       legacyAppId);
}

void ZarvoAndroidLogger::LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) {
    platform::java::StringArray keys;
    platform::java::StringArray values;
    keys.reserve(parameters.size());
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        keys.push_back(key);
        values.push_back(value);
    }
    wrapper.CallStatic("LogEvent", eventId, keys, values, static_cast<std::int32_t>(keys.size()), oneTime);
}

void ZarvoAndroidLogger::SetHeaderModifier(const std::string& key, const std::string& value) {
    wrapper.CallStatic("AddHeaderModifier", key, value);
}

void ZarvoAndroidLogger::TriggerAllEventsUpload() { wrapper.CallStatic("TriggerAllEventsUpload"); }

}  // namespace Orvane::Platform::Analytics
