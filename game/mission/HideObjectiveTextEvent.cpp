/*
 * Hides the objective text through the HUD singleton when the event is reset, and does nothing
 * without a HUD or banner.
 */
#include "game/mission/HideObjectiveTextEvent.h"

#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"

bool HideObjectiveTextEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    if (const GameHUD* hud = GameHUD::Instance.Get(); hud && hud->MissionObjectiveText) hud->MissionObjectiveText->HideText();
    return false;
}
