#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Runtime/Core/ApplicationEvents/GameObserver.h"
#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::ApplicationEvents {

// Tells the SDK's services when the application goes to the background (activity stop) and comes
// back (activity resume), and ticks once per frame on the main thread through a hidden object kept
// across scene loads. Lifecycle events are raised synchronously on the platform's thread.
class PlatformApplicationEvents : public IPlatformApplicationEvents {
public:
    static constexpr const char* HiddenObjectName = "Orvane.Platform.ApplicationEvents.PlatformApplicationEvents";

    // Creates the hidden object (main thread) and registers with the Android activity.
    explicit PlatformApplicationEvents(std::shared_ptr<Threading::IPlatformThreading> threading);
    // The same over another lifecycle source.
    PlatformApplicationEvents(std::shared_ptr<Threading::IPlatformThreading> threading,
                              std::shared_ptr<IPlatformApplicationEventsBinding> binding);
    ~PlatformApplicationEvents() override;
    PlatformApplicationEvents(const PlatformApplicationEvents&) = delete;
    PlatformApplicationEvents& operator=(const PlatformApplicationEvents&) = delete;

    engine::Event<>& ApplicationEnteredForeground() override { return foreground; }
    engine::Event<>& ApplicationEnteredBackground() override { return background; }
    engine::Event<>& OnApplicationUpdate() { return update; }

    // Destroys the hidden object on the main thread and unregisters from the platform at once.
    // Later lifecycle changes raise nothing. Safe to call twice.
    void Dispose() override;

    engine::Object* HiddenObject() const { return hiddenObject.Get(); }

    // "ApplicationEvents: ApplicationEnteredForeground.invocationListCount=1, ..." (empty count
    // when there are no subscribers).
    std::string ToString() const;

private:
    engine::Event<> foreground;
    engine::Event<> background;
    engine::Event<> update;
    engine::ObjRef<engine::Object> hiddenObject;
    std::shared_ptr<IPlatformApplicationEventsBinding> binding;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    engine::Subscription tick;
    engine::Subscription bindingForeground;
    engine::Subscription bindingBackground;
    std::mutex mutex;
    bool disposed = false;
};

}  // namespace Orvane::Platform::ApplicationEvents
