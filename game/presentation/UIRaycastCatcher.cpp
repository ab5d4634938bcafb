/*
 * Turns a pointer press into an OnTouchDown event, without the pointer data.
 */
#include "game/presentation/UIRaycastCatcher.h"

void UIRaycastCatcher::OnPointerDown(engine::PointerEventData& data) {
    (void)data;
    OnTouchDown.Raise();
}
