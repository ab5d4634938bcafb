#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"

#include <atomic>

#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform {

namespace {
std::atomic<AndroidActivityAccessor*> instance{nullptr};
}

AndroidActivityAccessor::AndroidActivityAccessor() {
    // The class handle lives only for this read, whether or not the read succeeds.
    const platform::java::JavaClass player(platform::java::classes::EnginePlayer);
    context = player.GetStatic<platform::java::JavaObject>("currentActivity");
}

AndroidActivityAccessor& AndroidActivityAccessor::Instance() {
    AndroidActivityAccessor* current = instance.load(std::memory_order_acquire);
    if (current != nullptr) return *current;
    // Two threads racing on the first use may both read the activity; one accessor is kept. Both
    // hold the same activity.
    auto* made = new AndroidActivityAccessor();
    if (!instance.compare_exchange_strong(current, made, std::memory_order_acq_rel)) {
        delete made;
        return *current;
    }
    return *made;
}

void AndroidActivityAccessor::ResetForTests() { delete instance.exchange(nullptr); }

}  // namespace Orvane::Platform
