#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/events/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/TouchController.h"

// The floating joystick: it appears wherever a gameplay touch goes down, its knob follows the
// drag, and a drag beyond the ring pulls the base along. The local player's control reads
// `StickVector` (unit length or zero) and `Throttle` (0..1) every frame.
class VirtualController : public engine::Cloneable<VirtualController> {
public:
    static engine::ObjRef<VirtualController> Instance;

    // Designer values.
    float VirtualStickLerpSpeed = 100.0f;
    engine::ObjRef<engine::Object> VirtualControllerObj;                // the whole joystick
    engine::ObjRef<engine::RectTransform> VirtualControllerTransform;   // the base, a child of the canvas
    engine::ObjRef<engine::RectTransform> VirtualStickTransform;        // the knob, a child of the base
    engine::ObjRef<engine::RectTransform> VirtualStickBackgroundTransform;  // the ring
    engine::ObjRef<engine::RectTransform> CanvasTransform;

    engine::Vector2 StickVector;
    float Throttle = 0.0f;

    engine::Vector2 basePos;  // screen pixels
    float fBackgroundHalfHeight = 0.0f;
    float ControllerVisualRadius = 0.0f;  // how far the knob travels from the base

    void OnTouch(const engine::Vector2& position, TouchController::TouchState state);
    void ActivateController();
    void InterpretTouch(const engine::Vector2& position);

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Steering is off during the camera's tutorial pan and in autoplay.
    static bool SteeringSuspended();
    static bool LocalPlayerDead();
    void Hide();
    void PlaceBase();

    engine::ComponentSubscription touchSubscription;
};
