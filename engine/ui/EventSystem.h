#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Object* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // drawing order within the canvases (higher is on top)
};

// Delivers pointer events to UI elements and keeps the selected object. The current event
// system is the last one enabled; while it is disabled (or none exists) nothing is delivered.
//
// Two ways in: by screen position (each frame from the touch and mouse input, or scripted with
// the Screen* calls), where the top-most graphic under the point takes the event and blocks what
// lies below; or aimed at an object (PointerDown, PointerUp, Click, PointerEnter, PointerExit),
// as a test or auto-play presses a known element. Either way an event goes to the nearest object,
// from the one hit up its parents, that has an enabled handler for it.
class EventSystem final : public Cloneable<EventSystem> {
public:
    // The live event system, or null.
    static EventSystem* current();

    bool sendNavigationEvents = true;
    // Read the touch and mouse input each frame.
    bool processInput = true;

    // False while this event system is not the current one or is disabled.
    bool IsDelivering() const;

    Object* currentSelectedGameObject() const { return selected.Get(); }
    // The selected object's name, empty when none is selected.
    std::string selectedName() const;
    void SetSelectedGameObject(Object* object);

    // Aimed at an object. Each returns whether the event was delivered.
    bool PointerDown(Object* target, Vector2 position = {}, int32_t pointerId = 0);
    // Lifts the pointer over `target` (null: over nothing). A click follows when `target` leads to
    // the same click handler the press found.
    bool PointerUp(Object* target, Vector2 position = {}, int32_t pointerId = 0);
    bool Click(Object* target, Vector2 position = {}, int32_t pointerId = 0);
    // Moves the pointer onto `target` (null: off every object): exit events up the old object's
    // parents and enter events up the new one's, as far as their common parent.
    bool PointerEnter(Object* target, Vector2 position = {}, int32_t pointerId = 0);
    bool PointerExit(Object* target, Vector2 position = {}, int32_t pointerId = 0);

    // By screen position (pixels).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    bool ScreenPointerDown(Vector2 position, int32_t pointerId = 0);
    bool ScreenPointerMove(Vector2 position, int32_t pointerId = 0);
    bool ScreenPointerUp(Vector2 position, int32_t pointerId = 0);
    // A press and release at one point.
    bool Tap(Vector2 position, int32_t pointerId = 0);

    const PointerEventData* pointer(int32_t pointerId) const;

    static void ResetForTests();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The objects of a pointer are held weakly: one destroyed between events counts as absent.
    struct PointerState {
        PointerEventData data;
        ObjRef<Object> enter, press, rawPress, click;
        void Refresh();
    };
    PointerState& State(int32_t pointerId);
    bool MoveHover(PointerState& state, Object* target);
    bool Down(PointerState& state, Object* hit);
    bool Up(PointerState& state, Object* hit, bool allowClick);

    ObjRef<Object> selected;
    std::map<int32_t, PointerState> pointers;
    Vector2 lastMouse;
};

}  // namespace engine
