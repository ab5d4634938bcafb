/*
 * Hands its text to the HUD's objective banner once, in ResetObj, and does nothing when the HUD or
 * the banner is absent.
 */
#include "game/mission/ShowObjectiveTextEvent.h"

#include "game/presentation/GameHUD.h"
#include "game/presentation/ObjectiveText.h"

bool ShowObjectiveTextEvent::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->MissionObjectiveText) hud->MissionObjectiveText->ShowText(ObjectiveText, false, false);
    return false;
}
