#include "game/ui/SafeAreaResizer.h"

#include "engine/render/Screen.h"

void SafeAreaResizer::Awake() {
    rectTransformPanel = GetComponent<engine::RectTransform>();
    RefreshPanel();
}

void SafeAreaResizer::RefreshPanel() {
    engine::RectTransform* panel = rectTransformPanel.Get();
    if (!panel) return;
    const engine::Rect area = engine::Screen::safeArea();
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
    if (width > 0.0f && height > 0.0f) {
        AnchorMin = {area.x / width, area.y / height};
        AnchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
    }
    panel->SetAnchorMin(AnchorMin);
    panel->SetAnchorMax(AnchorMax);
    panel->SetOffsetMin({0.0f, 0.0f});
    panel->SetOffsetMax({0.0f, 0.0f});
    fScaleFactor = ParentCanvas && ParentCanvas->scaleFactor > 0.0f ? ParentCanvas->scaleFactor : 1.0f;
    fAdjustedHeight = height / fScaleFactor;
    fAdjustedWidth = width / fScaleFactor;
}

void SafeAreaResizer::ManualRefreshRect(engine::RectTransform* rect, int positionsToAdjust) const {
    if (!rect) return;
    engine::Vector2 offsetMin = rect->offsetMin();
    engine::Vector2 offsetMax = rect->offsetMax();
    if (positionsToAdjust & Top) offsetMax.y = fAdjustedHeight - fAdjustedHeight * AnchorMax.y;
    if (positionsToAdjust & Bottom) offsetMin.y = -(fAdjustedHeight * AnchorMin.y);
    if (positionsToAdjust & Left) offsetMin.x = -(fAdjustedWidth * AnchorMin.x);
    if (positionsToAdjust & Right) offsetMax.x = fAdjustedWidth - fAdjustedWidth * AnchorMax.x;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}
