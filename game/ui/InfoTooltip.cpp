/*
 * Spawns the bubble under the tapped object and leaves the rest to the next LateUpdate, which
 * marks the tooltip visible and turns the menu's event system off. The static bSpawningThisFrame
 * is shared by all triggers and blocks a second bubble until App::InfoTooltipVisible takes over.
 */
#include "game/ui/InfoTooltip.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/App.h"
#include "game/ui/InfoTooltipView.h"

void InfoTooltip::OnPointerClick(engine::PointerEventData&) { SpawnInfoTooltip(); }

void InfoTooltip::SpawnInfoTooltip() {
    if (App::InfoTooltipVisible || bSpawningThisFrame || !App::InfoTooltip) return;
    bSpawningThisFrame = true;
    bWaitTillEndOfFrame = true;
    InfoTooltipView* view = engine::Instantiate(*App::InfoTooltip, transform());
    if (!view) return;
    view->Initialize(TextToDisplay, static_cast<int32_t>(WidthSize));
    engine::RectTransform* rt = view->RectTransform ? view->RectTransform.Get() : view->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Both tables are indexed by ToolTipPos. Above is 0: the bubble's bottom centre (0.5, 0) is
    // pinned to the trigger's top centre (0.5, 1).
    static constexpr engine::Vector2 anchors[] = {{0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
    static constexpr engine::Vector2 pivots[] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}};
    const auto side = static_cast<size_t>(Position);
    rt->SetAnchorMin(anchors[side]);
    rt->SetAnchorMax(anchors[side]);
    rt->SetPivot(pivots[side]);
    rt->SetAnchoredPosition(AdditonalOffset);
}

void InfoTooltip::LateUpdate() {
    if (!bWaitTillEndOfFrame) return;
    bWaitTillEndOfFrame = false;
    bSpawningThisFrame = false;
    App::InfoTooltipVisible = true;
    if (App::Instance && App::Instance->UIEventSystem) App::Instance->UIEventSystem->SetEnabled(false);
}
