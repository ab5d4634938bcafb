#pragma once

#include <memory>
#include <mutex>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace Orvane::Platform::ApplicationEvents {

// The Android activity's lifecycle, through the maker's Java class: registered as its observer on
// creation, unregistered by Dispose. An activity resume raises the foreground event and a stop the
// background event, on the Java thread that reports them.
class ApplicationEventsAndroidBinding : public platform::java::JavaProxy, public IPlatformApplicationEventsBinding {
public:
    // Registers with the current activity's context.
    static std::shared_ptr<ApplicationEventsAndroidBinding> Create();
    // Registers with the given context.
    static std::shared_ptr<ApplicationEventsAndroidBinding> Create(platform::java::JavaObject context);

    engine::Event<>& ApplicationEnteredForeground() override { return foreground; }
    engine::Event<>& ApplicationEnteredBackground() override { return background; }
    // Unregisters; later calls do nothing.
    void Dispose() override;

    ApplicationEventsAndroidBinding(platform::java::JavaObject context);

private:
    void Raise(const engine::Event<>& event, const char* name);

    platform::java::JavaClass AndroidApplicationEvents;
    platform::java::JavaObject context;
    engine::Event<> foreground;
    engine::Event<> background;
    std::mutex mutex;
    bool registered = false;
};

}  // namespace Orvane::Platform::ApplicationEvents
