/*
 * Anchors a panel to the safe area's fractions of the screen, then pushes the exempt rectangles
 * back out by the margin that was cut off, measured in canvas units.
 */
#include "game/ui/SafeAreaResizer.h"

#include "engine/core/CloneMap.h"
#include "engine/render/Screen.h"
#include "game/ui/SafeAreaHelper.h"

void SafeAreaResizer::Awake() {
    // Must precede the subscription, which may call RefreshPanel at once; without a panel that
    // call would return early.
    rectTransformPanel = GetComponent<engine::RectTransform>();
    SafeAreaHelper::OnSafeAreaChanged(safeAreaChanged, [this] { RefreshPanel(); });
}

void SafeAreaResizer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ParentCanvas);
    for (auto* list : {&TopExemptRects, &BottomExemptRects, &LeftExemptRects, &RightExemptRects})
        for (auto& rect : *list) map.Remap(rect);
}

void SafeAreaResizer::RefreshPanel() {
    engine::RectTransform* panel = rectTransformPanel.Get();
    if (!panel) return;
    const engine::Rect area = engine::Screen::safeArea();
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
    // A screen without a size keeps the last anchors rather than dividing by zero.
    if (width > 0.0f && height > 0.0f) {
        AnchorMin = {area.x / width, area.y / height};
        AnchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
    }
    panel->SetAnchorMin(AnchorMin);
    panel->SetAnchorMax(AnchorMax);
    // Zero offsets put the panel's edges exactly on its anchors.
    panel->SetOffsetMin({0.0f, 0.0f});
    panel->SetOffsetMax({0.0f, 0.0f});
    // Converts pixels to canvas units; a missing canvas or a scale that is not positive counts as
    // 1.
    fScaleFactor = ParentCanvas && ParentCanvas->scaleFactor > 0.0f ? ParentCanvas->scaleFactor : 1.0f;
    fAdjustedHeight = height / fScaleFactor;
    fAdjustedWidth = width / fScaleFactor;

    const struct {
        const std::vector<engine::ObjRef<engine::RectTransform>>& rects;
        int edge;
    } exempt[] = {{TopExemptRects, Top}, {BottomExemptRects, Bottom}, {LeftExemptRects, Left},
                  {RightExemptRects, Right}};
    for (const auto& side : exempt)
        for (const auto& rect : side.rects) ManualRefreshRect(rect.Get(), side.edge);
}

// Changes only the flagged sides and keeps the other offsets. The results reach the screen edge
// when the rectangle is stretched to the panel's edges.
void SafeAreaResizer::ManualRefreshRect(engine::RectTransform* rect, int positionsToAdjust) const {
    if (!rect) return;
    engine::Vector2 offsetMin = rect->offsetMin();
    engine::Vector2 offsetMax = rect->offsetMax();
    // For a height of 1000 units and AnchorMax.y 0.95, the top moves 50 units up, past the panel.
    // With AnchorMin.y 0.04 the bottom offset below becomes -40.
    if (positionsToAdjust & Top) offsetMax.y = fAdjustedHeight - fAdjustedHeight * AnchorMax.y;
    if (positionsToAdjust & Bottom) offsetMin.y = -(fAdjustedHeight * AnchorMin.y);
    if (positionsToAdjust & Left) offsetMin.x = -(fAdjustedWidth * AnchorMin.x);
    if (positionsToAdjust & Right) offsetMax.x = fAdjustedWidth - fAdjustedWidth * AnchorMax.x;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}
