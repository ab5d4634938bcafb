/*
 * Feeds the local squad's experience into a progress bar: an ordinary gain just moves the bar,
 * while a new level sets it up again with the requirement found under the squad's level.
 */
#include "game/presentation/XPContainer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/combat/SquadsManager.h"
#include "game/ui/UIProgressBar.h"

void XPContainer::ShowSquadXP(UIProgressBar* bar, engine::Text* nextLevel, bool newLevel) {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* squad = squads ? squads->LocalSquad : nullptr;
    if (!squad || !bar) return;
    if (!newLevel) {
        bar->UpdateProgress(static_cast<float>(squad->CurXP));
        return;
    }
    const std::vector<int32_t>* required = squads->XPLevelData ? &squads->XPLevelData->XPRequiredForNextLevel : nullptr;
    // The level is the index itself: a table of 10 entries serves levels 0 to 9, and level 10 is
    // logged with bar and label untouched.
    if (!required || squad->XPLevel < 0 || static_cast<size_t>(squad->XPLevel) >= required->size()) {
        engine::Log::Error("No experience requirement for squad level {0}", squad->XPLevel);
        return;
    }
    bar->Init(static_cast<float>(squad->CurXP), static_cast<float>((*required)[squad->XPLevel]), false);
    if (nextLevel) nextLevel->SetText(std::to_string(squad->XPLevel + 1));
}
