#pragma once

#include "engine/events/Event.h"

namespace Orvane::Platform::ApplicationEvents {

// The application going to the background and coming back. Both events are raised on the thread
// the platform reports the change on, which is not the main thread: subscribers must be safe there.
class ILifecycleEventObserver {
public:
    virtual ~ILifecycleEventObserver() = default;
    virtual engine::Event<>& ApplicationEnteredForeground() = 0;
    virtual engine::Event<>& ApplicationEnteredBackground() = 0;
};

}  // namespace Orvane::Platform::ApplicationEvents
