/*
 * Registers a handler for the Java callback OnSessionClosed that reads the first argument as a
 * double, or takes 0 when there are no arguments, and passes the length on by raising
 * OnSessionLengthReceived.
 */
#include "Runtime/Services/Analytics/AnalyticsAndroidCallbackBridge.h"

#include "platform/java/BridgeServices.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::Analytics {

AnalyticsAndroidCallbackBridge::AnalyticsAndroidCallbackBridge()
    : JavaProxy(platform::java::classes::AnalyticsCallbackBridge) {
    On("OnSessionClosed", [this](const std::vector<platform::java::Value>& args) -> platform::java::Value {
        OnSessionClosed(args.empty() ? 0.0 : platform::java::detail::FromValue<double>(args[0]));
        return {};
    });
}

void AnalyticsAndroidCallbackBridge::OnSessionClosed(double sessionLengthInMilliseconds) {
    OnSessionLengthReceived.Raise(sessionLengthInMilliseconds);
}

}  // namespace Orvane::Platform::Analytics
