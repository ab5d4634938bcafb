#pragma once

#include "platform/java/JavaObject.h"

namespace Orvane::Platform {

// The current Android activity, read once from the engine's player class and kept.
class AndroidActivityAccessor {
public:
    // The single accessor, made on first use. When the bridge cannot read the activity the failure
    // is raised again, nothing is kept, and the next call tries again.
    static AndroidActivityAccessor& Instance();
    static void ResetForTests();

    const platform::java::JavaObject& Context() const { return context; }

private:
    AndroidActivityAccessor();

    platform::java::JavaObject context;
};

}  // namespace Orvane::Platform
