#pragma once

#include "Runtime/Services/ABTest/ABTestOptions.h"

namespace Orvane::Platform::ABTest {

// Sends nothing: it only marks each distinct event once in the preferences, under
// "ABTestLogEvent" + the event id + the texts of the parameter values.
class DefaultLogger : public IABTestAnalyticsLogger {
public:
    static constexpr const char* KeyPrefix = "ABTestLogEvent";

    void LogEvent(const std::string& eventId, const ABTestEventParameters& parameters) override;
};

}  // namespace Orvane::Platform::ABTest
