#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

// Watches the device safe area and announces a change one frame after it is seen, so layouts
// that follow it are rebuilt once the engine has settled the new screen. One per scene; the
// announcement and its subscribers outlive the scene.
class SafeAreaHelper : public engine::Cloneable<SafeAreaHelper> {
public:
    // The last safe area seen, in screen pixels.
    engine::Rect safeArea;

    // Runs `subscription` at once when a helper has already started, then on every announced
    // change. The subscription lives in `slot`: subscribing again through the same slot replaces
    // the earlier one, and destroying the slot ends it.
    static void OnSafeAreaChanged(engine::Subscription& slot, std::function<void()> subscription);

    static bool IsInitialized() { return isInitialized; }
    static void ResetForTests();

protected:
    void Start() override;
    void Update() override;

private:
    bool bWaitFrame = false;  // a change was seen last frame and is announced in this one

    static inline engine::Event<> onSafeAreaChanged;
    static inline bool isInitialized = false;
};
