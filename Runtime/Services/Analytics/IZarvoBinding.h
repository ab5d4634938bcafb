#pragma once

#include <string>

#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::Analytics {

// The platform side of Zarvo.
class IZarvoBinding {
public:
    virtual ~IZarvoBinding() = default;
    virtual void LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) = 0;
    virtual void SetHeaderModifier(const std::string& key, const std::string& value) = 0;
    virtual void TriggerAllEventsUpload() = 0;
    // A closed session's length in milliseconds, raised on the platform's own thread.
    virtual engine::Event<double>& OnSessionLengthReceived() = 0;
};

}  // namespace Orvane::Platform::Analytics
