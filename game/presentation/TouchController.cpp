/*
 * Polls the touches each frame and turns them into events through two small state machines, one
 * for a single finger and one for a pinch. A touch reported by the UI catcher sets bTouchIsValid,
 * which opens both checks until no finger is left on the screen. Both machines write
 * lastTouchLocation, so the order of the calls in Update matters. Tooltip removal and the back key
 * work without a valid touch.
 */
#include "game/presentation/TouchController.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "game/mission/App.h"
#include "game/presentation/UIRaycastCatcher.h"

engine::ObjRef<TouchController> TouchController::Instance;

namespace {

engine::Vector3 ScreenPoint(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }

}  // namespace

void TouchController::Start() {
    // A second controller destroys itself before it subscribes. Update also compares Instance with
    // this, so a duplicate that still gets an update does nothing.
    if (Instance) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (engine::Camera* cam = engine::Camera::main()) {
        screenWidth = cam->pixelWidth();
        screenHeight = cam->pixelHeight();
        // Height over width: 1080 by 1920 gives about 1.78. A zero width gives 0 instead of a
        // division by zero.
        screenHeightRatio = screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
    }
    singleTouchState = TouchState::None;
    doubleTouchState = TouchState::None;
    catcherSubscription.Unsubscribe();
    catcherSubscription = UIRaycastCatcher::OnTouchDown.Subscribe([this] { ReceivedValidTouch(); });
    bTouchIsValid = false;
}

// The subscribed lambda captures this, and the static event can outlive the controller, so the
// link must be cut here.
void TouchController::OnDestroy() { catcherSubscription.Unsubscribe(); }

void TouchController::Update() {
    if (Instance != this) return;
    CheckForTooltipRemoval();
    if (bTouchIsValid) {
        TouchChecks();
        // This still runs in the frame where TouchChecks clears bTouchIsValid; with no fingers
        // left it resets doubleTouchState, so the next pinch starts afresh.
        if (PinchZoomListener.Count() > 0) PinchZoomCheck();
    }
    BackCheck();
}

void TouchController::CheckForTooltipRemoval() {
    if (!App::InfoTooltipVisible || engine::Input::touchCount() == 0) return;
    if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended && App::RemoveTooltip) App::RemoveTooltip();
}

void TouchController::TouchChecks() {
    const int32_t count = engine::Input::touchCount();
    if (count == 0) {
        if (singleTouchState == TouchState::Down || singleTouchState == TouchState::Hold) {
            // No touch is left to read by now, so Up is sent from the last stored position.
            Broadcast(lastTouchLocation, {lastTouchLocation.x, lastTouchLocation.y}, TouchState::Up);
            singleTouchState = TouchState::None;
        }
        bTouchIsValid = false;
        return;
    }
    // A second finger pauses the stream without ending it: back at one finger, it goes on with
    // Hold, not a new Down.
    if (count != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // An ended touch is still counted in this frame. Up waits for a check that finds no touches,
    // so it is sent once.
    if (touch.phase == engine::TouchPhase::Ended) return;
    const engine::Vector3 p = ScreenPoint(touch);
    if (singleTouchState == TouchState::None) {
        fCurrentTouchDuration = 0.0f;
        startTouchLocation = p;
        singleTouchState = TouchState::Down;
        Broadcast(p, touch.position, TouchState::Down);
    } else {
        singleTouchState = TouchState::Hold;
        fCurrentTouchDuration += engine::Time::deltaTime;
        Broadcast(p, touch.position, TouchState::Hold);
    }
    lastTouchLocation = p;
}

void TouchController::PinchZoomCheck() {
    if (engine::Input::touchCount() != 2) {
        doubleTouchState = TouchState::None;
        return;
    }
    const engine::Vector3 a = ScreenPoint(engine::Input::GetTouch(0));
    const engine::Vector3 b = ScreenPoint(engine::Input::GetTouch(1));
    const engine::Vector3 centre = (a + b) * 0.5f;
    // The first frame of a pinch only stores a baseline, as there is no earlier distance to
    // compare with. If the fingers then go from 100 to 130 apart, the listener gets +30.
    if (doubleTouchState == TouchState::None) {
        doubleTouchState = TouchState::Hold;
    } else {
        const float distanceChange = engine::Vector3::Distance(a, b) -
                                     engine::Vector3::Distance(lastTouchLocation, lastTouchLocation2);
        PinchZoomListener.Raise(distanceChange, engine::Vector3(centre.x, centre.y, 0.0f),
                                lastDoubleTouchCenterPos - centre);
    }
    // Finger 0 shares this field with the single-touch stream, so an Up after a pinch can carry
    // the pinch's last position.
    lastTouchLocation = a;
    lastTouchLocation2 = b;
    lastDoubleTouchCenterPos = centre;
}

void TouchController::BackCheck() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) BackPressed.Raise();
}

void TouchController::Broadcast(const engine::Vector3& position, const engine::Vector2& position2D, TouchState state) {
    // Priority is decided anew for each broadcast, so a listener that subscribes during a touch
    // may get Hold or Up without a Down.
    if (PriorityTouchListener.Count() > 0) {
        PriorityTouchListener.Raise(position, state);
        return;
    }
    TouchListener.Raise(position, state);
    TouchListener2D.Raise(position2D, state);
}

// Listeners get no Up for the cancelled touch. If a single finger stays down, the next check sends
// Down for it.
void TouchController::CancelAllTouches() {
    singleTouchState = TouchState::None;
    fCurrentTouchDuration = 0.0f;
}

void TouchController::ResetController() {
    PriorityTouchListener.Clear();
    TouchListener.Clear();
}

void TouchController::ResetForTests() {
    Instance = nullptr;
    PriorityTouchListener.Clear();
    TouchListener.Clear();
    TouchListener2D.Clear();
    BackPressed.Clear();
    PinchZoomListener.Clear();
    // This also drops a running controller's own subscription, so valid touches are noticed again
    // only after a new controller has started.
    UIRaycastCatcher::OnTouchDown.Clear();
    screenWidth = 0;
    screenHeight = 0;
    screenHeightRatio = 0.0f;
}
