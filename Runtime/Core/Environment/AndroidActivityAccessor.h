#pragma once

#include <memory>

#include "platform/java/JavaObject.h"

namespace Orvane::Platform {

// The current Android activity, read once from the host engine's player class.
class AndroidActivityAccessor {
public:
    // The single accessor, made on first use. A failed read raises the bridge's error and keeps
    // no instance, so the next access tries again.
    static AndroidActivityAccessor& Instance();

    const platform::java::JavaObject& Context() const { return context; }
    // Forgets the instance, so the next access reads the activity again.
    static void ResetForTests();

private:
    AndroidActivityAccessor();
    platform::java::JavaObject context;
};

}  // namespace Orvane::Platform
