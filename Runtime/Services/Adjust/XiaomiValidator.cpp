/*
 * Puts the question to a static method of MIUI's Java class and turns a failed call into false,
 * with the reason written to the log.
 */
#include "Runtime/Services/Adjust/XiaomiValidator.h"

#include <exception>

#include "engine/log/Log.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace Orvane::Platform::Adjust {

bool XiaomiValidator::IsPreInstall() {
    std::string trace;
    try {
        return platform::java::JavaClass(platform::java::classes::MiuiInit)
            .CallStatic<bool>("isPreinstalledPAIPackage", packageIdentifier);
    } catch (const platform::java::JavaException& e) {
        // Caught ahead of the general handler so that the log gets the Java stack trace.
        trace = e.StackTrace();
    } catch (const std::exception& e) {
        trace = e.what();
    } catch (...) {
        trace = "unknown exception";
    }
    // Written as is: a stack trace is no format string.
    engine::Log::Write(engine::LogLevel::Info, "Failed to determine if it is a Xiaomi preinstall. Exception: " + trace);
    return false;
}

}  // namespace Orvane::Platform::Adjust
