/*
 * Turns touches into a stick direction and a throttle, and moves the joystick's parts to match.
 * Start subscribes OnTouch to the touch listener; a press fixes the base point in screen pixels,
 * and holds measure the drag from it. While steering is suspended or the local player is dead, a
 * touch does no more than hide the joystick and, when suspended, zero the throttle.
 */
#include "game/presentation/VirtualController.h"

#include "engine/log/Log.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

engine::ObjRef<VirtualController> VirtualController::Instance;

namespace {

// Below this length a drag has no direction.
constexpr float kMinStickLength = 1e-5f;

}  // namespace

void VirtualController::Awake() {
    if (Instance) {
        engine::Log::Info("VirtualController has already been initialized!");
        return;
    }
    Instance = this;
    fBackgroundHalfHeight = VirtualStickBackgroundTransform ? VirtualStickBackgroundTransform->rect().height * 0.5f : 0.0f;
    const float knobHalfHeight = VirtualStickTransform ? VirtualStickTransform->rect().height * 0.5f : 0.0f;
    // Lets the knob's edge touch the ring's edge and go no further: a ring 200 high and a knob 80
    // high leave 100 - 40 = 60.
    ControllerVisualRadius = fBackgroundHalfHeight - knobHalfHeight;
}

void VirtualController::Start() {
    if (Instance != this) return;
    touchSubscription.Unsubscribe();
    touchSubscription = TouchController::TouchListener2D.Subscribe(
        [this](engine::Vector2 p, TouchController::TouchState state) { OnTouch(p, state); });
}

void VirtualController::OnDestroy() { touchSubscription.Unsubscribe(); }

bool VirtualController::SteeringSuspended() {
    const bool inPan = GameManager::Instance && GameManager::Instance->GameCam && GameManager::Instance->GameCam->InTutorialPan;
    return inPan || (SquadsManager::Instance && SquadsManager::Instance->AutoPlayMode);
}

bool VirtualController::LocalPlayerDead() {
    return SquadsManager::Instance && SquadsManager::Instance->LocalPlayer && SquadsManager::Instance->LocalPlayer->IsDead();
}

void VirtualController::Hide() {
    if (VirtualControllerObj && VirtualControllerObj->activeSelf()) VirtualControllerObj->SetActive(false);
}

void VirtualController::OnTouch(const engine::Vector2& position, TouchController::TouchState state) {
    if (SteeringSuspended()) {
        // StickVector keeps its last direction here, so a reader has to take the throttle into
        // account as well.
        Throttle = 0.0f;
        Hide();
        return;
    }
    if (LocalPlayerDead()) {
        Hide();
        return;
    }
    switch (state) {
        case TouchController::TouchState::Down:
            // Set before ActivateController, which places the joystick from this point.
            basePos = position;
            ActivateController();
            break;
        case TouchController::TouchState::Hold: InterpretTouch(position); break;
        case TouchController::TouchState::None:
        case TouchController::TouchState::Up:
        case TouchController::TouchState::Offscreen:
            Hide();
            Throttle = 0.0f;
            break;
    }
}

void VirtualController::ActivateController() {
    PlaceBase();
    if (VirtualStickTransform) VirtualStickTransform->transform()->localPosition = engine::Vector3::zero;
    if (VirtualControllerObj) VirtualControllerObj->SetActive(true);
}

// Converts the base from screen pixels to the canvas's local space. If the conversion fails, the
// joystick stays where it was.
void VirtualController::PlaceBase() {
    if (!VirtualControllerTransform || !CanvasTransform) return;
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*CanvasTransform, basePos, local))
        VirtualControllerTransform->transform()->localPosition = engine::Vector3(local.x, local.y, 0.0f);
}

// With a radius of 60, a drag of 30 to the right gives direction (1, 0) and throttle 0.5. A drag
// of 100 gives throttle 1, moves the base 40 to the right and leaves the knob 60 from it.
void VirtualController::InterpretTouch(const engine::Vector2& position) {
    const engine::Vector2 v = position - basePos;
    const float r = v.magnitude();
    const float R = ControllerVisualRadius;
    StickVector = r > kMinStickLength ? v / r : engine::Vector2::zero;
    float knobOffset = r;
    if (r > R) {
        // The base follows until the finger lies exactly on the ring, so pulling back lowers the
        // throttle at once, without first crossing the excess distance.
        basePos += StickVector * (r - R);
        PlaceBase();
        knobOffset = R;
        Throttle = 1.0f;
    } else {
        Throttle = R > 0.0f ? r / R : 0.0f;
    }
    if (VirtualStickTransform) {
        const engine::Vector2 knob = StickVector * knobOffset;
        VirtualStickTransform->transform()->localPosition = engine::Vector3(knob.x, knob.y, 0.0f);
    }
}
