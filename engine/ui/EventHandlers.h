#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

class Object;

enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// One pointer (a finger or the mouse) as the event system tracks it between events.
struct PointerEventData {
    int32_t pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    PointerButton button = PointerButton::Left;
    Object* pointerEnter = nullptr;     // the object the pointer is over
    Object* pointerPress = nullptr;     // the object that took the press
    Object* rawPointerPress = nullptr;  // the object that was hit on the press
    Object* pointerClick = nullptr;     // the object that will take the click
    bool eligibleForClick = false;
    int32_t clickCount = 0;
    bool used = false;
};

// The events a component can take; the event system calls every enabled component of the
// receiving object that implements the interface.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
