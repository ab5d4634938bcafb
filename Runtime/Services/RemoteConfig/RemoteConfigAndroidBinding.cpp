/*
 * Forwards documents to static methods of the Java wrapper class; "Init" runs in the constructor
 * with the activity's context, so it comes before any "SetData".
 */
#include "Runtime/Services/RemoteConfig/RemoteConfigAndroidBinding.h"

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "platform/java/BridgeServices.h"

namespace Orvane::Platform::RemoteConfig {

RemoteConfigAndroidBinding::RemoteConfigAndroidBinding() : wrapper(platform::java::classes::RemoteConfigWrapper) {
    wrapper.CallStatic("Init", AndroidActivityAccessor::Instance().Context());
}

void RemoteConfigAndroidBinding::UpdateData(const std::string& data) { wrapper.CallStatic("SetData", data); }

}  // namespace Orvane::Platform::RemoteConfig
