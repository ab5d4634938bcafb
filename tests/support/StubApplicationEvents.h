#pragma once

#include <functional>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "engine/events/Event.h"

// Application lifecycle events that the test raises by hand (`foreground.Raise()`). Dispose
// counts and runs `onDispose` when set.
class StubApplicationEvents : public Orvane::Platform::ApplicationEvents::IPlatformApplicationEvents {
public:
    engine::Event<>& ApplicationEnteredForeground() override { return foreground; }
    engine::Event<>& ApplicationEnteredBackground() override { return background; }
    void Dispose() override {
        ++disposals;
        if (onDispose) onDispose();
    }

    engine::Event<> foreground, background;
    std::function<void()> onDispose;
    int disposals = 0;
};
