/*
 * Forwards a normalized position to the scroll view, or does nothing on null.
 */
#include "game/ui/ScrollRectExtensions.h"

#include "engine/ui/ScrollRect.h"

void ScrollRectExtensions::SnapTo(engine::ScrollRect* scroll, engine::Vector2 position) {
    if (scroll) scroll->SetNormalizedPosition(position);
}
