#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class ScrollRect;
}

// Moves a scroll view to an edge or to a chosen normalized position (x 0 = left, 1 = right;
// y 0 = bottom, 1 = top). A missing scroll view is left alone.
struct ScrollRectExtensions {
    static void ScrollToTop(engine::ScrollRect* scroll) { SnapTo(scroll, {0.0f, 1.0f}); }
    static void ScrollToBottom(engine::ScrollRect* scroll) { SnapTo(scroll, {0.0f, 0.0f}); }
    static void ScrollToLeft(engine::ScrollRect* scroll) { SnapTo(scroll, {0.0f, 0.0f}); }
    static void ScrollToRight(engine::ScrollRect* scroll) { SnapTo(scroll, {1.0f, 0.0f}); }
    static void SnapTo(engine::ScrollRect* scroll, engine::Vector2 position);
};
