/*
 * Builds a readable text for an event and drops it in LogEvent, so Render is the part whose result
 * can be observed.
 */
#include "Runtime/Services/Analytics/ConsoleAnalyticsLogger.h"

#include "engine/text/Format.h"

namespace Orvane::Platform::Analytics {

std::string ConsoleAnalyticsLogger::Render(const std::string& eventId, const AnalyticsParameters& parameters,
                                           bool oneTime) {
    std::string lines;
    // Follows the order of insertion: level=3, then mode=hard, gives "level: 3" and "mode: hard"
    // on separate lines.
    for (const auto& [key, value] : parameters) lines += key + ": " + value + "\n";
    return Prefix + engine::Format("LogEvent eventId:{0} oneTime:{1}\nparameters: {2}", eventId, oneTime, lines);
}

void ConsoleAnalyticsLogger::LogEvent(const std::string& eventId, const AnalyticsParameters& parameters,
                                      bool oneTime) {
    // The analytics diagnostic log writes nothing; the text is made and dropped.
    (void)Render(eventId, parameters, oneTime);
}

}  // namespace Orvane::Platform::Analytics
