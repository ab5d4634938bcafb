#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

// Turns the engine's touches into gameplay input, once per frame: the first finger of a touch
// that began on the UI catcher becomes a stream of Down, Hold and Up states for the listeners, a
// second finger becomes pinch gestures, the back key raises BackPressed and a tap lifts an open
// info tooltip. The hooks are static and outlive scenes, so every subscriber unsubscribes when it
// goes.
class TouchController : public engine::Cloneable<TouchController> {
public:
    enum class TouchState : int32_t { None = 0, Down = 1, Hold = 2, Up = 3, Offscreen = 4 };

    // When it has a subscriber, it alone receives the touch stream.
    static inline engine::Event<engine::Vector3, TouchState> PriorityTouchListener;
    static inline engine::Event<engine::Vector3, TouchState> TouchListener;
    static inline engine::Event<engine::Vector2, TouchState> TouchListener2D;
    static inline engine::Event<> BackPressed;
    // (change of finger distance, centre now, last centre - centre now); tracked only while set.
    static inline engine::Event<float, engine::Vector3, engine::Vector3> PinchZoomListener;

    static engine::ObjRef<TouchController> Instance;

    static int ScreenWidth() { return screenWidth; }
    static int ScreenHeight() { return screenHeight; }
    static float ScreenHeightRatio() { return screenHeightRatio; }

    float fCurrentTouchDuration = 0.0f;
    engine::Vector3 lastTouchLocation;
    engine::Vector3 lastTouchLocation2;
    engine::Vector3 lastDoubleTouchCenterPos;
    engine::Vector3 startTouchLocation;
    TouchState singleTouchState = TouchState::None;
    TouchState doubleTouchState = TouchState::None;
    bool bTouchIsValid = false;

    void ReceivedValidTouch() { bTouchIsValid = true; }
    // The next touch starts with Down.
    void CancelAllTouches();
    // Drops the priority and 3D listeners; the 2D listeners stay.
    static void ResetController();
    void Broadcast(const engine::Vector3& position, const engine::Vector2& position2D, TouchState state);

    void TouchChecks();
    void PinchZoomCheck();
    void BackCheck();
    void CheckForTooltipRemoval();

    static void ResetForTests();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline float screenHeightRatio = 0.0f;

    engine::ComponentSubscription catcherSubscription;
};
