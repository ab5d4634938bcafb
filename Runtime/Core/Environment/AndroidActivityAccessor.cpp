#include "Runtime/Core/Environment/AndroidActivityAccessor.h"

#include <mutex>

#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform {

AndroidActivityAccessor::AndroidActivityAccessor() {
    const platform::java::JavaClass player(platform::java::classes::EnginePlayer);
    context = player.GetStatic<platform::java::JavaObject>("currentActivity");
}

namespace {

std::mutex accessorMutex;
std::unique_ptr<AndroidActivityAccessor> accessor;

}  // namespace

AndroidActivityAccessor& AndroidActivityAccessor::Instance() {
    std::lock_guard lock(accessorMutex);
    if (!accessor) accessor.reset(new AndroidActivityAccessor());
    return *accessor;
}

void AndroidActivityAccessor::ResetForTests() {
    std::lock_guard lock(accessorMutex);
    accessor.reset();
}

}  // namespace Orvane::Platform
