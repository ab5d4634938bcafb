#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "platform/java/JavaProxy.h"

namespace Orvane::Platform::Analytics {

// What the Java analytics wrapper calls back: the length of each closed session.
class AnalyticsAndroidCallbackBridge : public platform::java::JavaProxy {
public:
    AnalyticsAndroidCallbackBridge();

    // Raised on the Java side's thread.
    engine::Event<double> OnSessionLengthReceived;

    void OnSessionClosed(double sessionLengthInMilliseconds);
};

}  // namespace Orvane::Platform::Analytics
