/*
 * Turns the activity callbacks coming from Java into two C++ events. Create builds the proxy,
 * registers it with the Java class and then marks it registered; from there the handlers installed
 * by the constructor raise the events, until Dispose clears the mark and unregisters. The mutex
 * guards that mark alone and is not held during a call into Java.
 */
#include "Runtime/Core/ApplicationEvents/ApplicationEventsAndroidBinding.h"

#include <exception>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "engine/log/Log.h"
#include "platform/java/AndroidDevice.h"

namespace Orvane::Platform::ApplicationEvents {

std::shared_ptr<ApplicationEventsAndroidBinding> ApplicationEventsAndroidBinding::Create() {
    return Create(AndroidActivityAccessor::Instance().Context());
}

std::shared_ptr<ApplicationEventsAndroidBinding> ApplicationEventsAndroidBinding::Create(
    platform::java::JavaObject context) {
    auto binding = std::make_shared<ApplicationEventsAndroidBinding>(std::move(context));
    // Java is handed a shared_ptr to the binding, so registration has to wait until make_shared
    // has finished and can't be done in the constructor.
    binding->AndroidApplicationEvents.CallStatic("register", binding->context, binding);
    std::lock_guard lock(binding->mutex);
    binding->registered = true;
    return binding;
}

ApplicationEventsAndroidBinding::ApplicationEventsAndroidBinding(platform::java::JavaObject context)
    : JavaProxy(platform::java::classes::LifecycleObserver),
      AndroidApplicationEvents(platform::java::classes::ApplicationEvents),
      context(std::move(context)) {
    // Creation and destruction are answered with an empty value and raise nothing.
    On("OnActivityCreated", [](const std::vector<platform::java::Value>&) -> platform::java::Value { return {}; });
    On("OnActivityResumed", [this](const std::vector<platform::java::Value>&) -> platform::java::Value {
        Raise(foreground, "ApplicationEnteredForeground");
        return {};
    });
    On("OnActivityStopped", [this](const std::vector<platform::java::Value>&) -> platform::java::Value {
        Raise(background, "ApplicationEnteredBackground");
        return {};
    });
    On("OnActivityDestroyed", [](const std::vector<platform::java::Value>&) -> platform::java::Value { return {}; });
}

void ApplicationEventsAndroidBinding::Raise(const engine::Event<>& event, const char* name) {
    // A subscriber's failure must not travel back into the Java side's callback.
    try {
        event.Raise();
    } catch (const std::exception& e) {
        engine::Log::Error("[Platform] A subscriber of {0} failed: {1}", name, e.what());
    } catch (...) {
        engine::Log::Error("[Platform] A subscriber of {0} failed.", name);
    }
}

void ApplicationEventsAndroidBinding::Dispose() {
    {
        std::lock_guard lock(mutex);
        if (!registered) return;
        // Cleared under the lock before the Java call, so of two concurrent Dispose calls just one
        // goes on to unregister.
        registered = false;
    }
    // Needs a living shared_ptr owner, so this can't be called from the destructor.
    auto self = std::static_pointer_cast<ApplicationEventsAndroidBinding>(shared_from_this());
    AndroidApplicationEvents.CallStatic("unregister", context, self);
}

}  // namespace Orvane::Platform::ApplicationEvents
