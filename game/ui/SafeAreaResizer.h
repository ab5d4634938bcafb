#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Keeps a full-screen panel inside the device safe area, and lets backgrounds and full-screen
// rectangles reach past it to the screen edge on chosen sides.
class SafeAreaResizer : public engine::Cloneable<SafeAreaResizer> {
public:
    // Edge flags of ManualRefreshRect.
    enum SafeAreaPositions : int { Top = 1, Bottom = 2, Left = 4, Right = 8 };
    static constexpr int AllEdges = Top | Bottom | Left | Right;

    // The safe area as fractions of the screen, shared by every resizer.
    static inline engine::Vector2 AnchorMin{0.0f, 0.0f};
    static inline engine::Vector2 AnchorMax{1.0f, 1.0f};

    engine::ObjRef<engine::Canvas> ParentCanvas;
    // Rectangles inside the panel that reach the screen edge on that side, such as backgrounds.
    std::vector<engine::ObjRef<engine::RectTransform>> TopExemptRects;
    std::vector<engine::ObjRef<engine::RectTransform>> BottomExemptRects;
    std::vector<engine::ObjRef<engine::RectTransform>> LeftExemptRects;
    std::vector<engine::ObjRef<engine::RectTransform>> RightExemptRects;

    // Fits the panel to the engine's current safe area and extends the exempt rectangles.
    void RefreshPanel();
    // Extends `rect` beyond the safe area to the screen edge on the flagged sides, with the
    // anchors and sizes of this resizer's last refresh.
    void ManualRefreshRect(engine::RectTransform* rect, int positionsToAdjust) const;

    static void ResetForTests() {
        AnchorMin = {0.0f, 0.0f};
        AnchorMax = {1.0f, 1.0f};
    }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ObjRef<engine::RectTransform> rectTransformPanel;
    float fScaleFactor = 1.0f;
    float fAdjustedHeight = 0.0f;
    float fAdjustedWidth = 0.0f;
    // Ends with the resizer, so a destroyed panel is never refreshed.
    engine::ComponentSubscription safeAreaChanged;
};
