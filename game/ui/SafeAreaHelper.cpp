/*
 * Start and Update record the screen's safe area and raise one static event, to which
 * OnSafeAreaChanged ties the caller's slot.
 */
#include "game/ui/SafeAreaHelper.h"

#include <utility>

#include "engine/render/Screen.h"

void SafeAreaHelper::OnSafeAreaChanged(engine::Subscription& slot, std::function<void()> subscription) {
    // The old subscription ends first, so an empty function simply unsubscribes.
    slot.Unsubscribe();
    if (!subscription) return;
    if (isInitialized) subscription();
    slot = onSafeAreaChanged.Subscribe(std::move(subscription));
}

void SafeAreaHelper::ResetForTests() {
    onSafeAreaChanged.Clear();
    isInitialized = false;
}

void SafeAreaHelper::Start() {
    safeArea = engine::Screen::safeArea();
    isInitialized = true;
    onSafeAreaChanged.Raise();
}

void SafeAreaHelper::Update() {
    // Tested before the comparison below, so a change found in this frame waits for the next.
    if (bWaitFrame) {
        bWaitFrame = false;
        onSafeAreaChanged.Raise();
    }
    const engine::Rect current = engine::Screen::safeArea();
    if (!(current == safeArea)) {
        safeArea = current;
        bWaitFrame = true;
    }
}
