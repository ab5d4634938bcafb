#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Core/Utilities/IPlatformService.h"
#include "Runtime/Services/Analytics/AnalyticsOptions.h"

namespace google::protobuf {
class Message;
}

namespace Orvane::Platform::Analytics {

// The single sink of the system's analytics events.
class IAnalytics : public IPlatformService {
public:
    // Hands the event to every logger; no parameters reach them as an empty map.
    virtual void SendEvent(const std::string& eventId, const std::optional<AnalyticsParameters>& parameters,
                           bool oneTime) = 0;
    // The message's full protobuf name is the event id and its fields the parameters; a null
    // message sends nothing.
    virtual void SendEvent(const google::protobuf::Message* message, bool oneTime) = 0;
    // Puts the value's text form into the Zarvo headers under the key; the reserved player keys
    // are kept for the player's account id and ignored here.
    virtual void SetIdentifier(const std::string& key, const Utilities::MetadataValue& value) = 0;
    virtual void AddLogger(std::shared_ptr<IAnalyticsLogger> logger) = 0;
    virtual void RemoveLogger(const std::shared_ptr<IAnalyticsLogger>& logger) = 0;
    virtual void TriggerAllEventsUpload() = 0;
    // Called with true exactly when ad tracking resolves as granted.
    virtual void AddTrackingConsentListener(std::function<void(bool)> consentBlock) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Orvane::Platform::Analytics
