#pragma once

#include <string>

#include "Runtime/Services/Analytics/AnalyticsOptions.h"

namespace Orvane::Platform::Analytics {

// A diagnostic sink a game may add to see its events. It writes to the analytics diagnostic
// log, which is silent in this build, so it has no visible effect.
class ConsoleAnalyticsLogger : public IAnalyticsLogger {
public:
    static constexpr const char* Prefix = "[ConsoleAnalyticsLogger] ";

    void LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) override;

    // The line the sink writes: "LogEvent eventId:{0} oneTime:{1}\nparameters: {2}" with one
    // "key: value" line per pair, behind the prefix.
    static std::string Render(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime);
};

}  // namespace Orvane::Platform::Analytics
