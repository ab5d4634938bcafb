#pragma once

#include "Runtime/Core/ApplicationEvents/ILifecycleEventObserver.h"

namespace Orvane::Platform::ApplicationEvents {

class IPlatformApplicationEvents : public ILifecycleEventObserver {
public:
    virtual void Dispose() = 0;
};

// The platform side's source of lifecycle changes.
class IPlatformApplicationEventsBinding : public ILifecycleEventObserver {
public:
    virtual void Dispose() = 0;
};

}  // namespace Orvane::Platform::ApplicationEvents
