#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/Utilities/IPlatformService.h"
#include "Runtime/Services/Adjust/AdjustOptions.h"
#include "platform/adjust/AdjustSdk.h"

namespace Orvane::Platform::Adjust {

// The game's face of the Adjust attribution: events and opened URLs, once the SDK has started.
class IAdjust : public IPlatformService {
public:
    virtual ~IAdjust() = default;
    // The SDK's own log level as the service chose it: 0 until initialized, then Suppress.
    virtual platform::adjust::AdjustLogLevel AdjustOwnLogLevel() const = 0;
    virtual void LogEvent(const platform::adjust::AdjustEvent& adjustEvent) = 0;
    // An event with that event token.
    virtual void LogEvent(const std::string& eventId) = 0;
    virtual void AppWillOpen(const std::string& url) = 0;
    // LogLevel (kept, not read by the service) and IsInitialized come with IPlatformService.
};

// The SDK's own side: starts the SDK with the options.
class IAdjustInternal {
public:
    virtual ~IAdjustInternal() = default;
    virtual void Initialize(const AdjustOptions& options, const std::shared_ptr<IPlatformIdentification>& identification,
                            const std::shared_ptr<Threading::IPlatformThreading>& threading) = 0;
};

}  // namespace Orvane::Platform::Adjust
