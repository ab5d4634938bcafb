/*
 * Opens the Java class once, at construction, and gets the name by a static call on it.
 */
#include "Runtime/Core/Player/PlayerNativeBinding.h"

#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform {

PlayerAndroidBinding::PlayerAndroidBinding() : playerClass(platform::java::classes::PlatformPlayer) {}

std::string PlayerAndroidBinding::PlayerName() { return playerClass.CallStatic<std::string>("getDeviceName"); }

}  // namespace Orvane::Platform
