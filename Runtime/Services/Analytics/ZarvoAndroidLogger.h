#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Services/Analytics/AnalyticsAndroidCallbackBridge.h"
#include "Runtime/Services/Analytics/IZarvoBinding.h"
#include "engine/events/Subscription.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::Analytics {

// Zarvo over the maker's Java analytics wrapper. Construction initialises the wrapper with the
// install, session and player facts and a callback proxy for closed sessions.
class ZarvoAndroidLogger : public IZarvoBinding {
public:
    static constexpr const char* AppIdPrefix = "android-";

    // An empty legacy app id reaches the wrapper as null.
    ZarvoAndroidLogger(const std::shared_ptr<IPlatformIdentification>& identification, std::string appId, bool debug,
                       const std::string& legacyAndroidZarvoAppId);

    void LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) override;
    void SetHeaderModifier(const std::string& key, const std::string& value) override;
    void TriggerAllEventsUpload() override;
    engine::Event<double>& OnSessionLengthReceived() override { return onSessionLengthReceived; }

    // The application id with the "android-" prefix put in front when it is missing.
    static std::string WithAndroidPrefix(std::string appId);

private:
    platform::java::JavaClass wrapper;
    std::shared_ptr<AnalyticsAndroidCallbackBridge> callbackBridge;
    engine::Event<double> onSessionLengthReceived;
    engine::Subscription bridgeSubscription;
};

}  // namespace Orvane::Platform::Analytics
