/*
 * Passes static calls to the process's Java VM object under the name of the class held in
 * javaClass, stating the return type as a JNI signature.
 */
#include "Runtime/Services/Purchases/Bindings/Android/AndroidNativeBridge.h"

namespace Orvane::Platform::Purchases::Binding {

void AndroidNativeBridge::CallStatic(const std::string& methodName, const std::vector<platform::java::Value>& args) {
    platform::java::JavaVm::Get().CallStatic(javaClass.Name(), methodName, nullptr, "V", args);
}

std::optional<std::string> AndroidNativeBridge::CallStaticText(const std::string& methodName,
                                                               const std::vector<platform::java::Value>& args) {
    const platform::java::Value result =
        platform::java::JavaVm::Get().CallStatic(javaClass.Name(), methodName, nullptr, "Ljava/lang/String;", args);
    // Read as an optional, so a Java null stays distinct from an empty text.
    return platform::java::detail::FromValue<std::optional<std::string>>(result);
}

}  // namespace Orvane::Platform::Purchases::Binding
