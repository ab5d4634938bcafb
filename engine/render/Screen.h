#pragma once

#include <optional>

#include "engine/core/Rect.h"

namespace engine {

// The device screen in pixels. The app sets it from its window (or a chosen phone size); tests
// set it per case. Cameras without a target texture size their view from it.
struct Screen {
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;
    static inline float dpi = 420.0f;

    static void SetResolution(int w, int h) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
    }
    // The part of the screen clear of notches and rounded corners, in pixels; the whole screen
    // unless the device (or a test) reports less.
    static Rect safeArea() {
        return reportedSafeArea ? *reportedSafeArea
                                : Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    static void SetSafeArea(const Rect& area) { reportedSafeArea = area; }
    static void ClearSafeArea() { reportedSafeArea.reset(); }

    static void ResetForTests() {
        width = kDefaultWidth;
        height = kDefaultHeight;
        dpi = 420.0f;
        reportedSafeArea.reset();
    }

private:
    static inline std::optional<Rect> reportedSafeArea;
};

}  // namespace engine
