#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/EventHandlers.h"

// The full-screen UI element behind every control. A press the controls above it did not take
// lands here, and only such a press makes the current touch a gameplay touch.
class UIRaycastCatcher : public engine::Cloneable<UIRaycastCatcher>, public engine::IPointerDownHandler {
public:
    static inline engine::Event<> OnTouchDown;

    void OnPointerDown(engine::PointerEventData& data) override;
};
