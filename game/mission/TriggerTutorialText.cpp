/*
 * Starts the HUD's tutorial speech bubble by calling its Init before Enable, and does nothing when
 * there is no HUD or bubble.
 */
#include "game/mission/TriggerTutorialText.h"

#include "game/presentation/GameHUD.h"
#include "game/presentation/TutorialSpeechBubble.h"

bool TriggerTutorialText::ResetObj(float timeAfterStart) {
    (void)timeAfterStart;
    const GameHUD* hud = GameHUD::Instance.Get();
    if (::TutorialSpeechBubble* bubble = hud ? hud->TutorialSpeechBubble : nullptr) {
        bubble->Init();
        bubble->Enable();
    }
    return false;
}
